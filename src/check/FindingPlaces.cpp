#include "FindingPlaces.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace qingtan {

std::vector<WordPlaces> ExactWordPlaces(const CheckState& state, const WordMatcher& matcher,
                                        const CategoryTicks& ticked) {
    std::map<std::pair<Category, std::size_t>, std::vector<ByteSpan>> places; // ordered as the finding sets
    for (const WordOccurrence& occurrence : state.occurrences) {
        if (ticked[IndexOf(occurrence.category)]) {
            const std::size_t length = matcher.library()[occurrence.category][occurrence.entry].size();
            places[{occurrence.category, occurrence.entry}].emplace_back(occurrence.byteOffset,
                                                                         occurrence.byteOffset + length);
        }
    }
    std::vector<WordPlaces> words;
    for (auto& [word, spans] : places) {
        std::sort(spans.begin(), spans.end());
        words.push_back({word.first, word.second, std::move(spans), {word.second}});
    }
    return words;
}

std::vector<WordPlaces> VariantWordPlaces(const CheckState& state, const CategoryTicks& ticked) {
    std::vector<const VariantFinding*> found; // ordered by category, entry and span, as the check leaves them
    for (const VariantFinding& variant : state.variants) {
        if (ticked[IndexOf(variant.category)]) {
            found.push_back(&variant);
        }
    }
    // Per place, the first entry found there in word-list order: sorted by place, a stable sort keeps that order.
    std::vector<std::size_t> byPlace(found.size());
    std::iota(byPlace.begin(), byPlace.end(), std::size_t{0});
    const auto place = [&](std::size_t i) { return std::tie(found[i]->category, found[i]->begin, found[i]->end); };
    std::stable_sort(byPlace.begin(), byPlace.end(), [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
    std::vector<std::size_t> owner(found.size());
    for (std::size_t i = 0; i < byPlace.size(); ++i) {
        const bool samePlace = i > 0 && place(byPlace[i - 1]) == place(byPlace[i]);
        owner[byPlace[i]] = samePlace ? owner[byPlace[i - 1]] : found[byPlace[i]]->entry;
    }

    std::vector<WordPlaces> words; // category and word-list order
    for (std::size_t i = 0; i < found.size(); ++i) {
        const VariantFinding* variant = found[i];
        const std::size_t first = owner[i];
        if (first == variant->entry) {
            if (words.empty() || words.back().category != variant->category || words.back().entry != first) {
                words.push_back({variant->category, first, {}, {first}});
            }
            words.back().places.emplace_back(variant->begin, variant->end);
            continue;
        }
        // The first entry's word was made at this place, which it met before this later entry.
        const auto word = std::lower_bound(words.begin(), words.end(), std::pair(variant->category, first),
                                           [](const WordPlaces& w, const std::pair<Category, std::size_t>& key) {
                                               return std::pair(w.category, w.entry) < key;
                                           });
        if (std::find(word->spellings.begin(), word->spellings.end(), variant->entry) == word->spellings.end()) {
            word->spellings.push_back(variant->entry);
        }
    }
    return words;
}

} // namespace qingtan
