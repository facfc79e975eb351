/*
 * Turns the check's findings into the UTF-8 text shown below the report, plus the counts and
 * one-line summary shown above it. FindingDetailsText gets the grouped places from
 * ExactWordPlaces, VariantWordPlaces and ClaimRulePlaces, turns each byte span into character
 * numbers with one CharacterNumbers built from currentTitle, and joins the sections in a fixed
 * order: exact, variant, claim, reasons. Each section builder only formats what it is given.
 * CountFindings uses the same grouping helpers, so the counts agree with the places the details
 * list.
 */
#include "FindingDetails.h"

#include "CharacterNumbers.h"
#include "CheckTexts.h"
#include "FindingPlaces.h"
#include "GbkCodec.h"
#include "PrintableText.h"

#include <array>

namespace qingtan {
namespace {

// Recovers the text at a byte span with TitleTextOf, so the quote shows the title as it was typed
// rather than its GBK form, then makes it displayable.
std::string quotedText(const CheckState& state, const ByteSpan& span) {
    return PrintableUtf8(TitleTextOf(state, span));
}

// "第3-5字「第 一」、第9字「最」": each place and the text that stands there.
std::string quotedPlaces(const CheckState& state, const std::vector<ByteSpan>& places,
                         const CharacterNumbers& numbers) {
    std::string text;
    for (std::size_t p = 0; p < places.size(); ++p) {
        // The byte span becomes first and last character numbers, so a two-byte character counts
        // as one; for example bytes [4,10) over three two-byte characters after two earlier ones
        // give 第3-5字.
        const CharacterSpan span = numbers.span(places[p].first, places[p].second);
        // The separator goes only between places, never before the first.
        text += p == 0 ? "" : "、";
        text += CharacterPlaceUtf8(span.first, span.last);
        text += "「" + quotedText(state, places[p]) + "」";
    }
    return text;
}

std::string printableWord(const WordMatcher& matcher, Category category, std::size_t entry) {
    return PrintableUtf8(GbkCodec::toWide(matcher.library()[category][entry]));
}

// "通用：第一" followed by "（自定义）" when the creator added it: the start of a word's line.
std::string wordLineStart(const WordMatcher& matcher, const WordPlaces& word, bool firstOfCategory) {
    // Only the first word of a category names the category; the words after it continue the same
    // line after a "、".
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
        // Words arrive grouped by category, so a change of category starts a new line, and no line
        // break comes before the very first.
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
    // The first CR LF ends the last word's line and the next two leave two blank lines, the same
    // ending the variant and claim sections have.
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
        // Each variant word gets a line of its own, so it always names its category again.
        text += wordLineStart(matcher, word, true);
        text += VariantKindMarkUtf8(word.kind);
        // spellings[0] is the word itself, so the other spellings are listed from the second on,
        // and only when there are any.
        if (word.spellings.size() > 1) {
            std::vector<std::string> others;
            for (auto entry = word.spellings.begin() + 1; entry != word.spellings.end(); ++entry) {
                others.push_back(printableWord(matcher, word.category, *entry));
            }
            text += OtherSpellingsUtf8(others);
        }
        text += "（" + quotedPlaces(state, word.places, numbers) + "）\r\n";
    }
    return text + "\r\n\r\n";
}

// Only with claim rules in the library: one line per rule that holds, "普通商品：瘦身承诺（第1-6字「7天瘦10斤」）".
std::string claimSection(const CheckState& state, const std::vector<RulePlaces>& rules, const WordMatcher& matcher,
                         const CharacterNumbers& numbers) {
    // A library without claim rules gets no claim section at all, whereas a library with rules and
    // no findings gets the "none found" text.
    if (!matcher.findsClaims()) {
        return {};
    }
    if (rules.empty()) {
        return std::string(NoClaimsTextUtf8());
    }
    std::string text(ClaimsHeadingUtf8());
    for (const RulePlaces& rule : rules) {
        text += std::string(CategoryNameUtf8(rule.category)) + "：";
        text += PrintableUtf8(GbkCodec::toWide(matcher.library().claims.rules[rule.rule].name));
        text += "（" + quotedPlaces(state, rule.places, numbers) + "）\r\n";
    }
    return text + "\r\n\r\n";
}

std::string reasonSection(const std::vector<WordPlaces>& exact, const std::vector<WordPlaces>& variants,
                          const std::vector<RulePlaces>& claims) {
    // Flags per category, so each reason is printed once however many findings its category has,
    // and reasons follow kAllCategories order rather than the order of the findings.
    std::array<bool, kCategoryCount> found{};
    for (const std::vector<WordPlaces>* words : {&exact, &variants}) {
        for (const WordPlaces& word : *words) {
            found[IndexOf(word.category)] = true;
        }
    }
    for (const RulePlaces& rule : claims) {
        found[IndexOf(rule.category)] = true;
    }
    std::string text;
    for (const Category category : kAllCategories) {
        if (found[IndexOf(category)]) {
            text += std::string(CategoryNameUtf8(category)) + "：" + std::string(CategoryReasonUtf8(category)) + "\r\n";
        }
    }
    // Nothing found means no heading and no blank lines either.
    return text.empty() ? text : std::string(ReasonsHeadingUtf8()) + text + "\r\n\r\n";
}

} // namespace

std::string FindingDetailsText(const CheckState& state, const WordMatcher& matcher, const CategoryTicks& ticked) {
    const CharacterNumbers numbers(state.currentTitle);
    const std::vector<WordPlaces> exact = ExactWordPlaces(state, matcher, ticked);
    const std::vector<WordPlaces> variants = VariantWordPlaces(state, ticked);
    // Unlike the variant section, which always prints, the exact section is left out entirely when
    // no exact word was found.
    std::string text = exact.empty() ? std::string() : exactPlacesSection(exact, matcher, numbers);
    const std::vector<RulePlaces> claims = ClaimRulePlaces(state, ticked);
    text += variantSection(state, variants, matcher, numbers);
    text += claimSection(state, claims, matcher, numbers);
    return text + reasonSection(exact, variants, claims);
}

FindingCounts CountFindings(const CheckState& state, const CategoryTicks& ticked) {
    // The finding sets' entries: each word found, once per entry of its category.
    const TitleMatches found = FoundEntries(state.occurrences);
    FindingCounts counts;
    for (const Category category : kAllCategories) {
        // Unticked categories are skipped here by hand; the variant and claim helpers already
        // filter by ticks themselves.
        if (ticked[IndexOf(category)]) {
            counts.words += found[IndexOf(category)].size();
        }
    }
    for (const WordPlaces& word : VariantWordPlaces(state, ticked)) {
        counts.variants += word.places.size();
    }
    for (const RulePlaces& rule : ClaimRulePlaces(state, ticked)) {
        counts.claims += rule.places.size();
    }
    return counts;
}

std::string FindingSummaryText(const CheckState& state, const CategoryTicks& ticked) {
    const FindingCounts counts = CountFindings(state, ticked);
    return FindingSummaryUtf8(counts.words, counts.variants, counts.claims);
}

} // namespace qingtan
