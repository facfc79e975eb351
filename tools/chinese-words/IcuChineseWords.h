#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qingtan {

// Every word of ICU's Chinese and Japanese dictionary, the one its dictionary-based word segmentation reads, in the
// trie's order; empty when ICU's data has no such dictionary.
std::vector<std::u16string> IcuDictionaryWords();

// Whether a dictionary word is one the program's table of Chinese words keeps: two or more characters, each a Han
// character that code page 936 holds.
bool KeptAsChineseWord(std::u16string_view word);

} // namespace qingtan
