#include "LibraryUpdater.h"

#include "Base64.h"
#include "FakeEnvironment.h"
#include "LibraryFiles.h"
#include "LoopbackServers.h"
#include "NamedCase.h"
#include "SupportGroup.h"
#include "TempDir.h"
#include "TestText.h"
#include "UpdateTexts.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace qingtan {
namespace {

using test::operator<<;

using test::gbk;
using test::hex;
using test::TestCertificates;
using test::TestHttpsServer;

struct Status {
    AnsiText text;
    ColorRef colour;
    bool operator==(const Status&) const = default;
};

void PrintTo(const Status& status, std::ostream* out) {
    *out << test::utf8(status.text) << " (" << status.colour << ")";
}

const AnsiText& library() {
    static const AnsiText text =
        gbk("<不文明用语>|SB|<\r\n<疑似欺骗>|祖传|<\r\n<刺激消费>|秒杀|<\r\n<歧视用语>|瞎子|<\r\n"
            "<通用>|最|第一|<\r\n<化妆品>|特效|<\r\n<普通商品>|神器|<\r\n");
    return text;
}

const AnsiText& oldLibrary() {
    static const AnsiText text = gbk("<通用>|旧词|<\r\n");
    return text;
}

const AnsiText& exceptions() {
    static const AnsiText text = gbk("<例外词>|最近|第一次|<\r\n");
    return text;
}

const AnsiText& oldExceptions() {
    static const AnsiText text = gbk("<例外词>|旧例外|<\r\n");
    return text;
}

const AnsiText& claims() {
    static const AnsiText text = gbk("<{病症}>|咳嗽|失眠|<\r\n<普通商品>|治病|治/告别|0|{病症}|<\r\n");
    return text;
}

const AnsiText& oldClaims() {
    static const AnsiText text = gbk("<通用>|包过|包过|<\r\n");
    return text;
}

const AnsiText kGroup(SupportGroupNumber);
const std::vector<std::string> kVersionOnly{"GET /douyin_ver.txt"};
// Whenever the library is fetched the exceptions and the claim rules are asked for too.
const std::vector<std::string> kVersionAndLibrary{"GET /douyin_ver.txt", "GET /douyin_ck.txt", "GET /douyin_allow.txt",
                                                  "GET /douyin_claims.txt"};

class LibraryUpdaterTest : public testing::Test {
protected:
    LibraryUpdaterTest() { serve("4", library()); }

    void serve(const std::string& version, const AnsiText& libraryBytes) {
        server.setResponse("/douyin_ver.txt", 200, version);
        server.setResponse("/douyin_ck.txt", 200, Base64Encode(libraryBytes));
    }

    UpdateContext context(const std::string& baseUrl) {
        UpdateContext updateContext;
        updateContext.directory = dir.path();
        updateContext.server.baseUrl = baseUrl;
        updateContext.server.caFile = TestCertificates::trustedCa();
        updateContext.server.environment = test::FakeEnvironment(); // no proxy, whatever the machine has set
        updateContext.showStatus = [this](const AnsiText& text, ColorRef colour) {
            statuses.push_back({text, colour});
        };
        return updateContext;
    }

    UpdateOutcome run(const AnsiText& source = gbk("在线词库")) {
        return LibraryUpdater(context(server.baseUrl()), source);
    }

    // One run that fetched both files and now holds the served version 4 and library, with `status` in green.
    void expectFullUpdate(const AnsiText& status) {
        EXPECT_EQ(run(), UpdateOutcome::Updated);
        EXPECT_EQ(server.requests(), kVersionAndLibrary);
        EXPECT_EQ(dir.read("douyin_ver.txt"), "4");
        EXPECT_EQ(dir.read("douyin_ck.txt"), library());
        EXPECT_EQ(statuses, (std::vector<Status>{{status, kGreen}}));
    }

    // Version 3 and its library, exceptions and rules, as an earlier update left them.
    void writeOldFiles() {
        dir.write("douyin_ver.txt", "3");
        dir.write("douyin_ck.txt", oldLibrary());
        dir.write("douyin_allow.txt", oldExceptions());
        dir.write("douyin_claims.txt", oldClaims());
    }

    // The update failed in red and left the four files as they were.
    void expectFailureKeepingOldFiles() {
        EXPECT_EQ(statuses, (std::vector<Status>{{UpdateFailedText(), kRed}}));
        EXPECT_EQ(dir.read("douyin_ver.txt"), "3");
        EXPECT_EQ(dir.read("douyin_ck.txt"), oldLibrary());
        EXPECT_EQ(dir.read("douyin_allow.txt"), oldExceptions());
        EXPECT_EQ(dir.read("douyin_claims.txt"), oldClaims());
    }

    std::filesystem::file_time_type stamp(const char* name) { return std::filesystem::last_write_time(dir / name); }

    test::TempDir dir;
    TestHttpsServer server;
    std::vector<Status> statuses;
};

TEST(UpdateTexts, areTheExactGbkBytes) {
    EXPECT_EQ(hex(UpToDateText()), hex("\xd2\xd1\xbc\xd3\xd4\xd8\xb9\xfd\xd4\xda\xcf\xdf\xd7\xd6\xbf\xe2\xc7"
                                       "\xd2\xb0\xe6\xb1\xbe\xb7\xfb\xba\xcf\xa3\xac\xce\xde\xd0\xe8\xb8\xfc"
                                       "\xd0\xc2"));
    EXPECT_EQ(hex(LibraryRestoredText()), hex("\xd2\xd1\xbe\xad\xb8\xfc\xd0\xc2\xd4\xda\xcf\xdf\xb4\xca\xbf\xe2"));
    EXPECT_EQ(hex(VersionChangedText("4")),
              hex("\xd2\xd1\xbe\xad\xb8\xfc\xd0\xc2\xd4\xda\xcf\xdf\xb4\xca\xbf\xe2\xa3\xac\xb5\xb1\xc7\xb0\xb0\xe6"
                  "\xb1\xbe\xce\xaa\xa3\xba"
                  "4"
                  "\xc8\xe7\xb9\xfb\xc4\xe3\xd3\xd0\xc6\xe4\xcb\xfb\xbd\xa8\xd2\xe9\xd2\xb2\xbf\xc9\xd2\xd4\xbc\xd3\x51"
                  "\x51\xc8\xba\xa3\xba" +
                  kGroup + "\xb7\xb4\xc0\xa1\xb8\xf8\xce\xd2\xc3\xc7"));
    EXPECT_EQ(hex(FullRefreshText("4")),
              hex("\xd2\xd1\xbe\xad\xb8\xfc\xd0\xc2\xd4\xda\xcf\xdf\xb4\xca\xbf\xe2\x2c\xb5\xb1\xc7\xb0\xb0\xe6\xb1"
                  "\xbe\x3a"
                  "4"
                  "\x20\xc8\xe7\xb9\xfb\xc4\xe3\xd3\xd0\xc6\xe4\xcb\xfb\xbd\xa8\xd2\xe9\xd2\xb2\xbf\xc9\xd2\xd4\xbc\xd3"
                  "\x51\x51\xc8\xba\x3a" +
                  kGroup + "\x20\xb7\xb4\xc0\xa1\xb8\xf8\xce\xd2\xc3\xc7"));
    EXPECT_EQ(hex(UpdateFailedText()), hex("\xb4\xca\xbf\xe2\xb8\xfc\xd0\xc2\xca\xa7\xb0\xdc\xa3\xac\xbc\xcc"
                                           "\xd0\xf8\xca\xb9\xd3\xc3\xb1\xbe\xb5\xd8\xb4\xca\xbf\xe2"));
    EXPECT_EQ(test::utf8(UpdateFailedViaProxyText("http://127.0.0.1:3128")),
              "词库更新失败，继续使用本地词库（经由代理服务器 http://127.0.0.1:3128）");
    EXPECT_EQ(hex(LocalLibraryKeptText()), hex("\xb5\xb1\xc7\xb0\xca\xb9\xd3\xc3\xb1\xbe\xb5\xd8\xb4\xca\xbf"
                                               "\xe2\xa3\xac\xce\xb4\xd7\xd4\xb6\xaf\xb8\xfc\xd0\xc2"));
}

TEST_F(LibraryUpdaterTest, equalVersionsWithLibraryPresentMakeOneRequestAndWriteNothing) {
    dir.write("douyin_ver.txt", "4");
    dir.write("douyin_ck.txt", library());
    const auto versionStamp = stamp("douyin_ver.txt");
    const auto libraryStamp = stamp("douyin_ck.txt");

    EXPECT_EQ(run(), UpdateOutcome::UpToDate);

    EXPECT_EQ(server.requests(), kVersionOnly);
    EXPECT_EQ(statuses, (std::vector<Status>{{UpToDateText(), kGreen}}));
    EXPECT_EQ(dir.read("douyin_ck.txt"), library());
    EXPECT_EQ(stamp("douyin_ver.txt"), versionStamp);
    EXPECT_EQ(stamp("douyin_ck.txt"), libraryStamp);
}

// A damaged library under the server's version used to be called up to date at every start, and every check then
// found nothing.
TEST_F(LibraryUpdaterTest, equalVersionsOverADamagedLibraryFetchTheLibraryAgain) {
    const std::pair<const char*, AnsiText> damaged[] = {
        {"empty", AnsiText()},
        {"cutShort", library().substr(0, library().size() / 2)},
        {"garbage", AnsiText("\x1f\x8b\x08\x00\xff\x80\r\n", 8)},
        {"nulFirst", AnsiText("\0", 1) + library()},
    };
    for (const auto& [name, stored] : damaged) {
        dir.write("douyin_ver.txt", "4");
        dir.write("douyin_ck.txt", stored);
        const auto versionStamp = stamp("douyin_ver.txt");
        server.clearRequests();
        statuses.clear();

        EXPECT_EQ(run(), UpdateOutcome::Updated) << name;

        EXPECT_EQ(server.requests(), kVersionAndLibrary) << name;
        EXPECT_EQ(statuses, (std::vector<Status>{{LibraryRestoredText(), kGreen}})) << name;
        EXPECT_EQ(dir.read("douyin_ck.txt"), library()) << name;
        EXPECT_EQ(stamp("douyin_ver.txt"), versionStamp) << name;
    }
}

// A library the user saved as UTF-8 loads as a whole library, so it is no reason to download.
TEST_F(LibraryUpdaterTest, equalVersionsOverAWholeUtf8LibraryWriteNothing) {
    const AnsiText utf8Library = test::utf8(library());
    dir.write("douyin_ver.txt", "4");
    dir.write("douyin_ck.txt", utf8Library);

    EXPECT_EQ(run(), UpdateOutcome::UpToDate);

    EXPECT_EQ(server.requests(), kVersionOnly);
    EXPECT_EQ(dir.read("douyin_ck.txt"), utf8Library);
}

TEST_F(LibraryUpdaterTest, equalVersionsWithoutLibraryFetchOnlyTheLibrary) {
    dir.write("douyin_ver.txt", "4");
    const auto versionStamp = stamp("douyin_ver.txt");

    EXPECT_EQ(run(), UpdateOutcome::Updated);

    EXPECT_EQ(server.requests(), kVersionAndLibrary);
    EXPECT_EQ(statuses, (std::vector<Status>{{LibraryRestoredText(), kGreen}}));
    EXPECT_EQ(dir.read("douyin_ck.txt"), library());
    EXPECT_EQ(dir.read("douyin_ver.txt"), "4");
    EXPECT_EQ(stamp("douyin_ver.txt"), versionStamp);
}

TEST_F(LibraryUpdaterTest, newServerVersionRewritesBothFilesWithoutAskingForTheVersionAgain) {
    writeOldFiles();

    expectFullUpdate(VersionChangedText("4"));
}

TEST_F(LibraryUpdaterTest, versionsDifferingOnlyInCaseOrTrailingBlankCountAsDifferent) {
    for (const std::string stored : {"v1", "V1 ", "4 ", "4\r\n"}) {
        serve(stored == "v1" ? "V1" : "4", library());
        dir.write("douyin_ver.txt", stored);
        dir.write("douyin_ck.txt", oldLibrary());
        statuses.clear();

        run();

        EXPECT_EQ(dir.read("douyin_ck.txt"), library()) << stored;
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses[0].colour, kGreen);
    }
}

// The longest version qingtan-publish writes, in GBK characters, is taken and shown unchanged.
TEST_F(LibraryUpdaterTest, versionOfTheLongestPublishableTextIsTaken) {
    const AnsiText version = gbk("2024年6月 第3版 ") + AnsiText(kMaxVersionBytes - gbk("2024年6月 第3版 ").size(), 'v');
    serve(version, library());
    dir.write("douyin_ver.txt", "4");
    dir.write("douyin_ck.txt", oldLibrary());

    EXPECT_EQ(run(), UpdateOutcome::Updated);

    EXPECT_EQ(dir.read("douyin_ver.txt"), version);
    EXPECT_EQ(statuses, (std::vector<Status>{{VersionChangedText(version), kGreen}}));
}

TEST_F(LibraryUpdaterTest, missingVersionFileRunsOneFullRefresh) {
    for (const bool libraryPresent : {true, false}) {
        std::filesystem::remove(dir / "douyin_ver.txt");
        std::filesystem::remove(dir / "douyin_ck.txt");
        if (libraryPresent) {
            dir.write("douyin_ck.txt", oldLibrary());
        }
        server.clearRequests();
        statuses.clear();

        expectFullUpdate(FullRefreshText("4"));
    }
}

// Once per group of the decode, and besides that while each request waits on the server.
TEST_F(LibraryUpdaterTest, decodeLetsTheInterfaceProcessEventsOncePerGroupAndTheWaitsToo) {
    int calls = 0;
    UpdateContext updateContext = context(server.baseUrl());
    updateContext.processEvents = [&calls] { ++calls; };

    LibraryUpdater(updateContext, gbk("在线词库"));

    EXPECT_GT(static_cast<std::size_t>(calls), (library().size() + 2) / 3);
}

TEST_F(LibraryUpdaterTest, localLibrarySourceMakesNoRequestAndTouchesNoFile) {
    writeOldFiles();

    EXPECT_EQ(run(gbk("本地词库")), UpdateOutcome::LocalLibraryKept);

    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(statuses, (std::vector<Status>{{LocalLibraryKeptText(), kGreen}}));
    EXPECT_EQ(dir.read("douyin_ver.txt"), "3");
    EXPECT_EQ(dir.read("douyin_ck.txt"), oldLibrary());
}

TEST_F(LibraryUpdaterTest, anyOtherSourceValueUpdates) {
    run(gbk("别的值"));
    EXPECT_EQ(dir.read("douyin_ck.txt"), library());
}

// The ways through that fetch the library: each brings the exceptions the server publishes with it, or withdraws the
// local ones when it publishes none, and shows the same text as a server of two files.
struct FetchingPath {
    const char* name;
    std::function<void(test::TempDir&)> arrange;
    AnsiText status;
};

const std::vector<FetchingPath>& fetchingPaths() {
    static const std::vector<FetchingPath> paths{
        {"versionChanged",
         [](test::TempDir& d) {
             d.write("douyin_ver.txt", "3");
             d.write("douyin_ck.txt", oldLibrary());
         },
         VersionChangedText("4")},
        {"noVersionFile", [](test::TempDir& d) { d.write("douyin_ck.txt", oldLibrary()); }, FullRefreshText("4")},
        {"libraryRestoredUnderTheSameVersion",
         [](test::TempDir& d) {
             d.write("douyin_ver.txt", "4");
             d.write("douyin_ck.txt", "");
         },
         LibraryRestoredText()},
    };
    return paths;
}

// Each of the two files beside the library, published or withdrawn (404) independently of the other.
TEST_F(LibraryUpdaterTest, everyLibraryFetchBringsTheServersExceptionsAndRulesOrWithdrawsTheLocalOnes) {
    struct Beside {
        const char* file;
        const AnsiText& published;
        const AnsiText& old;
    };
    const std::vector<Beside> besides{{"douyin_allow.txt", exceptions(), oldExceptions()},
                                      {"douyin_claims.txt", claims(), oldClaims()}};
    // Which of the two the server publishes: both, the exceptions only, the rules only, neither.
    for (const unsigned publishedMask : {3u, 1u, 2u, 0u}) {
        for (const FetchingPath& path : fetchingPaths()) {
            const std::string name = std::string(path.name) + "/published" + std::to_string(publishedMask);
            std::filesystem::remove(dir / "douyin_ver.txt");
            for (std::size_t i = 0; i < besides.size(); ++i) {
                dir.write(besides[i].file, besides[i].old);
                const std::string resource = std::string("/") + besides[i].file;
                if (publishedMask & (1u << i)) {
                    server.setResponse(resource, 200, Base64Encode(besides[i].published));
                } else {
                    server.removeResponse(resource);
                }
            }
            path.arrange(dir);
            server.clearRequests();
            statuses.clear();

            EXPECT_EQ(run(), UpdateOutcome::Updated) << name;

            EXPECT_EQ(server.requests(), kVersionAndLibrary) << name;
            EXPECT_EQ(statuses, (std::vector<Status>{{path.status, kGreen}})) << name;
            EXPECT_EQ(dir.read("douyin_ck.txt"), library()) << name;
            EXPECT_EQ(dir.read("douyin_ver.txt"), "4") << name;
            for (std::size_t i = 0; i < besides.size(); ++i) {
                if (publishedMask & (1u << i)) {
                    EXPECT_EQ(dir.read(besides[i].file), besides[i].published) << name << ' ' << besides[i].file;
                } else {
                    EXPECT_FALSE(std::filesystem::exists(dir / besides[i].file)) << name << ' ' << besides[i].file;
                }
            }
        }
    }
}

// The version vouches for all four files: the exceptions and rules are not asked for, whatever the server now holds.
TEST_F(LibraryUpdaterTest, equalVersionsOverAWholeLibraryLeaveTheExceptionsAndRulesUnasked) {
    server.setResponse("/douyin_allow.txt", 200, Base64Encode(exceptions()));
    server.setResponse("/douyin_claims.txt", 200, Base64Encode(claims()));
    for (const bool localExceptions : {true, false}) {
        std::filesystem::remove(dir / "douyin_allow.txt");
        std::filesystem::remove(dir / "douyin_claims.txt");
        if (localExceptions) {
            dir.write("douyin_allow.txt", oldExceptions());
            dir.write("douyin_claims.txt", oldClaims());
        }
        dir.write("douyin_ver.txt", "4");
        dir.write("douyin_ck.txt", library());
        server.clearRequests();

        EXPECT_EQ(run(), UpdateOutcome::UpToDate);

        EXPECT_EQ(server.requests(), kVersionOnly);
        EXPECT_EQ(std::filesystem::exists(dir / "douyin_allow.txt"), localExceptions);
        EXPECT_EQ(std::filesystem::exists(dir / "douyin_claims.txt"), localExceptions);
    }
    EXPECT_EQ(dir.read("douyin_ck.txt"), library());
}

// The exceptions and the rules (or their removal) go first: when either cannot be written, neither the library nor
// the version is.
TEST_F(LibraryUpdaterTest, exceptionsOrRulesThatCannotBeWrittenOrRemovedLeaveLibraryAndVersionAlone) {
    for (const char* blocked : {"douyin_allow.txt", "douyin_claims.txt"}) {
        for (const bool published : {true, false}) {
            if (published) {
                server.setResponse("/douyin_allow.txt", 200, Base64Encode(exceptions()));
                server.setResponse("/douyin_claims.txt", 200, Base64Encode(claims()));
            } else {
                server.removeResponse("/douyin_allow.txt");
                server.removeResponse("/douyin_claims.txt");
            }
            dir.write("douyin_ver.txt", "3");
            dir.write("douyin_ck.txt", oldLibrary());
            std::filesystem::create_directories(dir / blocked / "blocked");
            statuses.clear();

            EXPECT_EQ(run(), UpdateOutcome::Failed) << blocked;

            EXPECT_EQ(statuses, (std::vector<Status>{{UpdateFailedText(), kRed}})) << blocked;
            EXPECT_EQ(dir.read("douyin_ver.txt"), "3") << blocked;
            EXPECT_EQ(dir.read("douyin_ck.txt"), oldLibrary()) << blocked;
        }
        std::filesystem::remove_all(dir / blocked);
    }
}

// A library write that fails must not leave a version vouching for it.
// The exceptions already written then are the new version's, which the old version leaves to the next start.
TEST_F(LibraryUpdaterTest, failedLibraryWriteLeavesTheVersionAlone) {
    server.setResponse("/douyin_allow.txt", 200, Base64Encode(exceptions()));
    dir.write("douyin_ver.txt", "3");
    std::filesystem::create_directories(dir / "douyin_ck.txt" / "blocked");

    EXPECT_EQ(run(), UpdateOutcome::Failed);

    EXPECT_EQ(dir.read("douyin_ver.txt"), "3");
    EXPECT_EQ(dir.read("douyin_allow.txt"), exceptions());
    EXPECT_EQ(statuses, (std::vector<Status>{{UpdateFailedText(), kRed}}));
}

// An answer with Content-Encoding: gzip; the body's first bytes are a gzip header whatever it holds, which is all
// that matters here.
TestHttpsServer::Handler gzipAnswer(const std::string& plain) {
    return [plain](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Encoding", "gzip");
        response.set_content(std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10) + plain, "text/plain");
    };
}

// The failure matrix: whatever goes wrong, both stored files stay byte for byte and one red text says so.
struct Fault {
    const char* name;
    std::function<void(TestHttpsServer&)> arrange;
};

class LibraryUpdaterFaults : public LibraryUpdaterTest, public testing::WithParamInterface<Fault> {};

TEST_P(LibraryUpdaterFaults, keepBothFilesAndShowTheFailure) {
    GetParam().arrange(server);
    writeOldFiles();

    EXPECT_EQ(run(), UpdateOutcome::Failed);

    expectFailureKeepingOldFiles();
}

TEST_P(LibraryUpdaterFaults, createNoFilesOnAFirstStart) {
    GetParam().arrange(server);

    EXPECT_EQ(run(), UpdateOutcome::Failed);

    EXPECT_EQ(statuses, (std::vector<Status>{{UpdateFailedText(), kRed}}));
    EXPECT_FALSE(std::filesystem::exists(dir / "douyin_ver.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "douyin_ck.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "douyin_allow.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "douyin_claims.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Server, LibraryUpdaterFaults,
    testing::Values(
        Fault{"versionNotFound", [](TestHttpsServer& s) { s.removeResponse("/douyin_ver.txt"); }},
        Fault{"libraryNotFound", [](TestHttpsServer& s) { s.removeResponse("/douyin_ck.txt"); }},
        Fault{"versionServerError", [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 500, "4"); }},
        // Version texts qingtan-publish never writes: each would be stored, shown and compared at every start.
        Fault{"versionEmpty", [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 204, ""); }},
        Fault{"versionOfTwoLines", [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 200, "4\r\n5"); }},
        Fault{"versionEndingInLineEnd", [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 200, "4\n"); }},
        Fault{"versionWithNul",
              [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 200, std::string("4\0x", 3)); }},
        Fault{"versionWithEscapeSequence",
              [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 200, "\x1b[31m4"); }},
        Fault{
            "versionOneByteTooLong",
            [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 200, std::string(kMaxVersionBytes + 1, 'v')); }},
        Fault{"versionOfOneMebibyte",
              [](TestHttpsServer& s) { s.setResponse("/douyin_ver.txt", 200, std::string(1 << 20, 'v')); }},
        Fault{"libraryServerError",
              [](TestHttpsServer& s) { s.setResponse("/douyin_ck.txt", 500, Base64Encode(library())); }},
        Fault{"emptyPayload", [](TestHttpsServer& s) { s.setResponse("/douyin_ck.txt", 200, ""); }},
        Fault{
            "payloadNotBase64",
            [](TestHttpsServer& s) { s.setResponse("/douyin_ck.txt", 200, "<html><body>maintenance</body></html>"); }},
        // Decodes to bytes that begin with NUL: empty text, which the loader could not use.
        Fault{"payloadDecodesToEmptyText",
              [](TestHttpsServer& s) { s.setResponse("/douyin_ck.txt", 200, Base64Encode(std::string("\0abc", 4))); }},
        Fault{"payloadOfASixLineLibrary",
              [](TestHttpsServer& s) {
                  const AnsiText& l = library();
                  s.setResponse("/douyin_ck.txt", 200, Base64Encode(l.substr(0, l.rfind(gbk("<普通商品>")))));
              }},
        Fault{"payloadOfBinaryGarbage",
              [](TestHttpsServer& s) {
                  s.setResponse("/douyin_ck.txt", 200, Base64Encode(std::string("\x1f\x8b\x08\x00\xff\x80\r\n", 8)));
              }},
        // A plain-text error answered with 200 passes as Base64 text and decodes to garbage.
        Fault{"payloadIsAPlainTextError",
              [](TestHttpsServer& s) { s.setResponse("/douyin_ck.txt", 200, "ServiceUnavailable"); }},
        // The request asks for no encoding; an encoded answer is not the resource.
        // The exceptions come with the library or not at all: only a 404 says the server has none.
        Fault{"exceptionsServerError",
              [](TestHttpsServer& s) { s.setResponse("/douyin_allow.txt", 500, Base64Encode(exceptions())); }},
        Fault{"exceptionsForbidden",
              [](TestHttpsServer& s) { s.setResponse("/douyin_allow.txt", 403, "<html>forbidden</html>"); }},
        Fault{"exceptionsNotBase64",
              [](TestHttpsServer& s) { s.setResponse("/douyin_allow.txt", 200, "<html><body>oops</body></html>"); }},
        Fault{"exceptionsEmpty", [](TestHttpsServer& s) { s.setResponse("/douyin_allow.txt", 200, ""); }},
        Fault{"exceptionsOfTwoLines",
              [](TestHttpsServer& s) {
                  s.setResponse("/douyin_allow.txt", 200, Base64Encode(exceptions() + gbk("<例外词>|最新|<\r\n")));
              }},
        Fault{"exceptionsNamingACategory",
              [](TestHttpsServer& s) { s.setResponse("/douyin_allow.txt", 200, Base64Encode(gbk("<通用>|最近|<"))); }},
        Fault{"exceptionsCutShort",
              [](TestHttpsServer& s) {
                  s.setResponse("/douyin_allow.txt", 200, Base64Encode(exceptions().substr(0, 12)));
              }},
        Fault{"exceptionsInUtf8",
              [](TestHttpsServer& s) {
                  s.setResponse("/douyin_allow.txt", 200, Base64Encode(test::utf8(exceptions())));
              }},
        Fault{"exceptionsGzipEncoded",
              [](TestHttpsServer& s) { s.setHandler("/douyin_allow.txt", gzipAnswer(Base64Encode(exceptions()))); }},
        // The rules likewise: only a 404 withdraws them, and what comes must be a whole rules file.
        Fault{"claimsServerError",
              [](TestHttpsServer& s) { s.setResponse("/douyin_claims.txt", 500, Base64Encode(claims())); }},
        Fault{"claimsNotBase64",
              [](TestHttpsServer& s) { s.setResponse("/douyin_claims.txt", 200, "<html><body>oops</body></html>"); }},
        // An empty answer would otherwise pass for a file without rules and withdraw them in silence.
        Fault{"claimsEmpty", [](TestHttpsServer& s) { s.setResponse("/douyin_claims.txt", 200, ""); }},
        Fault{"claimsCutShort",
              [](TestHttpsServer& s) {
                  const AnsiText& c = claims();
                  s.setResponse("/douyin_claims.txt", 200, Base64Encode(c.substr(0, c.size() - 4)));
              }},
        Fault{"claimsNamingAnUndefinedList",
              [](TestHttpsServer& s) {
                  s.setResponse("/douyin_claims.txt", 200, Base64Encode(gbk("<通用>|治病|治|0|{病症}|<\r\n")));
              }},
        Fault{"claimsInUtf8",
              [](TestHttpsServer& s) { s.setResponse("/douyin_claims.txt", 200, Base64Encode(test::utf8(claims()))); }},
        Fault{"claimsGzipEncoded",
              [](TestHttpsServer& s) { s.setHandler("/douyin_claims.txt", gzipAnswer(Base64Encode(claims()))); }},
        Fault{"versionGzipEncoded", [](TestHttpsServer& s) { s.setHandler("/douyin_ver.txt", gzipAnswer("4")); }},
        Fault{"payloadGzipEncoded",
              [](TestHttpsServer& s) { s.setHandler("/douyin_ck.txt", gzipAnswer(Base64Encode(library()))); }}),
    test::CaseName());

#ifndef _WIN32
struct TransportFault {
    const char* name;
    std::function<std::unique_ptr<test::RawHttpServer>()> makeServer; // null: nothing listens
};

class LibraryUpdaterTransportFaults : public LibraryUpdaterTest, public testing::WithParamInterface<TransportFault> {};

TEST_P(LibraryUpdaterTransportFaults, keepBothFilesAndShowTheFailure) {
    const auto raw = GetParam().makeServer ? GetParam().makeServer() : nullptr;
    const std::string baseUrl =
        raw ? raw->url("/") : "https://127.0.0.1:" + std::to_string(test::FreeLoopbackPort()) + "/";
    UpdateContext updateContext = context(baseUrl);
    updateContext.server.totalTimeoutMs = 300;
    writeOldFiles();

    EXPECT_EQ(LibraryUpdater(updateContext, gbk("在线词库")), UpdateOutcome::Failed);

    expectFailureKeepingOldFiles();
}

// A server that answers the version 4 properly and the library request with these bytes.
std::unique_ptr<test::RawHttpServer> versionThenLibraryAnswer(std::string libraryAnswer) {
    return std::make_unique<test::RawHttpServer>([libraryAnswer](int socket, const std::string& request) {
        if (request.starts_with("GET /douyin_ver.txt ")) {
            test::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n4");
        } else {
            test::SendAll(socket, libraryAnswer);
        }
    });
}

// Each request alone ends within the time allowed, the two together do not: the update gave each request the whole
// time, so a server slow on purpose held the start up twice as long as promised.
TEST_F(LibraryUpdaterTest, oneDeadlineCoversTheVersionAndTheLibraryTogether) {
    const std::string payload = Base64Encode(library());
    test::RawHttpServer slow([&payload](int socket, const std::string& request) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::string body = request.starts_with("GET /douyin_ver.txt ") ? "4" : payload;
        test::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    });
    UpdateContext updateContext = context(slow.url("/"));
    updateContext.server.totalTimeoutMs = 700;
    writeOldFiles();

    EXPECT_EQ(LibraryUpdater(updateContext, gbk("在线词库")), UpdateOutcome::Failed);

    expectFailureKeepingOldFiles();
}

// A user who keeps the library elsewhere and links it into the folder gets the update where the library lives.
TEST_F(LibraryUpdaterTest, libraryBehindASymbolicLinkIsUpdatedInItsTarget) {
    std::filesystem::create_directories(dir / "elsewhere");
    dir.write("elsewhere/my-library.txt", oldLibrary());
    std::filesystem::create_symlink("elsewhere/my-library.txt", dir / "douyin_ck.txt");
    dir.write("douyin_ver.txt", "3");

    EXPECT_EQ(run(), UpdateOutcome::Updated);

    EXPECT_TRUE(std::filesystem::is_symlink(dir / "douyin_ck.txt"));
    EXPECT_EQ(dir.read("elsewhere/my-library.txt"), library());
    EXPECT_EQ(dir.read("douyin_ver.txt"), "4");
}

// The update went direct whatever the proxy variables said, so behind a required proxy it never worked, and the red
// text did not say why. It now goes through the proxy curl would take, and a failure there names it (without the
// password written into the variable).
TEST_F(LibraryUpdaterTest, theSystemProxyCarriesTheUpdateAndAFailureThroughItNamesIt) {
    test::RawHttpServer proxy(test::RawHttpServer::connectTunnel());
    UpdateContext updateContext = context(server.baseUrl());
    updateContext.server.environment =
        test::FakeEnvironment({{"https_proxy", "http://127.0.0.1:" + std::to_string(proxy.port())}});

    EXPECT_EQ(LibraryUpdater(updateContext, gbk("在线词库")), UpdateOutcome::Updated);

    EXPECT_EQ(server.requests(), kVersionAndLibrary);
    const std::string tunnel = "CONNECT 127.0.0.1:" + std::to_string(server.port()) + " HTTP/1.1\r\n";
    ASSERT_EQ(proxy.requests().size(), kVersionAndLibrary.size());
    for (const std::string& request : proxy.requests()) {
        EXPECT_TRUE(request.starts_with(tunnel)) << request;
    }

    const std::string closedPort = std::to_string(test::FreeLoopbackPort());
    updateContext.server.environment =
        test::FakeEnvironment({{"HTTPS_PROXY", "http://user:secret@127.0.0.1:" + closedPort}});
    dir.write("douyin_ver.txt", "3");
    statuses.clear();

    EXPECT_EQ(LibraryUpdater(updateContext, gbk("在线词库")), UpdateOutcome::Failed);

    EXPECT_EQ(statuses, (std::vector<Status>{{UpdateFailedViaProxyText("http://127.0.0.1:" + closedPort), kRed}}));
    EXPECT_EQ(dir.read("douyin_ver.txt"), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Transport, LibraryUpdaterTransportFaults,
    testing::Values(TransportFault{"serverDown", nullptr},
                    TransportFault{"slowerThanTimeout",
                                   [] { return std::make_unique<test::RawHttpServer>(test::RawHttpServer::silent()); }},
                    TransportFault{"connectionCutMidBody",
                                   [] {
                                       return versionThenLibraryAnswer("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n"
                                                                       "\r\nPHPkzrzD99PDw+f"); // a cut payload
                                   }},
                    // Without Content-Length the end of the connection is the end of the body, so a cut cannot be
                    // seen in the transfer: cut at a multiple of four characters, the payload still decodes.
                    TransportFault{"closeDelimitedPayloadCutShort",
                                   [] {
                                       const std::string payload = Base64Encode(library());
                                       return versionThenLibraryAnswer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                                                       payload.substr(0, payload.size() / 8 * 4));
                                   }}),
    test::CaseName());
#endif

// Killed updates left douyin_ck.txt.part<pid>-<n> files as large as the library that no start ever removed.
TEST_F(LibraryUpdaterTest, leftoverTemporariesAreRemovedAndNothingElse) {
    // Written by processes that no longer run: numbers beyond any system's limit.
    const std::vector<std::string> leftovers{"douyin_ck.txt.part99994242-1", "douyin_ver.txt.part99999917-3",
                                             "douyin_allow.txt.part99999931-2", "douyin_claims.txt.part99999923-4"};
    const std::vector<std::string> others{"douyin_ck.txt.bak", "douyin_ck.txt.part12", "notes.txt.part1-1", "配置.ini"};
    for (const bool serverAnswers : {false, true}) {
        for (const auto& name : leftovers) {
            dir.write(name, library());
        }
        for (const auto& name : others) {
            dir.write(name, "keep");
        }
        if (!serverAnswers) {
            server.removeResponse("/douyin_ver.txt"); // the cleanup does not wait for a successful update
        } else {
            serve("4", library());
        }

        run();

        for (const auto& name : leftovers) {
            EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
        }
        for (const auto& name : others) {
            EXPECT_EQ(dir.read(name), "keep") << name;
        }
    }
    EXPECT_EQ(dir.read("douyin_ck.txt"), library());
}

// The host of https://[::1]:PORT/ used to be cut at its first colon, so such a server was never reached.
TEST_F(LibraryUpdaterTest, serverAtABracketedIpv6AddressIsReached) {
    std::unique_ptr<TestHttpsServer> ipv6;
    try {
        ipv6 = std::make_unique<TestHttpsServer>(TestCertificates::serverCert(), TestCertificates::serverKey(), "::1");
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no IPv6 loopback on this machine: " << error.what();
    }
    ipv6->setResponse("/douyin_ver.txt", 200, "4");
    ipv6->setResponse("/douyin_ck.txt", 200, Base64Encode(library()));

    EXPECT_EQ(LibraryUpdater(context(ipv6->baseUrl()), gbk("在线词库")), UpdateOutcome::Updated);

    EXPECT_EQ(ipv6->requests(), kVersionAndLibrary);
    EXPECT_EQ(dir.read("douyin_ck.txt"), library());
}

// A directory given as the CA file used to end the program with std::bad_alloc.
TEST_F(LibraryUpdaterTest, caFileThatIsADirectoryIsAFailedUpdate) {
    UpdateContext updateContext = context(server.baseUrl());
    updateContext.server.caFile = dir.path().string();
    LibraryUpdater(updateContext, gbk("在线词库"));
    EXPECT_EQ(statuses, (std::vector<Status>{{UpdateFailedText(), kRed}}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LibraryUpdaterTest, localLibrarySourceLeavesEvenLeftoversAlone) {
    dir.write("douyin_ck.txt.part1-1", "x");
    run(gbk("本地词库"));
    EXPECT_TRUE(std::filesystem::exists(dir / "douyin_ck.txt.part1-1"));
}

TEST_F(LibraryUpdaterTest, certificateFromAnUntrustedCaIsAFailure) {
    TestHttpsServer impostor(TestCertificates::untrustedCert(), TestCertificates::untrustedKey());
    impostor.setResponse("/douyin_ver.txt", 200, "4");
    impostor.setResponse("/douyin_ck.txt", 200, Base64Encode(library()));
    writeOldFiles();

    LibraryUpdater(context(impostor.baseUrl()), gbk("在线词库"));

    expectFailureKeepingOldFiles();
    EXPECT_TRUE(impostor.requests().empty());
}

} // namespace
} // namespace qingtan
