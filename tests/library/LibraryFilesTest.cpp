/*
 * Checks IsPublishableVersion: a version text is taken only when it is non-empty, at most
 * kMaxVersionBytes long, on one line, and made of printable ASCII or whole two-byte characters.
 * Control bytes, DEL, lone high bytes and broken pairs are refused.
 */
#include "LibraryFiles.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <string>

namespace qingtan {
namespace {

using test::gbk;
using test::hex;

TEST(PublishableVersion, isOneShortLineOfPrintableCharacters) {
    const std::string longestAscii(kMaxVersionBytes, 'v');
    std::string longestChinese;
    // Grows two bytes at a time and is expected to end exactly at the limit. In the refused list,
    // substr(2) drops one character and three added bytes put the text one byte over.
    while (longestChinese.size() < kMaxVersionBytes) {
        longestChinese += gbk("版");
    }
    // Leading, trailing and full-width spaces are accepted, unlike the tab, line ends and escape
    // below.
    for (const std::string& taken : {std::string("4"), gbk("2024-06 第3版"), std::string(" v 1 "), gbk("版本　二"),
                                     longestAscii, longestChinese, std::string("\x81\x40\xfe\xfe", 4)}) {
        EXPECT_TRUE(IsPublishableVersion(taken)) << hex(taken);
    }
    for (const std::string& refused :
         {std::string(), longestAscii + "v", longestChinese.substr(2) + "vvv", std::string("4\r\n"),
          std::string("4\r\n5"), std::string("\t4"), std::string("4\0", 2), std::string("\x1b[31m4"),
          std::string("4\x7f"), std::string("4\x80"), std::string("4\xff"),
          std::string("4\xb0"),       // a lead byte without its trail byte
          std::string("\xb0\x7f"),    // 7F is no trail byte
          std::string("\xb0\x0a")}) { // nor is a line end
        EXPECT_FALSE(IsPublishableVersion(refused)) << hex(refused);
    }
}

} // namespace
} // namespace qingtan
