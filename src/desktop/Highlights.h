#pragma once

#include "CheckState.h"
#include "MainView.h"
#include "WordLibrary.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qingtan {

// Where one finding of a check stands in the title box's text, in UTF-16 positions of that text.
struct HighlightSpan {
    int start;
    int end; // one past the last position
    Category category;
    WideText word; // the library's word; for a claim, the rule's name
    HighlightLook look = HighlightLook::Word;
    VariantKind kind = VariantKind::Form; // how a variant is written
};

// A category's colour, 0xRRGGBB, one fixed palette; exact words are drawn in it at kHighlightOpacity over the box's
// background, so overlapping words show both, variants as a dashed underline in it at full strength, claims as a
// solid one.
std::uint32_t CategoryColour(Category category);
inline constexpr std::uint8_t kHighlightOpacity = 110;
// The colour `rgb` at `opacity` laid over `background`, for a toolkit that draws no see-through colours.
std::uint32_t BlendOver(std::uint32_t rgb, std::uint8_t opacity, std::uint32_t background);

// The check's occurrences, variants and claims mapped from the GBK title back to `title`, the box text the check
// read. Empty when the state holds no title (a refused check).
std::vector<HighlightSpan> HighlightSpans(std::u16string_view title, const CheckState& state,
                                          const WordLibrary& library);

// The most ranges laid over the title box: a toolkit draws each range again on every paint (each key, each blink
// of the cursor), so a title whose every character is a word would stop the box answering; far more than a title
// has in earnest.
inline constexpr std::size_t kMostHighlightRanges = 500;

// The ranges to draw: spans of one look (category, and word, variant or claim) that overlap or touch become one range;
// of the ranges, the first kMostHighlightRanges in the text; and how many spans were left without one.
struct HighlightLayout {
    std::vector<HighlightRange> ranges;
    std::size_t spansLeftOut = 0;
};
HighlightLayout LayOutHighlights(const std::vector<HighlightSpan>& spans);

// The words that stand at `position` and their categories, one line each; then the variants there, each naming its
// kind, and the claim rules that hold there with their categories; then, when `spansLeftOut` is not zero, a line
// saying how many are not highlighted, wherever the pointer is. Empty when there is nothing to say.
WideText HighlightToolTip(const std::vector<HighlightSpan>& spans, int position, std::size_t spansLeftOut = 0);

} // namespace qingtan
