#include "JsonReport.h"

#include "CharacterNumbers.h"
#include "FindingDetails.h"
#include "FindingPlaces.h"
#include "GbkCodec.h"

#include <nlohmann/json.hpp>

#include <array>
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

// Only pinyin and homophones are named, so that the lines of other forms stay as they were.
void markKind(nlohmann::ordered_json& word, VariantKind kind) {
    if (kind == VariantKind::Pinyin) {
        word["kind"] = "pinyin";
    } else if (kind == VariantKind::Homophone) {
        word["kind"] = "homophone";
    }
}

} // namespace

std::string JsonReportLine(std::string_view titleUtf8, const CheckState& state, const WordMatcher& matcher,
                           const CategoryTicks& ticked) {
    const CharacterNumbers numbers(state.currentTitle);
    const WordLibrary& library = matcher.library();
    const std::vector<WordPlaces> exact = ExactWordPlaces(state, matcher, ticked);
    const std::vector<WordPlaces> variants = VariantWordPlaces(state, ticked);

    // Each ticked category has its key, empty when nothing was found in it.
    nlohmann::ordered_json categories = nlohmann::ordered_json::object();
    nlohmann::ordered_json variantCategories = nlohmann::ordered_json::object();
    for (const Category category : kAllCategories) {
        if (ticked[IndexOf(category)]) {
            categories[std::string(CategoryNameUtf8(category))] = nlohmann::ordered_json::array();
            variantCategories[std::string(CategoryNameUtf8(category))] = nlohmann::ordered_json::array();
        }
    }
    std::array<bool, kCategoryCount> found{};
    for (const WordPlaces& word : exact) {
        std::vector<std::size_t> positions;
        for (const ByteSpan& place : word.places) {
            positions.push_back(numbers.at(place.first));
        }
        nlohmann::ordered_json& words = categories[std::string(CategoryNameUtf8(word.category))];
        words.push_back({{"word", GbkCodec::toUtf8(library[word.category][word.entry])}, {"positions", positions}});
        markOwn(words.back(), library, word.category, word.entry);
        found[IndexOf(word.category)] = true;
    }
    for (const WordPlaces& word : variants) {
        nlohmann::ordered_json spans = nlohmann::ordered_json::array();
        for (const ByteSpan& place : word.places) {
            const CharacterSpan span = numbers.span(place.first, place.second);
            spans.push_back({span.first, span.last});
        }
        nlohmann::ordered_json& words = variantCategories[std::string(CategoryNameUtf8(word.category))];
        words.push_back({{"word", GbkCodec::toUtf8(library[word.category][word.entry])}, {"spans", std::move(spans)}});
        markKind(words.back(), word.kind);
        markOwn(words.back(), library, word.category, word.entry);
        // Only a place matched by several spellings of the library names them, so that other lines stay as they were.
        if (word.spellings.size() > 1) {
            nlohmann::ordered_json& spellings = words.back()["spellings"] = nlohmann::ordered_json::array();
            for (const std::size_t entry : word.spellings) {
                spellings.push_back(GbkCodec::toUtf8(library[word.category][entry]));
            }
        }
        found[IndexOf(word.category)] = true;
    }
    nlohmann::ordered_json record{{"title", std::string(titleUtf8)},
                                  {"categories", std::move(categories)},
                                  {"variants", std::move(variantCategories)}};
    // Claims only with rules in the library, so that a line without them stays as it was.
    if (matcher.findsClaims()) {
        nlohmann::ordered_json& claims = record["claims"] = nlohmann::ordered_json::object();
        for (const Category category : kAllCategories) {
            if (ticked[IndexOf(category)]) {
                claims[std::string(CategoryNameUtf8(category))] = nlohmann::ordered_json::array();
            }
        }
        for (const RulePlaces& rule : ClaimRulePlaces(state, ticked)) {
            nlohmann::ordered_json spans = nlohmann::ordered_json::array();
            nlohmann::ordered_json texts = nlohmann::ordered_json::array();
            for (const ByteSpan& place : rule.places) {
                const CharacterSpan span = numbers.span(place.first, place.second);
                spans.push_back({span.first, span.last});
                texts.push_back(GbkCodec::wideToUtf8(TitleTextOf(state, place)));
            }
            claims[std::string(CategoryNameUtf8(rule.category))].push_back(
                {{"rule", GbkCodec::toUtf8(library.claims.rules[rule.rule].name)},
                 {"spans", std::move(spans)},
                 {"texts", std::move(texts)}});
            found[IndexOf(rule.category)] = true;
        }
    }
    // Why, for the categories with findings; a title with none keeps its line as it was.
    for (const Category category : kAllCategories) {
        if (found[IndexOf(category)]) {
            record["reason"][std::string(CategoryNameUtf8(category))] = std::string(CategoryReasonUtf8(category));
        }
    }
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace qingtan
