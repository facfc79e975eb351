/*
 * Groups the check's exact occurrences, variant findings and claim findings into per-word or
 * per-rule lists of byte spans, keeping only ticked categories. Ordered maps keyed on category and
 * index give the category-then-list order the details text relies on. Variants take two passes:
 * the first picks an owner for each place, and the second hands places and extra spellings to
 * those owners. TitleTextOf maps a byte span back to the UTF-16 title by walking GBK characters
 * and code units side by side.
 */
#include "FindingPlaces.h"

#include "GbkCodec.h"
#include "TextUtilities.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace qingtan {
namespace {

// A high unit followed by a low unit is one code point, which became one GBK character.
bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::vector<WordPlaces> ExactWordPlaces(const CheckState& state, const WordMatcher& matcher,
                                        const CategoryTicks& ticked) {
    std::map<std::pair<Category, std::size_t>, std::vector<ByteSpan>> places; // ordered as the finding sets
    for (const WordOccurrence& occurrence : state.occurrences) {
        if (ticked[IndexOf(occurrence.category)]) {
            // An exact occurrence's bytes are the library word itself, so its byte length gives
            // the span's end.
            const std::size_t length = matcher.library()[occurrence.category][occurrence.entry].size();
            places[{occurrence.category, occurrence.entry}].emplace_back(occurrence.byteOffset,
                                                                         occurrence.byteOffset + length);
        }
    }
    std::vector<WordPlaces> words;
    for (auto& [word, spans] : places) {
        std::sort(spans.begin(), spans.end());
        // An exact word's only spelling is itself, and its kind keeps the default Form.
        words.push_back({word.first, word.second, std::move(spans), {word.second}});
    }
    return words;
}

std::vector<WordPlaces> VariantWordPlaces(const CheckState& state, const CategoryTicks& ticked) {
    // Per place and kind, the first entry found there in word-list order.
    using Place = std::tuple<Category, VariantKind, std::size_t, std::size_t>;
    std::map<Place, std::size_t> owners;
    for (const VariantFinding& variant : state.variants) {
        if (ticked[IndexOf(variant.category)]) {
            // try_emplace keeps an existing owner and min lowers it, so each place ends up with
            // the lowest entry found there in either order; entries 7 then 3 at the same span
            // leave 3.
            const auto [owner, added] =
                owners.try_emplace({variant.category, variant.kind, variant.begin, variant.end}, variant.entry);
            owner->second = std::min(owner->second, variant.entry);
        }
    }
    // Each owner's places, and the later entries found at them, per category, owner and kind.
    std::map<std::tuple<Category, std::size_t, VariantKind>, WordPlaces> words;
    for (const VariantFinding& variant : state.variants) {
        if (!ticked[IndexOf(variant.category)]) {
            continue;
        }
        // The first pass added every ticked variant's key, so at() always finds it here.
        const std::size_t owner = owners.at({variant.category, variant.kind, variant.begin, variant.end});
        WordPlaces& word = words
                               .try_emplace({variant.category, owner, variant.kind},
                                            WordPlaces{variant.category, owner, {}, {owner}, variant.kind})
                               .first->second;
        // Only the owner adds the place; any other entry found there only joins the owner's
        // spellings. With TOP1 as entry 3 and top1 as entry 7 at one span, entry 3 gets the place
        // and spellings {3, 7}, and entry 7 gets no line unless it owns a place elsewhere.
        if (variant.entry == owner) {
            word.places.emplace_back(variant.begin, variant.end);
        } else {
            word.spellings.push_back(variant.entry);
        }
    }
    std::vector<WordPlaces> ordered;
    ordered.reserve(words.size());
    for (auto& [key, word] : words) {
        std::sort(word.places.begin(), word.places.end());
        // A place reported more than once for the same owner and kind is listed once.
        word.places.erase(std::unique(word.places.begin(), word.places.end()), word.places.end());
        // The owner is the first in word-list order, so it stays first.
        std::sort(word.spellings.begin(), word.spellings.end());
        word.spellings.erase(std::unique(word.spellings.begin(), word.spellings.end()), word.spellings.end());
        ordered.push_back(std::move(word));
    }
    return ordered;
}

std::vector<RulePlaces> ClaimRulePlaces(const CheckState& state, const CategoryTicks& ticked) {
    std::map<std::pair<Category, std::size_t>, std::vector<ByteSpan>> places;
    for (const ClaimFinding& claim : state.claims) {
        if (ticked[IndexOf(claim.category)]) {
            places[{claim.category, claim.rule}].emplace_back(claim.begin, claim.end);
        }
    }
    std::vector<RulePlaces> rules;
    rules.reserve(places.size());
    for (auto& [rule, spans] : places) {
        std::sort(spans.begin(), spans.end());
        rules.push_back({rule.first, rule.second, std::move(spans)});
    }
    return rules;
}

WideText TitleTextOf(const CheckState& state, const ByteSpan& span) {
    const auto [begin, end] = span;
    const std::string_view gbk(state.currentTitle);
    // Without a kept title, the text comes straight from decoding the GBK bytes.
    if (state.title.empty()) {
        return GbkCodec::toWide(gbk.substr(begin, end - begin));
    }
    std::size_t unit = 0;
    std::size_t first = 0;
    // Walks GBK characters and title units together. The unit at which the byte offset reaches
    // begin is the first unit, and the walk stops once it reaches end; for "a第一" with span [1,5),
    // first is 1 and unit ends at 3, giving 第一.
    for (std::size_t at = 0; at < end && at < gbk.size() && unit < state.title.size();) {
        if (at == begin) {
            first = unit;
        }
        at += CharacterLength(gbk, at);
        // A surrogate pair is one character of the GBK title, so it moves two units for one
        // character.
        const bool pair = isHighSurrogate(state.title[unit]) && unit + 1 < state.title.size() &&
                          isLowSurrogate(state.title[unit + 1]);
        unit += pair ? 2 : 1;
    }
    return WideText(std::u16string_view(state.title).substr(first, unit - first));
}

} // namespace qingtan
