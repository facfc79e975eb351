/*
 * Turns highlight ranges into extra selections over a plain-text box. Each range's category and
 * look choose a character format. Claims are laid down before every other range, so the other
 * ranges draw over them.
 */
#include "TitleHighlights.h"

#include "Highlights.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace qingtan {

// Only the exact-word background takes the see-through alpha; the underlines below build their
// colour from the plain QRgb, which QColor takes as fully opaque.
QColor HighlightColour(Category category) {
    QColor colour(static_cast<QRgb>(CategoryColour(category)));
    colour.setAlpha(kHighlightOpacity);
    return colour;
}

QTextCharFormat HighlightFormat(Category category, HighlightLook look) {
    QTextCharFormat format;
    switch (look) {
    case HighlightLook::Word:
        format.setBackground(HighlightColour(category));
        break;
    case HighlightLook::Variant:
        format.setUnderlineStyle(QTextCharFormat::DashUnderline);
        format.setUnderlineColor(QColor(static_cast<QRgb>(CategoryColour(category))));
        break;
    case HighlightLook::Claim:
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setUnderlineColor(QColor(static_cast<QRgb>(CategoryColour(category))));
        break;
    }
    return format;
}

void ApplyHighlights(QPlainTextEdit& box, const std::vector<HighlightRange>& ranges) {
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(static_cast<qsizetype>(ranges.size()));
    // Claims first: a later selection's underline is drawn over an earlier one's, and a variant inside a claim's
    // place keeps its dashes there, as the Win32 box draws it.
    std::vector<const HighlightRange*> ordered;
    ordered.reserve(ranges.size());
    // Two passes over the ranges: the first keeps only claims, the second everything else, each in
    // input order; e.g. [variant, claim, word] becomes [claim, variant, word].
    for (const bool claims : {true, false}) {
        for (const HighlightRange& range : ranges) {
            if ((range.look == HighlightLook::Claim) == claims) {
                ordered.push_back(&range);
            }
        }
    }
    // Start and end are character positions in the box's document; start is the anchor and end the
    // moving position, so the selection spans start up to end.
    for (const HighlightRange* range : ordered) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(box.document());
        selection.cursor.setPosition(range->start);
        selection.cursor.setPosition(range->end, QTextCursor::KeepAnchor);
        selection.format = HighlightFormat(range->category, range->look);
        selections.append(selection);
    }
    // Replaces whatever extra selections the box had, so an empty list of ranges clears every
    // highlight.
    box.setExtraSelections(selections);
}

} // namespace qingtan
