#pragma once

#include "TextTypes.h"

namespace qingtan {

// The texts only the Win32 view shows, where Windows would otherwise show its own in the system's language.
WideText OkButtonText();     // 确定
WideText CancelButtonText(); // 取消

} // namespace qingtan
