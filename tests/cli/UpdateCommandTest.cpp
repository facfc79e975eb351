/*
 * Runs RunUpdateCommand against a loopback HTTPS server that serves a version file and a
 * Base64-encoded GBK library, then checks the exit status, the text on each stream, the files
 * written and the requests the server saw. The fixture's run helper hands the command a directory
 * callback that counts its calls and returns the fixture's FilesDirectory. That lets a test tell
 * whether --dir bypassed the callback, and lets it swap in a directory whose preparation failed.
 */
#include "UpdateCommand.h"

#include "Base64.h"
#include "LoopbackServers.h"
#include "TempDir.h"
#include "TestText.h"
#include "UpdateTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace qingtan {
namespace {

using test::gbk;
using test::utf8;

class UpdateCommandTest : public testing::Test {
protected:
    UpdateCommandTest() {
        // The server offers version 4, so a directory with no local version gets a full refresh to
        // it, as the first run of the exit-status test expects.
        server.setResponse("/douyin_ver.txt", 200, "4");
        server.setResponse("/douyin_ck.txt", 200,
                           Base64Encode(gbk("<不文明用语>|SB|<\r\n<疑似欺骗>|祖传|<\r\n<刺激消费>|秒杀|<\r\n"
                                            "<歧视用语>|瞎子|<\r\n<通用>|最|第一|<\r\n<化妆品>|特效|<\r\n"
                                            "<普通商品>|神器|<\r\n")));
    }

    int run(const std::vector<std::string>& args) {
        std::ostringstream outStream;
        std::ostringstream errStream;
        // The callback counts each call and returns files as it stands when called, so reassigning
        // files between runs takes effect on the next run.
        const int status = RunUpdateCommand(args, outStream, errStream, [this] {
            ++directoryAsked;
            return files;
        });
        // Both outputs are replaced on every run, so each expectation sees only the latest run's
        // text.
        out = outStream.str();
        err = errStream.str();
        return status;
    }

    // Points the command at the loopback server and passes the test CA as --ca-file.
    std::vector<std::string> fromTheServer() const {
        return {"--server", server.baseUrl(), "--ca-file", test::TestCertificates::trustedCa()};
    }

    test::TempDir dir;
    FilesDirectory files{dir.path(), {}, {}}; // what the directory seam gives
    int directoryAsked = 0;
    test::TestHttpsServer server;
    std::string out;
    std::string err;
};

// The exit status comes from what the update did: only a failure is 1.
TEST_F(UpdateCommandTest, exitStatusFollowsTheOutcomeAndTheStatusTextIsPrinted) {
    EXPECT_EQ(run(fromTheServer()), 0);
    EXPECT_EQ(out, utf8(FullRefreshText("4")) + "\n");

    // The directory already holds version 4 from the run above, so the same server version is
    // reported as up to date.
    EXPECT_EQ(run(fromTheServer()), 0);
    EXPECT_EQ(out, utf8(UpToDateText()) + "\n");

    // A newer version whose library cannot be fetched makes the update fail: status 1, the failure
    // text on out, and nothing on err.
    server.setResponse("/douyin_ver.txt", 200, "5");
    server.removeResponse("/douyin_ck.txt");
    EXPECT_EQ(run(fromTheServer()), 1);
    EXPECT_EQ(out, utf8(UpdateFailedText()) + "\n");
    EXPECT_EQ(err, "");
}

TEST_F(UpdateCommandTest, helpPrintsTheUsageAndUpdatesNothing) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(out.rfind("Usage: qingtan-update [--dir DIR] [--server URL] [--ca-file FILE]\n", 0), 0u) << out;
    EXPECT_NE(out.find("Exit status: 0 when the library is up to date, 1 when the update failed"), std::string::npos);
    EXPECT_EQ(run({"-h"}), 0);
    EXPECT_EQ(run({"--help", "--bogus"}), 0) << "what follows the help option is not read";
    EXPECT_TRUE(server.requests().empty());
}

// --dir overrides the directory seam, which is then not asked; a data folder that cannot be made is said, and no
// request is made.
TEST_F(UpdateCommandTest, filesGoToDirOrElseToTheFilesDirectory) {
    std::vector<std::string> args = fromTheServer();
    args.insert(args.end(), {"--dir", (dir / "given").string()});
    std::filesystem::create_directory(dir / "given");
    EXPECT_EQ(run(args), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "given" / "douyin_ver.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "douyin_ver.txt"));
    // --dir was given, so the directory callback was never called.
    EXPECT_EQ(directoryAsked, 0);

    EXPECT_EQ(run(fromTheServer()), 0);
    EXPECT_EQ(dir.read("douyin_ver.txt"), "4");
    EXPECT_EQ(directoryAsked, 1);

    const std::size_t requestsBefore = server.requests().size();
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    // A FilesDirectory carrying an error must stop the command with status 2 before any request,
    // and err must name the folder and the error's message.
    files = FilesDirectory{dir / "data", dir / "data", denied};
    EXPECT_EQ(run(fromTheServer()), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "qingtan-update: the data folder " + (dir / "data").string() + " cannot be prepared (" +
                       (dir / "data").string() + ": " + denied.message() + ")\n");
    EXPECT_EQ(server.requests().size(), requestsBefore);
}

// A value is taken as it is, even when it looks like an option: here a server address that cannot be reached.
TEST_F(UpdateCommandTest, valueThatLooksLikeAnOptionIsTheValue) {
    // Here --help is taken as the --server value, so no help is printed and the update fails at
    // that address with status 1.
    EXPECT_EQ(run({"--dir", dir.path().string(), "--server", "--help"}), 1);
    EXPECT_EQ(out, utf8(UpdateFailedText()) + "\n");
}

} // namespace
} // namespace qingtan
