#pragma once

#include <windows.h>

namespace qingtan {

// The typefaces of the two windows: the system's Chinese interface font, and 微软雅黑 for the report.
enum class UiTypeface { Interface, Report };

// A font of `typeface` at 9 points for a window at `dpi`; the system's message font at that DPI where the typeface
// is not installed. The caller deletes it (DeleteObject).
HFONT CreateUiFont(UiTypeface typeface, UINT dpi);

} // namespace qingtan
