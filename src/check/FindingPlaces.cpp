#include "FindingPlaces.h"

#include <algorithm>
#include <map>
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
    using Place = std::tuple<Category, std::size_t, std::size_t>;
    std::map<Place, std::size_t> firstEntry;               // per place, the first entry found there in word-list order
    for (const VariantFinding& variant : state.variants) { // ordered by category, entry and span
        if (ticked[IndexOf(variant.category)]) {
            firstEntry.try_emplace({variant.category, variant.begin, variant.end}, variant.entry);
        }
    }
    std::map<std::pair<Category, std::size_t>, WordPlaces> words; // category and word-list order
    for (const VariantFinding& variant : state.variants) {        // ordered by category, entry and span

        if (!ticked[IndexOf(variant.category)]) {
            continue;
        }
        const std::size_t owner = firstEntry.at({variant.category, variant.begin, variant.end});
        WordPlaces& word =
            words.try_emplace({variant.category, owner}, WordPlaces{variant.category, owner, {}, {owner}})
                .first->second;
        if (owner == variant.entry) {
            word.places.emplace_back(variant.begin, variant.end);
        } else if (std::find(word.spellings.begin(), word.spellings.end(), variant.entry) == word.spellings.end()) {
            word.spellings.push_back(variant.entry);
        }
    }
    std::vector<WordPlaces> result;
    for (auto& [key, word] : words) {
        result.push_back(std::move(word));
    }
    return result;
}

} // namespace qingtan
