// The Win32 view's own Chinese texts, written once here in UTF-8.
#include "Win32Texts.h"

#include "GbkCodec.h"

namespace qingtan {

WideText OkButtonText() {
    return GbkCodec::utf8ToWide("确定");
}

WideText CancelButtonText() {
    return GbkCodec::utf8ToWide("取消");
}

WideText UndoMenuItem() {
    return GbkCodec::utf8ToWide("撤销(&U)");
}

WideText CutMenuItem() {
    return GbkCodec::utf8ToWide("剪切(&T)");
}

WideText CopyMenuItem() {
    return GbkCodec::utf8ToWide("复制(&C)");
}

WideText PasteMenuItem() {
    return GbkCodec::utf8ToWide("粘贴(&P)");
}

WideText DeleteMenuItem() {
    return GbkCodec::utf8ToWide("删除(&D)");
}

WideText SelectAllMenuItem() {
    return GbkCodec::utf8ToWide("全选(&A)");
}

} // namespace qingtan
