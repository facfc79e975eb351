#pragma once

#include <string_view>

namespace qingtan::test {

// The small library the window tests of both front ends look for words in: UTF-8 here, GBK with CR LF on disk;
// nine words, one or two per category.
inline constexpr std::string_view kTestLibrary = "<不文明用语>|傻瓜|<\r\n"
                                                 "<疑似欺骗>|保证|<\r\n"
                                                 "<刺激消费>|秒杀|限时|<\r\n"
                                                 "<歧视用语>|穷人|<\r\n"
                                                 "<通用>|最|第一|<\r\n"
                                                 "<化妆品>|祛斑|<\r\n"
                                                 "<普通商品>|神器|<\r\n";

} // namespace qingtan::test
