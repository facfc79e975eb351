#pragma once

#include "VariantNormalizer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qingtan {

// Every word of ICU's Chinese and Japanese dictionary, the one its dictionary-based word segmentation reads, in the
// trie's order; empty when ICU's data has no such dictionary.
std::vector<std::u16string> IcuDictionaryWords();

// The form in which the program's table of Chinese words keeps a dictionary word: normalised as titles are (the
// dictionary writes many words in traditional characters alone: 原裝, 新生兒), when that is two or more
// characters, each a Han character that code page 936 holds; nothing for any other word.
std::optional<std::u16string> TableFormOf(std::u16string_view word, const VariantNormalizer& normalizer,
                                          NormalizedText& scratch);

} // namespace qingtan
