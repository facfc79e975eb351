#include "DpiScaling.h"

#include <cstdint>

namespace qingtan {

int ScaleForDpi(int value, unsigned dpi) {
    const std::int64_t scaled = std::int64_t{value} * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi : (scaled - half) / kDesignDpi);
}

DesignRect ScaleForDpi(const DesignRect& rect, unsigned dpi) {
    // Edges are scaled, not sizes, so neighbours that touch at 96 DPI still touch.
    const int left = ScaleForDpi(rect.x, dpi);
    const int top = ScaleForDpi(rect.y, dpi);
    return {left, top, ScaleForDpi(rect.x + rect.width, dpi) - left, ScaleForDpi(rect.y + rect.height, dpi) - top};
}

} // namespace qingtan
