#pragma once

#include "CheckState.h"
#include "WordMatcher.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace qingtan {

// A span of the title: 0-based byte offsets in code page 936, where its first character begins and one past where
// its last one ends.
using ByteSpan = std::pair<std::size_t, std::size_t>;

// A word of a ticked category with the places where it was found, in order.
struct WordPlaces {
    Category category;
    std::size_t entry; // index in the category's word list
    std::vector<ByteSpan> places;
    // The library's spellings found at those places, as indices in the word list in word-list order: the word itself
    // first, then the later entries whose variant stands at one of its places. Exact words have only themselves.
    std::vector<std::size_t> spellings;
    // How the word is written at those places; exact words are Form.
    VariantKind kind = VariantKind::Form;
};

// A claim rule of a ticked category with the places where it holds, in order.
struct RulePlaces {
    Category category;
    std::size_t rule; // index in the library's claim rules
    std::vector<ByteSpan> places;
};

// The words of the ticked categories found exactly, in category and word-list order, each with every place where it
// stands.
std::vector<WordPlaces> ExactWordPlaces(const CheckState& state, const WordMatcher& matcher,
                                        const CategoryTicks& ticked);

// The variants of the ticked categories in category and word-list order, a word's places grouped per kind (other
// forms, then pinyin, then homophones), one finding per place and kind: a place (category, kind and span) where
// several entries of the library are found as variants, such as TOP1 and top1 in ＴＯＰ１, belongs to the first of them
// in word-list order and names the others among its spellings; an entry whose places all belong to earlier ones is
// left out.
std::vector<WordPlaces> VariantWordPlaces(const CheckState& state, const CategoryTicks& ticked);

// The claim rules that hold in the ticked categories, in category and rule order, each with its places.
std::vector<RulePlaces> ClaimRulePlaces(const CheckState& state, const CategoryTicks& ticked);

// The title's text over a span of currentTitle, as the title box held it when the check kept it (state.title): each
// character of the GBK title is one character (one code point) of it; from the GBK title when there is none.
WideText TitleTextOf(const CheckState& state, const ByteSpan& span);

} // namespace qingtan
