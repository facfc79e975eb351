#pragma once

#include "GbkCodec.h"

#include <string>
#include <string_view>

namespace qingtan::driver {

// The driver writes its expectations in UTF-8; the windows speak UTF-16 and the files GBK.
inline std::u16string u16(std::string_view utf8) {
    return GbkCodec::utf8ToWide(utf8);
}
inline std::string utf8(std::u16string_view wide) {
    return GbkCodec::wideToUtf8(wide);
}
inline std::string gbk(std::string_view utf8) {
    return GbkCodec::fromUtf8(utf8);
}

} // namespace qingtan::driver
