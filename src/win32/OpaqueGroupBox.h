#pragma once

#include <windows.h>

namespace qingtan {

// Makes a group box paint its inside in the background its parent gives it (WM_CTLCOLORSTATIC), as it otherwise
// leaves it to what lies beneath: on a tab page that is the tab control, which does not paint under its siblings,
// so the controls of the page shown before would stay visible there.
void MakeOpaque(HWND groupBox);

} // namespace qingtan
