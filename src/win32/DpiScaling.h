#pragma once

namespace qingtan {

// The pixels of the design (96 DPI) at a window's DPI.
inline constexpr unsigned kDesignDpi = 96;

// A control's place in design pixels, relative to its window's client area.
struct DesignRect {
    int x;
    int y;
    int width;
    int height;
};

// `value` design pixels at `dpi`, rounded to the nearest pixel (halves away from zero), as Windows scales.
int ScaleForDpi(int value, unsigned dpi);
DesignRect ScaleForDpi(const DesignRect& rect, unsigned dpi);

} // namespace qingtan
