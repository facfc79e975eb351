#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qingtan {

// The toneless pinyin of a Chinese character as ICU's Han-Latin transliteration gives it for the character alone,
// lower-case ASCII: 好 is "hao", 一 "yi". The ü of lü and nü is written v, as creators type it (绿 is "lv", 女 "nv");
// matching takes u for it too. Empty for a character without a reading. Characters beyond the BMP, which code page
// 936 never holds, have none. The same on every system: read from a table made from ICU.
std::string_view ReadingOf(char32_t character);

// The table: the readings, each once, the first empty; per code point of [DenseFirst, DenseFirst + dense size) the
// index of its reading; the other characters with a reading, in code point order.
struct SparseReading {
    char16_t character;
    std::uint16_t reading;
};
struct HanReadingTable {
    std::span<const std::string_view> readings;
    char32_t denseFirst;
    std::span<const std::uint16_t> dense;
    std::span<const SparseReading> sparse;
};
const HanReadingTable& HanReadings();

} // namespace qingtan
