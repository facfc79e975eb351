#pragma once

#include "CheckState.h"
#include "WordLibrary.h"

#include <QColor>
#include <QString>
#include <QTextCharFormat>

#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace qingtan {

// Where one word found by a check stands in the title box's text, in UTF-16 positions of that text.
struct HighlightSpan {
    int start;
    int end; // one past the last position
    Category category;
    QString word;
    bool variant = false; // the word written otherwise (case, full-width, separators, traditional characters)
};

// The background of a category's words, one fixed palette; see-through, so overlapping words show both.
QColor CategoryColour(Category category);

// The look of a category's words in the box: a background for exact words, a dashed underline for variants.
QTextCharFormat HighlightFormat(Category category, bool variant);

// The check's occurrences mapped from the GBK title back to `title`, the box text the check read. Empty when the
// state holds no title (a refused check).
std::vector<HighlightSpan> HighlightSpans(std::u16string_view title, const CheckState& state,
                                          const WordLibrary& library);

// The most format ranges laid over the title box. Qt draws each range again on every paint (each key, each blink
// of the cursor), so a title whose every character is a word would stop the box answering; far more than a title
// has in earnest.
inline constexpr std::size_t kMostHighlightRanges = 500;

// What ApplyHighlights laid over the box: its format ranges, and the spans left without one by the bound.
struct HighlightsShown {
    std::size_t ranges = 0;
    std::size_t spansLeftOut = 0;
};

// Shows the spans in the box, exact words as backgrounds and variants as a dashed underline in the category's
// colour; formatting only, the text is not touched. Spans of one look (category, exact or variant) that overlap
// or touch become one range; of the ranges, the first kMostHighlightRanges in the text are shown.
HighlightsShown ApplyHighlights(QPlainTextEdit& box, const std::vector<HighlightSpan>& spans);

// The words that stand at `position` and their categories, one line each; then, when `spansLeftOut` is not zero,
// a line saying how many are not highlighted, wherever the pointer is. Empty when there is nothing to say.
QString HighlightToolTip(const std::vector<HighlightSpan>& spans, int position, std::size_t spansLeftOut = 0);

} // namespace qingtan
