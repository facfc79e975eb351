#pragma once

#include "TextTypes.h"

#include <string_view>

namespace qingtan {

// The widest a tooltip grows before it breaks a line: a word and its categories, a category's count, on one line.
inline constexpr int kToolTipWidth = 600;

// Lines ended by LF as a tooltip control breaks them: each LF preceded by a CR.
WideText ToolTipText(std::u16string_view lines);

} // namespace qingtan
