/*
 * Builds the report window's variant details and its one-line summary from a check's state,
 * counting only findings whose category is ticked. Exact words count once per distinct library
 * entry, however often they occur. Every variant finding counts on its own. The details give each
 * variant's library word, converted from GBK to UTF-8, with its begin position counted from one.
 */
#include "FindingDetailsStandIn.h"

#include "GbkCodec.h"

#include <set>

namespace qingtan {
namespace {

// A set of (category, entry) pairs, so that repeated occurrences of one entry collapse into one.
std::set<std::pair<Category, std::size_t>> exactWords(const CheckState& state, const CategoryTicks& ticked) {
    std::set<std::pair<Category, std::size_t>> words;
    for (const WordOccurrence& occurrence : state.occurrences) {
        if (ticked[IndexOf(occurrence.category)]) {
            words.insert({occurrence.category, occurrence.entry});
        }
    }
    return words;
}

std::size_t variantCount(const CheckState& state, const CategoryTicks& ticked) {
    std::size_t count = 0;
    for (const VariantFinding& variant : state.variants) {
        count += ticked[IndexOf(variant.category)] ? 1 : 0;
    }
    return count;
}

} // namespace

std::string FindingDetailsText(const CheckState& state, const WordMatcher& matcher, const CategoryTicks& ticked) {
    std::string text = "疑似变体：\r\n";
    // Nothing ticked was found as a variant, so the heading line takes the 无 form instead.
    if (variantCount(state, ticked) == 0) {
        return "疑似变体：无\r\n";
    }
    for (const VariantFinding& variant : state.variants) {
        if (ticked[IndexOf(variant.category)]) {
            // The word is looked up in the matcher's library, so the entry indexes must refer to
            // the library the check ran with.
            text += GbkCodec::toUtf8(matcher.library()[variant.category][variant.entry]) + " 第" +
                    std::to_string(variant.begin + 1) + "字\r\n";
        }
    }
    return text;
}

std::string FindingSummaryText(const CheckState& state, const CategoryTicks& ticked) {
    const std::size_t words = exactWords(state, ticked).size();
    const std::size_t variants = variantCount(state, ticked);
    if (words == 0 && variants == 0) {
        return "检测结果：未发现违规词和疑似变体";
    }
    return "检测结果：违规词 " + std::to_string(words) + " 个，疑似变体 " + std::to_string(variants) + " 个";
}

} // namespace qingtan
