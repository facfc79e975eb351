/*
 * Runs RunPublishCommand in a fixture that writes the library, exceptions and rules files into a
 * temporary directory, points --out at a site directory inside it, and captures standard output
 * and error for the assertions. Successful runs are checked by Base64-decoding the site files back
 * to the bytes that went in, and by reading the version file as it is. Refused runs are checked by
 * the exit status, a phrase of the error text and a site left unchanged. writeEarlierSite and
 * expectEarlierSite surround the refusal tests, so a partial write would show as a changed or
 * missing old file.
 */
#include "PublishCommand.h"

#include "Base64.h"
#include "CommandOutput.h"
#include "LibraryFiles.h"
#include "NamedCase.h"
#include "TempDir.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace qingtan {
namespace {

using test::operator<<;

using test::gbk;

// Seven lines, one per category. The 通用 line holds two words so that a test can repeat one of
// them. joined passes them through gbk, while the utf8 refusal uses them as they stand in the
// source.
const std::string kLines[] = {"<不文明用语>|SB|<", "<疑似欺骗>|祖传|<", "<刺激消费>|秒杀|<", "<歧视用语>|瞎子|<",
                              "<通用>|最|第一|<",  "<化妆品>|特效|<",   "<普通商品>|神器|<"};

// Adds end after every line, the last included, then converts the whole text with gbk once. The
// lines are taken by value so that callers can pass an edited copy.
std::string joined(std::vector<std::string> lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return gbk(text);
}

// Returns a fresh vector on each call, so a test can replace one line without touching kLines.
std::vector<std::string> sevenLines() {
    return {std::begin(kLines), std::end(kLines)};
}

// Inheriting test::CommandOutput gives the tests its capture helper and the out and err strings of
// the last run.
class PublishCommandTest : public testing::Test, protected test::CommandOutput {
protected:
    // Each call overwrites library.txt and runs the command again, so out and err hold only the
    // latest run. The arguments in more go after --out unchanged, and the command's exit status is
    // returned.
    int publish(const std::string& libraryBytes, const std::string& version = "2024-06 第3版",
                const std::vector<std::string>& more = {}) {
        dir.write("library.txt", libraryBytes);
        std::vector<std::string> args{"--library", (dir / "library.txt").string(), "--version", version,
                                      "--out",     (dir / "site").string()};
        args.insert(args.end(), more.begin(), more.end());
        // args is captured by reference and lives until capture returns.
        return capture([&](std::ostream& o, std::ostream& e) { return RunPublishCommand(args, o, e); });
    }

    // Publishes the seven lines with these bytes as the exceptions file.
    int publishWithExceptions(const std::string& exceptionsBytes, const std::string& version = "v2") {
        dir.write("allow.txt", exceptionsBytes);
        return publish(joined(sevenLines()), version, {"--exceptions", (dir / "allow.txt").string()});
    }

    // Publishes the seven lines with these bytes as the rules file.
    int publishWithClaims(const std::string& claimsBytes, const std::vector<std::string>& more = {}) {
        dir.write("claims.txt", claimsBytes);
        // --claims comes before the caller's extra arguments, so a test can add --exceptions after
        // it.
        std::vector<std::string> args{"--claims", (dir / "claims.txt").string()};
        args.insert(args.end(), more.begin(), more.end());
        return publish(joined(sevenLines()), "v2", args);
    }

    // What an earlier publication left in the site.
    void writeEarlierSite() {
        // Creates the site first so that the four marker files can be placed under it. Tests then
        // compare them with expectEarlierSite, or check whether they were removed or replaced.
        std::filesystem::create_directories(dir / "site");
        dir.write("site/douyin_ck.txt", "old library");
        dir.write("site/douyin_allow.txt", "old exceptions");
        dir.write("site/douyin_claims.txt", "old rules");
        dir.write("site/douyin_ver.txt", "v1");
    }

    // Fails for each of the four files that differs from what writeEarlierSite left, which covers
    // a file that was removed or overwritten.
    void expectEarlierSite() {
        EXPECT_EQ(dir.read("site/douyin_ck.txt"), "old library");
        EXPECT_EQ(dir.read("site/douyin_allow.txt"), "old exceptions");
        EXPECT_EQ(dir.read("site/douyin_claims.txt"), "old rules");
        EXPECT_EQ(dir.read("site/douyin_ver.txt"), "v1");
    }

    test::TempDir dir;
};

TEST_F(PublishCommandTest, writesBase64LinesOf76AndTheGbkVersionWithoutLineEnd) {
    std::vector<std::string> lines = sevenLines();
    // 300 bytes of w make the Base64 text several lines long, so the loop below sees full lines
    // and a shorter last one.
    lines[4] = "<通用>|" + std::string(300, 'w') + "|<"; // long enough for several payload lines
    const std::string library = joined(lines);

    ASSERT_EQ(publish(library), kPublishDone) << err;

    const std::string payload = dir.read("site/douyin_ck.txt");
    EXPECT_EQ(Base64Decode(payload), library);
    // Walks the payload line by line. Every line must end in CR LF and none may exceed 76
    // characters. Only the last line may be shorter, because end + 2 reaches payload.size() only
    // there.
    for (std::size_t at = 0; at < payload.size();) {
        const std::size_t end = payload.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every payload line ends in CR LF";
        EXPECT_LE(end - at, 76u);
        if (end + 2 < payload.size()) {
            EXPECT_EQ(end - at, 76u);
        }
        at = end + 2;
    }
    // The version file holds the GBK bytes of the text with no line end after them, so it equals
    // gbk of the bare version.
    EXPECT_EQ(dir.read("site/douyin_ver.txt"), gbk("2024-06 第3版"));
    EXPECT_NE(out.find("Published version 2024-06 第3版"), std::string::npos) << out;
    EXPECT_EQ(err, "") << "no duplicate, no warning";
}

// Every copy of a word is reported when it is found: the publisher names each duplicate, and publishes all the same.
TEST_F(PublishCommandTest, duplicatesAreNamedAndPublished) {
    std::vector<std::string> lines = sevenLines();
    // 最 three times and 特效 twice produce the two warnings below, in the order of their lines.
    lines[4] = "<通用>|最|第一|最|最|<";
    lines[5] = "<化妆品>|特效|特效|<";
    const std::string library = joined(lines);

    ASSERT_EQ(publish(library), kPublishDone) << err;

    EXPECT_EQ(err,
              "qingtan-publish: warning: 通用 lists 最 3 times; every copy is reported where the word is found\n"
              "qingtan-publish: warning: 化妆品 lists 特效 2 times; every copy is reported where the word is found\n");
    // Duplicates are kept: the published payload decodes to the library exactly as it was given.
    EXPECT_EQ(Base64Decode(dir.read("site/douyin_ck.txt")), library);
    EXPECT_NE(out.find("Published version"), std::string::npos) << out;
}

// name becomes the test case's name through test::CaseName. reason is a fragment searched for in
// err, not the whole message.
struct Refusal {
    const char* name;
    std::string library;
    std::string reason;
};

class PublishRefusals : public PublishCommandTest, public testing::WithParamInterface<Refusal> {};

// A refused library must leave no site directory at all, not even an empty one.
TEST_P(PublishRefusals, nameTheFaultAndWriteNothing) {
    EXPECT_EQ(publish(GetParam().library), kPublishRefused);
    EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
    EXPECT_NE(err.find("Nothing was written."), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "site"));
}

std::vector<std::string> with(std::size_t index, const std::string& line) {
    std::vector<std::string> lines = sevenLines();
    lines[index] = line;
    return lines;
}

// In nulByte the NUL goes in at index 3, which the message counts as byte 4.
INSTANTIATE_TEST_SUITE_P(
    Libraries, PublishRefusals,
    testing::Values(
        Refusal{"lfLineEnds", joined(sevenLines(), "\n"),
                "holds 1 non-empty lines ending in CR LF; a library needs exactly 7, one per category (lines ending "
                "in LF alone"},
        Refusal{"eightLines", joined(sevenLines()) + "extra\r\n", "holds 8 non-empty lines"},
        Refusal{"empty", "", "holds 0 non-empty lines"},
        // Empty lines count in the numbering, as an editor shows them.
        Refusal{"unknownCategory", gbk("\r\n") + joined(with(2, "<未知>|词|<")),
                "line 4 names \"未知\", which is not one of"},
        Refusal{"nameWithBlank", joined(with(4, "<通用 >|最|<")), "line 5 names \"通用 \", which is not one of"},
        Refusal{"noName", joined(with(1, "疑似欺骗|祖传|")), "line 2 names no category"},
        Refusal{"categoryTwice", joined(with(5, "<通用>|又|<")), "line 6 names 通用 again (line 5 already does)"},
        Refusal{"noClosingMarker", joined(with(3, "<歧视用语>|瞎子|")), "line 4 has no closing |<"},
        Refusal{"utf8",
                [] {
                    // Builds the same seven lines with CR LF but without gbk, so the bytes stay
                    // UTF-8 and only the encoding is wrong.
                    std::string text;
                    for (const std::string& line : kLines) {
                        text += line + "\r\n";
                    }
                    return text;
                }(),
                "the file is UTF-8"},
        Refusal{"nulByte", joined(sevenLines()).insert(3, 1, '\0'), "byte 4 is a NUL byte"}),
    test::CaseName());

TEST_F(PublishCommandTest, exceptionsArePublishedAsBase64UnderTheSameVersion) {
    // The out message names the size of the exceptions file as given, before Base64, which is why
    // exceptions.size() is searched for.
    const std::string exceptions = gbk("<例外词>|最近|第一次|<\r\n");

    ASSERT_EQ(publishWithExceptions(exceptions), kPublishDone) << err;

    EXPECT_EQ(Base64Decode(dir.read("site/douyin_allow.txt")), exceptions);
    EXPECT_EQ(Base64Decode(dir.read("site/douyin_ck.txt")), joined(sevenLines()));
    EXPECT_EQ(dir.read("site/douyin_ver.txt"), "v2");
    EXPECT_NE(out.find("douyin_allow.txt (" + std::to_string(exceptions.size()) + " bytes as"), std::string::npos)
        << out;
}

TEST_F(PublishCommandTest, rulesArePublishedAsBase64UnderTheSameVersionBesideTheExceptions) {
    // The first line defines the list {病症} before the 普通商品 rule uses it. A rules test below
    // refuses the same rule when no earlier line defines the list.
    const std::string claims = gbk("<{病症}>|咳嗽|失眠|<\r\n<普通商品>|治病|治/告别|0|{病症}|<\r\n");
    const std::string exceptions = gbk("<例外词>|最近|<\r\n");
    // publishWithClaims only passes the path on, so the exceptions file is written here.
    dir.write("allow.txt", exceptions);

    ASSERT_EQ(publishWithClaims(claims, {"--exceptions", (dir / "allow.txt").string()}), kPublishDone) << err;

    EXPECT_EQ(Base64Decode(dir.read("site/douyin_claims.txt")), claims);
    EXPECT_EQ(Base64Decode(dir.read("site/douyin_allow.txt")), exceptions);
    EXPECT_EQ(Base64Decode(dir.read("site/douyin_ck.txt")), joined(sevenLines()));
    EXPECT_EQ(dir.read("site/douyin_ver.txt"), "v2");
    EXPECT_NE(out.find("douyin_claims.txt (" + std::to_string(claims.size()) + " bytes as"), std::string::npos) << out;
    EXPECT_NE(out.find("douyin_allow.txt (" + std::to_string(exceptions.size()) + " bytes as"), std::string::npos)
        << out;
}

// The server would otherwise serve the earlier exceptions or rules as the new version's; each goes on its own.
TEST_F(PublishCommandTest, publishingWithoutExceptionsOrRulesRemovesThoseOfAnEarlierPublication) {
    writeEarlierSite();

    // Published with neither option, both old files must go, and out names each missing file.
    ASSERT_EQ(publish(joined(sevenLines()), "v2"), kPublishDone) << err;

    EXPECT_FALSE(std::filesystem::exists(dir / "site" / "douyin_allow.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "site" / "douyin_claims.txt"));
    EXPECT_EQ(dir.read("site/douyin_ver.txt"), "v2");
    EXPECT_NE(out.find("no douyin_allow.txt"), std::string::npos) << out;
    EXPECT_NE(out.find("no douyin_claims.txt"), std::string::npos) << out;

    // Second round: with exceptions but no rules, only the rules file is removed and the
    // exceptions file is replaced.
    writeEarlierSite();
    ASSERT_EQ(publishWithExceptions(gbk("<例外词>|最近|<\r\n")), kPublishDone) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "site" / "douyin_claims.txt"));
    EXPECT_NE(dir.read("site/douyin_allow.txt"), "old exceptions");
}

// A refused rules file publishes nothing: not the exceptions, the library or the version.
TEST_F(PublishCommandTest, rulesTheProgramCannotLoadAreRefusedBeforeAnythingIsWritten) {
    // The first case skips gbk so its bytes stay UTF-8. The empty file and the file with only a
    // list definition both count as holding no rule.
    const std::pair<const char*, std::string> refusals[] = {
        {"the file is UTF-8", "<通用>|包过|包过|<\r\n"},
        {"line 2 names the list \"{病症}\", which no line above it defines",
         gbk("<通用>|包过|包过|<\r\n<普通商品>|治病|治|0|{病症}|<\r\n")},
        {"line 1 has \"9x\" where a bound", gbk("<通用>|包过|包|9x|过|<\r\n")},
        // Withdrawing is done by publishing no file; an empty one would read as an error page's empty answer.
        {"the file holds no rule", gbk("<{病症}>|咳嗽|<\r\n")},
        {"the file holds no rule", ""},
        {"is a NUL byte", gbk("<通用>|包过|包过|<").insert(2, 1, '\0')},
    };
    // The site and allow.txt are set up once. After every refusal the four old files must still be
    // as they were, so an earlier refused run cannot hide a later write.
    writeEarlierSite();
    dir.write("allow.txt", gbk("<例外词>|最近|<\r\n"));
    for (const auto& [reason, bytes] : refusals) {
        EXPECT_EQ(publishWithClaims(bytes, {"--exceptions", (dir / "allow.txt").string()}), kPublishRefused) << reason;
        EXPECT_NE(err.find(reason), std::string::npos) << err;
        EXPECT_NE(err.find("is not a rules file the program can load"), std::string::npos) << err;
        EXPECT_NE(err.find("Nothing was written."), std::string::npos) << err;
        expectEarlierSite();
    }
    // A rules path that does not exist fails when it is read, with its own message rather than a
    // parse fault.
    EXPECT_EQ(publish(joined(sevenLines()), "v2", {"--claims", (dir / "missing.txt").string()}), kPublishRefused);
    EXPECT_NE(err.find("cannot read the rules"), std::string::npos) << err;
    expectEarlierSite();
}

// A refused exceptions file publishes nothing: not the library, not the version, and the earlier site stays whole.
TEST_F(PublishCommandTest, exceptionsTheProgramCannotLoadAreRefusedBeforeAnythingIsWritten) {
    // The first case skips gbk. The others break the single 例外词 line: a second line, no line,
    // another category name, a missing |<, or a NUL at index 2, reported as byte 3.
    const std::pair<const char*, std::string> refusals[] = {
        {"the file is UTF-8", "<例外词>|最近|<\r\n"},
        {"the file holds 2 non-empty lines", gbk("<例外词>|最近|<\r\n<例外词>|第一次|<\r\n")},
        {"the file holds 0 non-empty lines", ""},
        {"line 1 names \"通用\", not 例外词", gbk("<通用>|最近|<\r\n")},
        {"line 1 must end with |<", gbk("<例外词>|最近|\r\n")},
        {"byte 3 is a NUL byte", gbk("<例外词>|最近|<").insert(2, 1, '\0')},
    };
    writeEarlierSite();
    for (const auto& [reason, bytes] : refusals) {
        EXPECT_EQ(publishWithExceptions(bytes), kPublishRefused) << reason;
        EXPECT_NE(err.find(reason), std::string::npos) << err;
        EXPECT_NE(err.find("Nothing was written."), std::string::npos) << err;
        expectEarlierSite();
    }
    // A missing exceptions file is refused as unreadable, and the old site still stays whole.
    EXPECT_EQ(publish(joined(sevenLines()), "v2", {"--exceptions", (dir / "missing.txt").string()}), kPublishRefused);
    EXPECT_NE(err.find("cannot read the exceptions"), std::string::npos) << err;
    expectEarlierSite();
}

// The exceptions and the rules are written first; when either cannot be, neither the library nor the version is.
TEST_F(PublishCommandTest, exceptionsOrRulesThatCannotBeWrittenOrWithdrawnStopThePublication) {
    // A directory with a child inside it sits at the path of douyin_allow.txt or
    // douyin_claims.txt. With withFile true both files are published, so writing the blocked one
    // fails. With withFile false neither is published, so withdrawing the old one fails. In both
    // cases the library and the version must not appear.
    for (const char* blocked : {"douyin_allow.txt", "douyin_claims.txt"}) {
        for (const bool withFile : {true, false}) {
            // Recreated on each pass in case the run disturbed it; the site is cleared only after
            // both passes for a blocked name.
            std::filesystem::create_directories(dir / "site" / blocked / "blocked");
            dir.write("allow.txt", gbk("<例外词>|最近|<"));
            const int status =
                withFile ? publishWithClaims(gbk("<通用>|包过|包过|<"), {"--exceptions", (dir / "allow.txt").string()})
                         : publish(joined(sevenLines()));

            EXPECT_EQ(status, kPublishRefused) << blocked;
            EXPECT_NE(err.find(std::string("cannot ")), std::string::npos) << err;
            EXPECT_NE(err.find(blocked), std::string::npos) << err;
            EXPECT_FALSE(std::filesystem::exists(dir / "site" / "douyin_ck.txt"));
            EXPECT_FALSE(std::filesystem::exists(dir / "site" / "douyin_ver.txt"));
        }
        // Clears the site so the next blocked name does not meet the previous block.
        std::filesystem::remove_all(dir / "site");
    }
}

// When the library cannot be written, no version may announce it.
TEST_F(PublishCommandTest, failedLibraryWriteWritesNoVersion) {
    // A directory at the library's path makes its write fail while the version is still unwritten.
    std::filesystem::create_directories(dir / "site" / "douyin_ck.txt" / "blocked");

    EXPECT_EQ(publish(joined(sevenLines())), kPublishRefused);

    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "site" / "douyin_ver.txt"));
}

TEST_F(PublishCommandTest, badArgumentsExitTwo) {
    std::ostringstream outStream;
    std::ostringstream errStream;
    // Called directly, with no files written: the first call lacks --version and --out, and the
    // second has an unknown option.
    EXPECT_EQ(RunPublishCommand({"--library", "x"}, outStream, errStream), kPublishUsage);
    EXPECT_EQ(RunPublishCommand({"--bogus"}, outStream, errStream), kPublishUsage);
    // An empty version, and one holding a character GBK lacks, are usage errors found before any
    // site is made.
    EXPECT_EQ(publish(joined(sevenLines()), ""), kPublishUsage);
    EXPECT_EQ(publish(joined(sevenLines()), "版本😀"), kPublishUsage); // GBK cannot hold it
    EXPECT_FALSE(std::filesystem::exists(dir / "site"));
}

// A version the program would refuse to take must not be published: every program would fail to update from it.
TEST_F(PublishCommandTest, versionsTheProgramRefusesAreNotPublished) {
    // Each version here is one the checker would refuse: one byte over kMaxVersionBytes, CR LF, a
    // lone LF, a tab, or an escape sequence.
    for (const std::string& version : {std::string(kMaxVersionBytes + 1, 'v'), std::string("v1\r\nv2"),
                                       std::string("v1\n"), std::string("v\t1"), std::string("\x1b[31mv1")}) {
        EXPECT_EQ(publish(joined(sevenLines()), version), kPublishUsage) << version;
        EXPECT_NE(err.find("the version must be"), std::string::npos) << err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "site"));
    // The longest one it takes, counted in GBK bytes: 32 Chinese characters.
    std::string longest;
    // Each 版 takes two bytes in GBK, so kMaxVersionBytes / 2 of them fill the limit exactly.
    for (std::size_t i = 0; i < kMaxVersionBytes / 2; ++i) {
        longest += "版";
    }
    EXPECT_EQ(publish(joined(sevenLines()), longest), kPublishDone) << err;
}

// The help option ends the arguments: what follows it is not read.
TEST_F(PublishCommandTest, helpPrintsTheUsage) {
    // Whatever comes before or after the help option, the run exits with kPublishDone and err
    // stays empty. rfind at position 0 checks that out starts with the usage line.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--library", "x", "-h"}, {"--help", "--bogus"}}) {
        std::ostringstream outStream;
        std::ostringstream errStream;
        EXPECT_EQ(RunPublishCommand(args, outStream, errStream), kPublishDone);
        EXPECT_EQ(
            outStream.str().rfind(
                "Usage: qingtan-publish --library FILE --version TEXT --out DIR [--exceptions FILE] [--claims FILE]\n",
                0),
            0u);
        EXPECT_EQ(errStream.str(), "");
    }
}

} // namespace
} // namespace qingtan
