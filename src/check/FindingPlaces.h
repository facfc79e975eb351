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
};

// The words of the ticked categories found exactly, in category and word-list order, each with every place where it
// stands.
std::vector<WordPlaces> ExactWordPlaces(const CheckState& state, const WordMatcher& matcher,
                                        const CategoryTicks& ticked);

// The variants of the ticked categories, one finding per place: a place (category and span) where several entries of
// the library are found as variants, such as TOP1 and top1 in ＴＯＰ１, belongs to the first of them in word-list order
// and names the others among its spellings; an entry whose places all belong to earlier ones is left out.
std::vector<WordPlaces> VariantWordPlaces(const CheckState& state, const CategoryTicks& ticked);

} // namespace qingtan
