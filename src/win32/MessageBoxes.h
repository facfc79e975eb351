#pragma once

#include "TextTypes.h"

#include <windows.h>

namespace qingtan {

// A modal question owned by `owner`: question icon, 确定 and 取消 (whatever the system's language, as the texts
// that name them ask); true for 确定. Esc and the close button count as 取消.
bool AskOkCancel(HWND owner, const WideText& question, const WideText& caption);

// A modal error message with 确定, owned by `owner` (none before the program has a window).
void ShowError(HWND owner, const WideText& text, const WideText& caption);

} // namespace qingtan
