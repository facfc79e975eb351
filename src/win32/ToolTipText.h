#pragma once

#include "TextTypes.h"

#include <string_view>

namespace qingtan {

// Lines ended by LF as a tooltip control breaks them: each LF preceded by a CR.
WideText ToolTipText(std::u16string_view lines);

} // namespace qingtan
