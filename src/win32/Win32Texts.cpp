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

} // namespace qingtan
