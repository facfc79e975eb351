#pragma once

#include "TextTypes.h"

#include <string_view>

namespace qingtan {

// A RichEdit control ends each line with one CR; the title the creator sees, as the logic reads it, ends lines with
// LF as every other text box does. One character for one character, so positions are the same in both.
WideText TitleFromBoxText(std::u16string_view boxText);

// The text to put into the box: each CR LF, lone CR or lone LF becomes the box's one CR.
WideText BoxTextFromTitle(std::u16string_view title);

} // namespace qingtan
