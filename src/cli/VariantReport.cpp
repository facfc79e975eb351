/*
 * Builds the plain-text section of suspected variants, with one line per library word of a ticked
 * category. Each line lists the word's places as character numbers followed by the title text
 * found there. Places share a line only when they follow each other in state.variants, because
 * each finding is compared only with the previous finding printed.
 */
#include "VariantReport.h"

#include "CharacterNumbers.h"
#include "GbkCodec.h"
#include "PrintableText.h"

namespace qingtan {

std::string VariantReportText(const CheckState& state, const WordMatcher& matcher, const CategoryTicks& ticked) {
    const CharacterNumbers numbers(state.currentTitle);
    std::string lines;
    const VariantFinding* previous = nullptr;
    for (const VariantFinding& variant : state.variants) { // ordered by category, entry and span
        if (!ticked[IndexOf(variant.category)]) {
            continue;
        }
        const bool sameWord =
            previous != nullptr && previous->category == variant.category && previous->entry == variant.entry;
        if (sameWord) {
            lines += "、";
        } else {
            if (previous != nullptr) {
                lines += "）\r\n";
            }
            lines += std::string(CategoryNameUtf8(variant.category)) + "：" +
                     PrintableUtf8(GbkCodec::toWide(matcher.library()[variant.category][variant.entry])) + "（";
        }
        const CharacterSpan span = numbers.span(variant.begin, variant.end);
        // A place of one character prints as 第3字, and one spanning several characters prints as
        // 第3-5字.
        lines += "第" + std::to_string(span.first) +
                 (span.last == span.first ? std::string() : "-" + std::to_string(span.last)) + "字「" +
                 PrintableUtf8(GbkCodec::toWide(
                     std::string_view(state.currentTitle).substr(variant.begin, variant.end - variant.begin))) +
                 "」";
        previous = &variant;
    }
    // When no ticked finding exists, the fixed none-found text is returned; otherwise the last
    // word's bracket is still open and is closed here.
    if (previous == nullptr) {
        return "疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n";
    }
    return "疑似变体检测结果：（发现疑似变体）\r\n" + lines + "）\r\n\r\n\r\n";
}

} // namespace qingtan
