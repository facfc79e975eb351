#pragma once

#include "TextTypes.h"

namespace qingtan {

// Says why the program cannot start, in a message box with the program's title, before any window exists.
void ShowStartFailure(const WideText& text);

} // namespace qingtan
