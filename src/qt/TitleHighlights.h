#pragma once

#include "Category.h"
#include "MainView.h"

#include <QColor>
#include <QTextCharFormat>

#include <vector>

class QPlainTextEdit;

namespace qingtan {

// A category's colour as the box draws exact words: see-through, so overlapping words show both.
QColor HighlightColour(Category category);

// The look of a category's findings in the box: a background for exact words, a dashed underline for variants, a
// solid one for claims.
QTextCharFormat HighlightFormat(Category category, HighlightLook look);

// Lays the ranges over the box as extra selections; formatting only, the text is not touched.
void ApplyHighlights(QPlainTextEdit& box, const std::vector<HighlightRange>& ranges);

} // namespace qingtan
