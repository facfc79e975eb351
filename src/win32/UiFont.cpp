/*
 * Creates a window font for a typeface, a DPI and a role, and the caller owns the returned HFONT.
 * The point size becomes a negative pixel height at that DPI. The face is first looked for among
 * the installed font families. If it is there, a ClearType font of that face is built. Otherwise
 * the system's message font at the same DPI is used instead.
 */
#include "UiFont.h"

#include <cwchar>

namespace qingtan {
namespace {

constexpr int kPointSize = 9;
constexpr int kHeadingPointSize = 12;

const wchar_t* faceName(UiTypeface typeface) {
    return typeface == UiTypeface::Interface ? L"Microsoft YaHei UI" : L"Microsoft YaHei";
}

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning zero stops the enumeration at the first family found.
    return 0; // one is enough
}

bool isInstalled(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(wanted.lfFaceName, face, _TRUNCATE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

HFONT CreateUiFont(UiTypeface typeface, UINT dpi, UiFontRole role) {
    const bool heading = role == UiFontRole::Heading;
    // The height is in pixels, and a negative value asks for the character height rather than the
    // cell height; e.g. 9 points at 96 DPI gives MulDiv(9, 96, 72) = 12, so -12, and a heading at
    // 144 DPI gives -24.
    const int height = -MulDiv(heading ? kHeadingPointSize : kPointSize, static_cast<int>(dpi), 72);
    const LONG weight = heading ? FW_BOLD : FW_NORMAL;
    const wchar_t* face = faceName(typeface);
    if (isInstalled(face)) {
        LOGFONTW font{};
        font.lfHeight = height;
        font.lfWeight = weight;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = CLEARTYPE_QUALITY;
        wcsncpy_s(font.lfFaceName, face, _TRUNCATE);
        return CreateFontIndirectW(&font);
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    // A body font keeps the message font's own height and weight as the system gives them at that
    // DPI.
    if (heading) {
        metrics.lfMessageFont.lfHeight = height;
        metrics.lfMessageFont.lfWeight = weight;
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace qingtan
