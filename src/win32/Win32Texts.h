#pragma once

#include "TextTypes.h"

namespace qingtan {

// The texts only the Win32 view shows, where Windows would otherwise show its own in the system's language.
WideText OkButtonText();     // 确定
WideText CancelButtonText(); // 取消
// The title box's edit commands, as the system's edit menu names them, with their access keys.
WideText UndoMenuItem();      // 撤销(&U)
WideText CutMenuItem();       // 剪切(&T)
WideText CopyMenuItem();      // 复制(&C)
WideText PasteMenuItem();     // 粘贴(&P)
WideText DeleteMenuItem();    // 删除(&D)
WideText SelectAllMenuItem(); // 全选(&A)

} // namespace qingtan
