#include "FindingDetails.h"

#include "CharacterNumbers.h"
#include "CheckTexts.h"
#include "FindingPlaces.h"
#include "GbkCodec.h"
#include "PrintableText.h"
#include "TextUtilities.h"

#include <array>

namespace qingtan {
namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The title's text over [begin, end) of currentTitle, taken from the title as written when the check kept it: each
// character of the GBK title is one character (one code point) of it.
std::string quotedText(const CheckState& state, std::size_t begin, std::size_t end) {
    const std::string_view gbk(state.currentTitle);
    if (state.title.empty()) {
        return PrintableUtf8(GbkCodec::toWide(gbk.substr(begin, end - begin)));
    }
    std::size_t unit = 0;
    std::size_t first = 0;
    for (std::size_t at = 0; at < end && at < gbk.size() && unit < state.title.size();) {
        if (at == begin) {
            first = unit;
        }
        at += CharacterLength(gbk, at);
        const bool pair = isHighSurrogate(state.title[unit]) && unit + 1 < state.title.size() &&
                          state.title[unit + 1] >= 0xDC00 && state.title[unit + 1] <= 0xDFFF;
        unit += pair ? 2 : 1;
    }
    return PrintableUtf8(std::u16string_view(state.title).substr(first, unit - first));
}

std::string printableWord(const WordMatcher& matcher, Category category, std::size_t entry) {
    return PrintableUtf8(GbkCodec::toWide(matcher.library()[category][entry]));
}

// "通用：第一" followed by "（自定义）" when the creator added it: the start of a word's line.
std::string wordLineStart(const WordMatcher& matcher, const WordPlaces& word, bool firstOfCategory) {
    std::string text = firstOfCategory ? std::string(CategoryNameUtf8(word.category)) + "：" : std::string("、");
    text += printableWord(matcher, word.category, word.entry);
    if (matcher.library().isOwnWord(word.category, word.entry)) {
        text += OwnWordMarkUtf8();
    }
    return text;
}

// One line per category: "通用：第一（第4-5字）、全网第一（第2-5字、第9-12字）".
std::string exactPlacesSection(const std::vector<WordPlaces>& words, const WordMatcher& matcher,
                               const CharacterNumbers& numbers) {
    std::string text(ExactPlacesHeadingUtf8());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool firstOfCategory = i == 0 || words[i - 1].category != words[i].category;
        if (firstOfCategory && i != 0) {
            text += "\r\n";
        }
        text += wordLineStart(matcher, words[i], firstOfCategory) + "（";
        for (std::size_t p = 0; p < words[i].places.size(); ++p) {
            const CharacterSpan span = numbers.span(words[i].places[p].first, words[i].places[p].second);
            text += (p == 0 ? "" : "、") + CharacterPlaceUtf8(span.first, span.last);
        }
        text += "）";
    }
    return text + "\r\n\r\n\r\n";
}

// One line per word: "通用：TOP1（又作Top1、top1）（第3-6字「ＴＯＰ１」、…）".
std::string variantSection(const CheckState& state, const std::vector<WordPlaces>& words, const WordMatcher& matcher,
                           const CharacterNumbers& numbers) {
    if (words.empty()) {
        return std::string(NoVariantsTextUtf8());
    }
    std::string text(VariantsHeadingUtf8());
    for (const WordPlaces& word : words) {
        text += wordLineStart(matcher, word, true);
        if (word.spellings.size() > 1) {
            std::vector<std::string> others;
            for (auto entry = word.spellings.begin() + 1; entry != word.spellings.end(); ++entry) {
                others.push_back(printableWord(matcher, word.category, *entry));
            }
            text += OtherSpellingsUtf8(others);
        }
        text += "（";
        for (std::size_t p = 0; p < word.places.size(); ++p) {
            const auto [begin, end] = word.places[p];
            const CharacterSpan span = numbers.span(begin, end);
            text += p == 0 ? "" : "、";
            text += CharacterPlaceUtf8(span.first, span.last);
            text += "「";
            text += quotedText(state, begin, end);
            text += "」";
        }
        text += "）\r\n";
    }
    return text + "\r\n\r\n";
}

std::string reasonSection(const std::vector<WordPlaces>& exact, const std::vector<WordPlaces>& variants) {
    std::array<bool, kCategoryCount> found{};
    for (const std::vector<WordPlaces>* words : {&exact, &variants}) {
        for (const WordPlaces& word : *words) {
            found[IndexOf(word.category)] = true;
        }
    }
    std::string text;
    for (const Category category : kAllCategories) {
        if (found[IndexOf(category)]) {
            text += std::string(CategoryNameUtf8(category)) + "：" + std::string(CategoryReasonUtf8(category)) + "\r\n";
        }
    }
    return text.empty() ? text : std::string(ReasonsHeadingUtf8()) + text + "\r\n\r\n";
}

} // namespace

std::string FindingDetailsText(const CheckState& state, const WordMatcher& matcher, const CategoryTicks& ticked) {
    const CharacterNumbers numbers(state.currentTitle);
    const std::vector<WordPlaces> exact = ExactWordPlaces(state, matcher, ticked);
    const std::vector<WordPlaces> variants = VariantWordPlaces(state, ticked);
    std::string text = exact.empty() ? std::string() : exactPlacesSection(exact, matcher, numbers);
    text += variantSection(state, variants, matcher, numbers);
    return text + reasonSection(exact, variants);
}

FindingCounts CountFindings(const CheckState& state, const CategoryTicks& ticked) {
    // The finding sets' entries: each word found, once per entry of its category.
    const TitleMatches found = FoundEntries(state.occurrences);
    FindingCounts counts;
    for (const Category category : kAllCategories) {
        if (ticked[IndexOf(category)]) {
            counts.words += found[IndexOf(category)].size();
        }
    }
    for (const WordPlaces& word : VariantWordPlaces(state, ticked)) {
        counts.variants += word.places.size();
    }
    return counts;
}

std::string FindingSummaryText(const CheckState& state, const CategoryTicks& ticked) {
    const FindingCounts counts = CountFindings(state, ticked);
    return FindingSummaryUtf8(counts.words, counts.variants);
}

} // namespace qingtan
