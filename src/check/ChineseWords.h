#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace qingtan {

// Whether `word` is a word of the Chinese language as a general dictionary knows it: two or more Han characters
// that code page 936 holds, in simplified form (公式, 血压计). The same answer on every system.
bool IsChineseWord(std::u16string_view word);

// Whether `text`, two or more characters, is such a word or stands inside a longer one (顶风 in 顶风冒雨): a
// combination of characters the language uses.
bool IsWithinChineseWord(std::u16string_view text);

// Strings of one length, sorted by their UTF-16 units and cut into chunks of kChineseWordsPerChunk strings written
// one after the other (the last chunk may hold fewer).
struct ChineseWordsOfLength {
    std::size_t length;
    std::span<const std::u16string_view> chunks;
};
inline constexpr std::size_t kChineseWordsPerChunk = 256;

// The generated table (ChineseWordTable.cpp), by growing length: the dictionary's words, and the runs of two or
// more characters that stand inside a longer word and are no word themselves.
struct ChineseWordTable {
    std::span<const ChineseWordsOfLength> words;
    std::span<const ChineseWordsOfLength> parts;
};
const ChineseWordTable& ChineseWords();

} // namespace qingtan
