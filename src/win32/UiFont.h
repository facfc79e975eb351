#pragma once

#include <windows.h>

namespace qingtan {

// The typefaces of the two windows: the system's Chinese interface font, and 微软雅黑 for the report.
enum class UiTypeface { Interface, Report };

// Body text, or a line read at a glance (the report's summary): larger and bold.
enum class UiFontRole { Body, Heading };

// A font of `typeface` at 9 points (a heading at 12, bold) for a window at `dpi`; the system's message font at that
// DPI, in the same size and weight, where the typeface is not installed. The caller deletes it (DeleteObject).
HFONT CreateUiFont(UiTypeface typeface, UINT dpi, UiFontRole role = UiFontRole::Body);

} // namespace qingtan
