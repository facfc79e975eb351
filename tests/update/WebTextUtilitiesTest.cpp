/*
 * Table-driven tests fix the behaviour of the text helpers behind web requests: URL splitting into
 * host, port and path, header-name capitalisation, double-byte-aware trimming, search and case
 * folding, splitting, integer parsing and cookie-list merging. URL and merge rows are plain
 * structs fed through one parameterised test each. The PrintTo overloads let a failing row be
 * shown by its input rather than as raw bytes.
 */
#include "WebTextUtilities.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qingtan {
namespace {

// One row: the input URL and the four results expected from it; port is 0 when the text after the
// colon is not a number, and otherwise defaults by scheme, 443 for https and 80 when there is no
// scheme.
struct UrlCase {
    std::string url;
    std::string host;
    std::string hostWithPort;
    int port;
    std::string path;
};

// Found by gtest through argument-dependent lookup, so failure messages name the row by its URL
// alone.
void PrintTo(const UrlCase& c, std::ostream* out) {
    *out << c.url;
}

class UrlParts : public testing::TestWithParam<UrlCase> {};

// Each helper parses the whole URL on its own; the second argument true asks UrlHost to keep the
// port text as written, even a non-numeric one.
TEST_P(UrlParts, splitIntoHostPortAndPath) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(UrlHost(c.url), c.host);
    EXPECT_EQ(UrlHost(c.url, true), c.hostWithPort);
    EXPECT_EQ(UrlPort(c.url), c.port);
    EXPECT_EQ(UrlPath(c.url), c.path);
}

INSTANTIATE_TEST_SUITE_P(Urls, UrlParts,
                         testing::Values(UrlCase{"HTTPS://Srv.Test:8443/A/b.txt?x=Y", "srv.test", "srv.test:8443", 8443,
                                                 "/A/b.txt?x=Y"},
                                         UrlCase{"srv.test/x", "srv.test", "srv.test", 80, "/x"},
                                         UrlCase{"https://srv.test", "srv.test", "srv.test", 443, "/"},
                                         UrlCase{"http://srv.test:abc/", "srv.test", "srv.test:abc", 0, "/"},
                                         // User information is not understood: the user name comes out as the host.
                                         UrlCase{"https://u:p@srv.test/", "u", "u:p@srv.test", 0, "/"},
                                         UrlCase{"https://srv.test?a=1", "srv.test?a=1", "srv.test?a=1", 443, "/"},
                                         UrlCase{"http://127.0.0.1:8080/douyin_ver.txt", "127.0.0.1", "127.0.0.1:8080",
                                                 8080, "/douyin_ver.txt"}));

// An IPv6 address stands in brackets, its colons are no port separators: the host is the address without them, with
// the port the brackets are kept, as a URL writes them.
INSTANTIATE_TEST_SUITE_P(
    BracketedIpv6, UrlParts,
    testing::Values(UrlCase{"https://[::1]:8443/douyin_ver.txt", "::1", "[::1]:8443", 8443, "/douyin_ver.txt"},
                    UrlCase{"HTTPS://[2001:DB8::1]/A", "2001:db8::1", "[2001:db8::1]", 443, "/A"},
                    UrlCase{"[::1]", "::1", "[::1]", 80, "/"},
                    UrlCase{"http://[fe80::1%25eth0]:8080", "fe80::1%25eth0", "[fe80::1%25eth0]:8080", 8080, "/"},
                    UrlCase{"https://[::1]:x/", "::1", "[::1]:x", 0, "/"},
                    // Without its closing bracket, or with no address inside, the old rule cuts at the first colon.
                    UrlCase{"https://[::1/x", "[", "[::1", 1, "/x"},
                    UrlCase{"https://[h:e]:8443/x", "[h", "[h:e]:8443", 8443, "/x"}));

// Each input is split at CRLF, lines without a colon are dropped and no trailing CRLF is kept;
// every hyphen-separated word is capitalised, empty words between "--" included.
TEST(CapitalizeHeaderNames, capitalisesNamesWordByWordAndDropsLinesWithoutColon) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"accept:*/*", "Accept:*/*"},
        {"no colon here\r\nnor here", ""},
        {"x-a--b: 1", "X-A--B: 1"},
        {"x-: 1", "X-: 1"},
        {"user-agent: my-agent", "User-Agent: my-agent"},
        {"content-type: text/plain\r\nx-requested-with: abc\r\nbad line\r\n",
         "Content-Type: text/plain\r\nX-Requested-With: abc"},
    };
    // The loop shares one test name, so the input is streamed into the message to tell which case
    // failed.
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(CapitalizeHeaderNames(input), expected) << input;
    }
    EXPECT_EQ(CapitalizeFirst("abc"), "Abc");
    EXPECT_EQ(CapitalizeFirst(""), "");
}

// Lead bytes are read together with their following byte as one character, so a trail byte is
// never taken for an ASCII blank, letter or separator.
TEST(TextHelpers, trimSearchSplitAndCaseFollowDoubleByteCharacters) {
    EXPECT_EQ(TrimBlanks(" a\t "), "a\t");
    EXPECT_EQ(TrimBlanks("\xA1\xA1 a\r\n\xA1\xA1"), "a\r\n");
    // B0 A1 is one character; only the A1 A1 after it is a full-width blank.
    EXPECT_EQ(TrimBlanks("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
    // The second byte 41 of 81 41 looks like "A" but belongs to the character.
    EXPECT_EQ(AsciiLower("\x81\x41"
                         "B"),
              "\x81\x41"
              "b");
    EXPECT_EQ(AsciiUpper("\x81\x61"
                         "b"),
              "\x81\x61"
              "B");
    // Positions are 1-based: "|" is the third byte and is found there, since 7C after lead 81
    // belongs to that character; -1 means not found, as does an empty needle.
    EXPECT_EQ(FindText("\x81\x7C|", "|"), 3);
    // The third argument is the 1-based start, the fourth asks for case-insensitive matching;
    // without it "ACCEPT:" is not found.
    EXPECT_EQ(FindText("Accept: x", "ACCEPT:", 1, true), 1);
    EXPECT_EQ(FindText("Accept: x", "ACCEPT:"), -1);
    EXPECT_EQ(FindText("", ""), -1);
    // An empty item between two separators is kept, but the one after a final separator is not;
    // empty input gives no items at all.
    EXPECT_EQ(SplitKeepingEmpty("a\r\n\r\nb\r\n", "\r\n"), (TextArray{"a", "", "b"}));
    EXPECT_EQ(SplitKeepingEmpty("", "\r\n"), TextArray{});
    // Leading blanks are skipped, one sign is read, and digits stop at the first other character;
    // no digits gives 0.
    EXPECT_EQ(TextToInteger(" -12x"), -12);
    EXPECT_EQ(TextToInteger("+7"), 7);
    EXPECT_EQ(TextToInteger("abc"), 0);
}

TEST(TextHelpers, afterColonAndBefore) {
    // Everything after the first colon and its following blank, later lines included; empty when
    // there is no colon.
    EXPECT_EQ(TextAfterColon("User-Agent: X\r\nAccept: y"), "X\r\nAccept: y");
    EXPECT_EQ(TextAfterColon("no colon"), "");
    // Empty both when the separator is missing and when it starts the text.
    EXPECT_EQ(TextBefore("Set-Cookie: x=1", ": "), "Set-Cookie");
    EXPECT_EQ(TextBefore("HTTP/1.1 200 OK", ": "), "");
    EXPECT_EQ(TextBefore(": x", ": "), "");
}

TEST(CookieLists, namesIndexAndUniqueItems) {
    // The name is trimmed of blanks around it; an item without "=" is its own name.
    EXPECT_EQ(CookieName(" sid =abc"), "sid");
    EXPECT_EQ(CookieName("flag"), "flag");
    EXPECT_TRUE(HasCookieNamed({"a=1", "b=2"}, "b"));
    // Names must match whole: "bb" is not "b".
    EXPECT_FALSE(HasCookieNamed({"a=1", "bb=2"}, "b"));
    EXPECT_EQ(IndexOfText({"x", "y", "y"}, "y"), 2);
    EXPECT_EQ(IndexOfText({"x"}, "z"), -1);
    // Duplicates are dropped and the first occurrences keep their order.
    EXPECT_EQ(UniqueItems("a=1; b=2; a=1", "; "), "a=1; b=2");
    EXPECT_EQ(UniqueItems("", "; "), "");
}

// merged is both the return value and what oldCookies holds afterwards; newAfter is newCookies
// after the call.
struct MergeCase {
    std::string oldCookies;
    std::string newCookies;
    std::string merged;
    std::string newAfter;
};

void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << "\"" << c.oldCookies << "\" + \"" << c.newCookies << "\"";
}

class MergeCookiesTable : public testing::TestWithParam<MergeCase> {};

// MergeCookies takes both strings by reference; received cookies come first, then sent ones whose
// name was not received, and any whose value is "deleted" leave the merge. Example: "a=1; b=2"
// with "b=3; c=deleted" gives "b=3; a=1".
TEST_P(MergeCookiesTable, receivedFirstThenUnsetSentOnesWithoutDeleted) {
    AnsiText oldCookies = GetParam().oldCookies;
    AnsiText newCookies = GetParam().newCookies;
    EXPECT_EQ(MergeCookies(oldCookies, newCookies), GetParam().merged);
    EXPECT_EQ(oldCookies, GetParam().merged);
    EXPECT_EQ(newCookies, GetParam().newAfter);
}

// The rows also show trimming and de-duplication: " a=1; a=1 " with "b=2 " gives "b=2; a=1" and
// leaves the received text as "b=2", while "x=1; x=1" merges to "x=1" but stays as it was.
INSTANTIATE_TEST_SUITE_P(Cookies, MergeCookiesTable,
                         testing::Values(MergeCase{"a=1; b=2", "b=3; c=deleted", "b=3; a=1", "b=3; c=deleted"},
                                         MergeCase{"a=1;", "", "a=1", ""}, MergeCase{"", "", "", ""},
                                         MergeCase{"c=5", "c=deleted", "", "c=deleted"},
                                         MergeCase{" a=1; a=1 ", "b=2 ", "b=2; a=1", "b=2"},
                                         MergeCase{"", "x=1; x=1", "x=1", "x=1; x=1"}));

} // namespace
} // namespace qingtan
