#include "ExceptionMatcher.h"

#include <algorithm>
#include <memory>

namespace qingtan {
namespace {

using Place = MatchScratch::Place;

WordLibrary exceptionsAsLibrary(const WordList& exceptions) {
    WordLibrary library;
    library.lists[0] = exceptions;
    return library;
}

// Sorts places by where they begin and raises each end to the furthest end so far, so that one search tells whether
// any place holds a span: the last place beginning at or before it reaches to its end or beyond.
void prepareReach(std::vector<Place>& places) {
    std::sort(places.begin(), places.end());
    for (std::size_t i = 1; i < places.size(); ++i) {
        places[i].second = std::max(places[i].second, places[i - 1].second);
    }
}

bool inside(const std::vector<Place>& reach, std::size_t begin, std::size_t end) {
    const auto after = std::upper_bound(reach.begin(), reach.end(), begin,
                                        [](std::size_t value, const Place& place) { return value < place.first; });
    return after != reach.begin() && std::prev(after)->second >= end;
}

} // namespace

ExceptionMatcher::ExceptionMatcher(const WordLibrary& words, const VariantNormalizer* normalizer,
                                   SoundAlikes soundAlikes)
    : m_words(words), m_library(exceptionsAsLibrary(words.exceptions)), m_matcher(m_library, normalizer, soundAlikes) {}

void ExceptionMatcher::matchExactly(std::string_view gbkTitle, MatchScratch& scratch) const {
    if (!scratch.m_exceptions) {
        scratch.m_exceptions = std::make_unique<MatchScratch>();
    }
    MatchScratch& own = *scratch.m_exceptions;
    m_matcher.match(gbkTitle, own);
    const WordList& exceptions = m_library.lists[0];
    scratch.m_exceptionPlaces.clear();
    for (const WordOccurrence& occurrence : own.m_occurrences) {
        scratch.m_exceptionPlaces.emplace_back(occurrence.byteOffset,
                                               occurrence.byteOffset + exceptions[occurrence.entry].size());
    }
    scratch.m_exceptionsMatched = true;
}

bool ExceptionMatcher::dropCoveredOccurrences(std::string_view gbkTitle, MatchScratch& scratch) const {
    // Most titles hold no word at all: they need no look for exceptions unless a variant is found.
    scratch.m_exceptionsMatched = false;
    if (scratch.m_occurrences.empty()) {
        return false;
    }
    matchExactly(gbkTitle, scratch);
    if (scratch.m_exceptionPlaces.empty()) {
        return false;
    }
    std::vector<Place>& reach = scratch.m_exceptionReach;
    reach.assign(scratch.m_exceptionPlaces.begin(), scratch.m_exceptionPlaces.end());
    prepareReach(reach);
    std::vector<WordOccurrence>& occurrences = scratch.m_occurrences;
    const std::size_t before = occurrences.size();
    std::erase_if(occurrences, [&](const WordOccurrence& o) {
        return inside(reach, o.byteOffset, o.byteOffset + m_words[o.category][o.entry].size());
    });
    return occurrences.size() != before;
}

void ExceptionMatcher::dropCoveredVariants(std::u16string_view title, std::string_view gbkTitle,
                                           MatchScratch& scratch) const {
    if (scratch.m_variants.empty()) {
        return;
    }
    if (!scratch.m_exceptionsMatched) {
        matchExactly(gbkTitle, scratch);
    }
    MatchScratch& own = *scratch.m_exceptions;
    // The title's normal form and its map to code page 936, lent for the exceptions' variants and given back: the
    // same normaliser made them.
    const auto lend = [&] {
        std::swap(own.m_normalized, scratch.m_normalized);
        std::swap(own.m_gbkOffset, scratch.m_gbkOffset);
        std::swap(own.m_gbkMapped, scratch.m_gbkMapped);
    };
    lend();
    m_matcher.findVariants(title, gbkTitle, own, false);
    lend();
    std::vector<Place>& reach = scratch.m_exceptionReach;
    reach.assign(scratch.m_exceptionPlaces.begin(), scratch.m_exceptionPlaces.end());
    for (const VariantFinding& variant : own.m_variants) {
        reach.emplace_back(variant.begin, variant.end);
    }
    if (reach.empty()) {
        return;
    }
    prepareReach(reach);
    std::erase_if(scratch.m_variants, [&](const VariantFinding& v) { return inside(reach, v.begin, v.end); });
}

} // namespace qingtan
