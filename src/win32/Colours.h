#pragma once

#include <cstdint>

namespace qingtan {

// The view's own colours, 0xRRGGBB, as the Qt view draws them.
inline constexpr std::uint32_t kStrongRed = 0xC62828;   // words found, a library that needs attention
inline constexpr std::uint32_t kStrongGreen = 0x2E7D32; // a report that found nothing
inline constexpr std::uint32_t kQuietGrey = 0x555555;   // the library's state when all is well

// 0xRRGGBB as a Windows COLORREF (0x00BBGGRR).
constexpr std::uint32_t ColorRefFromRgb(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

} // namespace qingtan
