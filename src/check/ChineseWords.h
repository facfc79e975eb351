#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace qingtan {

// Whether `word` is a word of the Chinese language as a general dictionary knows it: two or more Han characters
// that code page 936 holds, in simplified form (公式, 血压计). The same answer on every system.
bool IsChineseWord(std::u16string_view word);

// The dictionary's words of one length, sorted by their UTF-16 units and cut into chunks of kChineseWordsPerChunk
// words written one after the other (the last chunk may hold fewer).
struct ChineseWordsOfLength {
    std::size_t length;
    std::span<const std::u16string_view> chunks;
};
inline constexpr std::size_t kChineseWordsPerChunk = 256;

// The generated table (ChineseWordTable.cpp), by growing length.
std::span<const ChineseWordsOfLength> ChineseWordsByLength();

} // namespace qingtan
