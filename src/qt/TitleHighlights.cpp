#include "TitleHighlights.h"

#include "Highlights.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace qingtan {

QColor HighlightColour(Category category) {
    QColor colour(static_cast<QRgb>(CategoryColour(category)));
    colour.setAlpha(kHighlightOpacity);
    return colour;
}

QTextCharFormat HighlightFormat(Category category, bool variant) {
    QTextCharFormat format;
    if (variant) {
        format.setUnderlineStyle(QTextCharFormat::DashUnderline);
        format.setUnderlineColor(QColor(static_cast<QRgb>(CategoryColour(category))));
    } else {
        format.setBackground(HighlightColour(category));
    }
    return format;
}

void ApplyHighlights(QPlainTextEdit& box, const std::vector<HighlightRange>& ranges) {
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(static_cast<qsizetype>(ranges.size()));
    for (const HighlightRange& range : ranges) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(box.document());
        selection.cursor.setPosition(range.start);
        selection.cursor.setPosition(range.end, QTextCursor::KeepAnchor);
        selection.format = HighlightFormat(range.category, range.variant);
        selections.append(selection);
    }
    box.setExtraSelections(selections);
}

} // namespace qingtan
