// The three tools refuse bad arguments alike: exit status 2, the error named on the first line of standard error,
// the usage text after it, nothing on standard output.
#include "CheckCommand.h"
#include "NamedCase.h"
#include "PublishCommand.h"
#include "UpdateCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>

namespace qingtan {
namespace {

using test::operator<<;

enum class Tool { Check, Publish, Update };

// Gives the prefix of every expected line on out and err. The final return is reached only for a
// value outside the three enumerators.
std::string nameOf(Tool tool) {
    switch (tool) {
    case Tool::Check:
        return "qingtan-check";
    case Tool::Publish:
        return "qingtan-publish";
    case Tool::Update:
        return "qingtan-update";
    }
    return {};
}

// The arguments are answered or refused before any library, file or server is looked at.
int run(Tool tool, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Given to check and update as the source of the files directory. Calling it records a
    // failure, so a test that reaches the files fails, yet the call still returns a path under the
    // temporary directory.
    const FilesDirectoryFn notToBeAsked = [] {
        ADD_FAILURE() << "the directory of the files was asked for";
        return FilesDirectory{std::filesystem::temp_directory_path() / "qingtan-no-such-directory", {}, {}};
    };
    // The check command reads titles from a stream; this one is empty, so no title can come from
    // it.
    std::istringstream in;
    switch (tool) {
    case Tool::Check:
        return RunCheckCommand(args, in, out, err, notToBeAsked);
    case Tool::Publish:
        return RunPublishCommand(args, out, err);
    case Tool::Update:
        return RunUpdateCommand(args, out, err, notToBeAsked);
    }
    return -1;
}

// Every tool answers --version with the project's version; publish's --version otherwise takes the publication's.
TEST(ToolVersion, eachToolAnswersWithTheProjectVersion) {
    // The cases with --json before --version, a title after it, or --bogus after it show that
    // --version is answered whatever surrounds it.
    const struct {
        Tool tool;
        std::vector<std::string> args;
    } cases[] = {{Tool::Check, {"--version"}},
                 {Tool::Check, {"--json", "--version", "标题"}},
                 {Tool::Publish, {"--version"}},
                 {Tool::Update, {"--version"}},
                 {Tool::Update, {"--version", "--bogus"}}};
    // Each case gets fresh streams, so out and err hold only its own output.
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run(c.tool, c.args, out, err), 0) << nameOf(c.tool);
        EXPECT_EQ(out.str(), nameOf(c.tool) + " " + QINGTAN_PROJECT_VERSION + "\n");
        EXPECT_EQ(err.str(), "");
    }
}

// name becomes the case name through test::CaseName. With usageFollows false, err must hold the
// error line and nothing more.
struct BadArguments {
    const char* name;
    Tool tool;
    std::vector<std::string> args;
    std::string error; // the first line of standard error after "<tool>: "
    bool usageFollows = true;
};

class ToolArgumentErrors : public testing::TestWithParam<BadArguments> {};

TEST_P(ToolArgumentErrors, exitTwoWithTheErrorAndTheUsage) {
    const BadArguments& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run(c.tool, c.args, out, err), 2);
    const std::string errorLine = nameOf(c.tool) + ": " + c.error + "\n";
    // rfind at position 0 is a prefix test: the error line, a blank line, then "Usage: " and the
    // tool's name.
    if (c.usageFollows) {
        EXPECT_EQ(err.str().rfind(errorLine + "\nUsage: " + nameOf(c.tool) + " ", 0), 0u) << err.str();
    } else {
        EXPECT_EQ(err.str(), errorLine);
    }
    EXPECT_EQ(out.str(), "");
}

// After a missing value, publish prints the error without the usage. publish and update report an
// unknown argument even when --help or a missing value comes later. check reads every argument
// before --help, so errors after --help still end the run with status 2.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ToolArgumentErrors,
    testing::Values(
        BadArguments{"checkUnknownOption", Tool::Check, {"x", "--frobnicate", "y"}, "unknown option: --frobnicate"},
        BadArguments{"checkUnknownShortOption", Tool::Check, {"-x"}, "unknown option: -x"},
        BadArguments{"checkMissingValue", Tool::Check, {"--category", "通用", "--titles"}, "--titles needs a value"},
        BadArguments{"checkOwnWordsMissingValue", Tool::Check, {"x", "--own-words"}, "--own-words needs a value"},
        BadArguments{"checkUnknownCategory", Tool::Check, {"--category", "通用 ", "x"}, "unknown category: 通用 "},
        // A value is taken as it is, even when it looks like an option.
        BadArguments{"checkOptionAsCategory", Tool::Check, {"--category", "--json", "x"}, "unknown category: --json"},
        // qingtan-check reads all its arguments before it looks at --help.
        BadArguments{"checkErrorAfterHelp", Tool::Check, {"--help", "--frobnicate"}, "unknown option: --frobnicate"},
        BadArguments{"checkCategoryAfterHelp", Tool::Check, {"--help", "--category", "无"}, "unknown category: 无"},
        BadArguments{"publishMissingOptions",
                     Tool::Publish,
                     {"--library", "x"},
                     "--library, --version and --out are all needed"},
        BadArguments{
            "publishUnknownOption", Tool::Publish, {"--library", "x", "--bogus", "y"}, "unknown argument: --bogus"},
        BadArguments{"publishPositional", Tool::Publish, {"stray"}, "unknown argument: stray"},
        BadArguments{"publishMissingValue", Tool::Publish, {"--version", "1", "--out"}, "--out needs a value", false},
        BadArguments{
            "publishVersionNotAlone", Tool::Publish, {"--out", "d", "--version"}, "--version needs a value", false},
        BadArguments{"publishUnknownBeforeHelp", Tool::Publish, {"--bogus", "--help"}, "unknown argument: --bogus"},
        BadArguments{
            "publishUnknownBeforeMissingValue", Tool::Publish, {"--bogus", "--out"}, "unknown argument: --bogus"},
        BadArguments{"updateUnknownOption", Tool::Update, {"--bogus", "x"}, "unknown argument: --bogus"},
        BadArguments{
            "updatePositional", Tool::Update, {"--dir", "d", "stray", "--server", "s"}, "unknown argument: stray"},
        BadArguments{"updateMissingValue", Tool::Update, {"--dir", "d", "--server"}, "--server needs a value"},
        BadArguments{"updateOptionEnd", Tool::Update, {"--", "--dir", "d"}, "unknown argument: --"},
        BadArguments{"updateUnknownBeforeHelp", Tool::Update, {"--bogus", "--help"}, "unknown argument: --bogus"}),
    test::CaseName());

} // namespace
} // namespace qingtan
