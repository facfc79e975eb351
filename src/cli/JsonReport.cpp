#include "JsonReport.h"

#include "CharacterNumbers.h"
#include "GbkCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace qingtan {
namespace {

// An own word of the creator's says so; a library word carries no key, so that the line stays as it was without own
// words.
void markOwn(nlohmann::ordered_json& word, const WordLibrary& library, Category category, std::size_t entry) {
    if (library.isOwnWord(category, entry)) {
        word["own"] = true;
    }
}

} // namespace

std::string JsonReportLine(std::string_view titleUtf8, const CheckState& state, const WordMatcher& matcher,
                           const CategoryTicks& ticked) {
    const CharacterNumbers numbers(state.currentTitle);
    std::map<std::pair<Category, std::size_t>, std::vector<std::size_t>> positions;
    for (const WordOccurrence& occurrence : state.occurrences) {
        positions[{occurrence.category, occurrence.entry}].push_back(numbers.at(occurrence.byteOffset));
    }

    nlohmann::ordered_json categories = nlohmann::ordered_json::object();
    for (const Category category : kAllCategories) {
        if (!ticked[IndexOf(category)]) {
            continue;
        }
        // A ticked category was always matched; the map's order is word-list order within the category.
        nlohmann::ordered_json words = nlohmann::ordered_json::array();
        for (auto it = positions.lower_bound({category, 0}); it != positions.end() && it->first.first == category;
             ++it) {
            std::sort(it->second.begin(), it->second.end());
            words.push_back(
                {{"word", GbkCodec::toUtf8(matcher.library()[category][it->first.second])}, {"positions", it->second}});
            markOwn(words.back(), matcher.library(), category, it->first.second);
        }
        categories[std::string(CategoryNameUtf8(category))] = std::move(words);
    }
    nlohmann::ordered_json variants = nlohmann::ordered_json::object();
    for (const Category category : kAllCategories) {
        if (!ticked[IndexOf(category)]) {
            continue;
        }
        nlohmann::ordered_json words = nlohmann::ordered_json::array();
        std::size_t lastEntry = SIZE_MAX;
        for (const VariantFinding& variant : state.variants) { // ordered by category, entry and span
            if (variant.category != category) {
                continue;
            }
            if (variant.entry != lastEntry) {
                words.push_back({{"word", GbkCodec::toUtf8(matcher.library()[category][variant.entry])},
                                 {"spans", nlohmann::ordered_json::array()}});
                markOwn(words.back(), matcher.library(), category, variant.entry);
                lastEntry = variant.entry;
            }
            const CharacterSpan span = numbers.span(variant.begin, variant.end);
            words.back()["spans"].push_back({span.first, span.last});
        }
        variants[std::string(CategoryNameUtf8(category))] = std::move(words);
    }
    nlohmann::ordered_json record{
        {"title", std::string(titleUtf8)}, {"categories", std::move(categories)}, {"variants", std::move(variants)}};
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace qingtan
