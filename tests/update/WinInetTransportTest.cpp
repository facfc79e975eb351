// The Windows transport against the loopback servers of loopback-servers.py, started by wininet-transport-test,
// which names their ports in QINGTAN_TEST_PORT_<NAME> and the certificates' folder in QINGTAN_TEST_CERT_DIR.
#include "FakeEnvironment.h"
#include "NamedCase.h"
#include "WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <tuple>
#include <vector>

namespace qingtan {
namespace {

using test::operator<<;

std::string variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? value : "";
}

std::string port(const std::string& server) {
    return variable("QINGTAN_TEST_PORT_" + server);
}

// The TLS servers' certificates name localhost and no address: Wine's host check refuses an address alone.
std::string secure(const std::string& server, const std::string& path) {
    return "https://localhost:" + port(server) + "/" + path;
}

std::string certificate(const std::string& file) {
    return variable("QINGTAN_TEST_CERT_DIR") + "\\" + file;
}

// No proxy from the environment; WinINet's own settings of the test prefix name none.
TransportSettings withCaFile(const std::string& caFile = "") {
    TransportSettings transport;
    transport.environment = test::FakeEnvironment();
    transport.caFile = caFile;
    return transport;
}

TEST(WinInetTransport, serverTheSystemTrustsAnswersTheDefaultRequest) {
    EXPECT_EQ(FetchText(secure("TRUSTED", "douyin_ver.txt"), withCaFile()), "v1");

    const std::string url = secure("TRUSTED", "echo");
    WebRequestOptions options;
    const WebResponse response = WebRequest(url, options, withCaFile());
    ASSERT_TRUE(response.completed()) << response.failure;
    EXPECT_EQ(response.status, 200);
    for (const std::string& line :
         std::vector<std::string>{"GET /echo HTTP/1.1", "User-Agent: " + std::string(DefaultUserAgent), "Accept: */*",
                                  "Referer: " + url, "Accept-Language: zh-cn"}) {
        EXPECT_NE(response.body.find(line + "\r\n"), std::string::npos) << line << " in\n" << response.body;
    }
    EXPECT_EQ(options.responseHeaders->rfind("HTTP/1.1 200", 0), 0u) << *options.responseHeaders;
    EXPECT_TRUE(options.responseHeaders->ends_with("\r\n\r\n"));
}

// Only the 404 tells FetchResource that the server has none, as on Linux.
TEST(WinInetTransport, statusOutside200To299IsAnAnswerForWebRequestButNoResourceForFetchBytes) {
    using Outcome = FetchedResource::Outcome;
    for (const auto& [path, status, outcome] :
         {std::tuple{"missing", 404L, Outcome::NotFound}, std::tuple{"error", 500L, Outcome::Failed}}) {
        WebRequestOptions options;
        const WebResponse response = WebRequest(secure("TRUSTED", path), options, withCaFile());
        EXPECT_TRUE(response.completed()) << path << ": " << response.failure;
        EXPECT_EQ(response.status, status);
        EXPECT_NE(response.body.find("<html>"), std::string::npos) << path;
        EXPECT_EQ(FetchBytes(secure("TRUSTED", path), withCaFile()), std::nullopt) << path;
        EXPECT_EQ(FetchResource(secure("TRUSTED", path), withCaFile()).outcome, outcome) << path;
    }
}

TEST(WinInetTransport, redirectsAreFollowedWithinHttpsAndNeverToPlainHttp) {
    EXPECT_EQ(FetchText(secure("TRUSTED", "moved"), withCaFile()), "v1");

    WebRequestOptions options;
    const WebResponse toPlain = WebRequest(secure("TRUSTED", "to-plain"), options, withCaFile());
    EXPECT_FALSE(toPlain.completed());
    EXPECT_EQ(toPlain.body, "");
    // The plain server answers how many requests came before this one.
    EXPECT_EQ(FetchText("http://localhost:" + port("PLAIN") + "/seen", withCaFile()), "0");

    WebRequestOptions notFollowed;
    notFollowed.noRedirect = true;
    const WebResponse redirect = WebRequest(secure("TRUSTED", "moved"), notFollowed, withCaFile());
    EXPECT_TRUE(redirect.completed()) << redirect.failure;
    EXPECT_EQ(redirect.status, 302);
}

TEST(WinInetTransport, caFileVouchesForItsOwnServerInAdditionToTheSystemStore) {
    EXPECT_EQ(FetchText(secure("PRIVATE", "douyin_ver.txt"), withCaFile(certificate("private-ca.pem"))), "v1");
    EXPECT_EQ(FetchText(secure("TRUSTED", "douyin_ver.txt"), withCaFile(certificate("private-ca.pem"))), "v1");
}

struct FailureCase {
    const char* name;
    std::string url;
    TransportSettings transport;
    std::optional<std::string> partialBody; // what arrives before the failure, when the case fixes it
};

class WinInetFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(WinInetFailures, giveNoResource) {
    const FailureCase& c = GetParam();
    WebRequestOptions options;
    const WebResponse response = WebRequest(c.url, options, c.transport);
    EXPECT_FALSE(response.completed());
    std::cout << c.name << ": " << response.failure << "\n";
    if (c.partialBody) {
        EXPECT_EQ(response.body, *c.partialBody);
    }
    EXPECT_EQ(FetchBytes(c.url, c.transport), std::nullopt);
}

TransportSettings bodyLimit(std::size_t bytes) {
    TransportSettings transport = withCaFile();
    transport.maxBodyBytes = bytes;
    return transport;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WinInetFailures,
    testing::Values(FailureCase{"untrustedCertificate", secure("UNTRUSTED", "douyin_ver.txt"), withCaFile(), ""},
                    FailureCase{"untrustedCertificateWithAnotherCaFile", secure("UNTRUSTED", "douyin_ver.txt"),
                                withCaFile(certificate("private-ca.pem")), ""},
                    FailureCase{"wrongHostName", secure("WRONG_HOST", "douyin_ver.txt"), withCaFile(), ""},
                    FailureCase{"privateCaWithoutItsFile", secure("PRIVATE", "douyin_ver.txt"), withCaFile(), ""},
                    FailureCase{"privateCaWithAnotherCaFile", secure("PRIVATE", "douyin_ver.txt"),
                                withCaFile(certificate("untrusted-ca.pem")), ""},
                    FailureCase{"unreadableCaFile", secure("TRUSTED", "douyin_ver.txt"),
                                withCaFile(certificate("missing.pem")), ""},
                    FailureCase{"declaredBodyOverLimit", secure("TRUSTED", "big"), bodyLimit(1024), ""},
                    FailureCase{"chunkedBodyOverLimit", secure("TRUSTED", "big-chunked"), bodyLimit(1024),
                                std::nullopt},
                    FailureCase{"cutMidBody", secure("TRUSTED", "cut"), withCaFile(), std::string(100, 'Q')},
                    FailureCase{"gzipAnswer", secure("TRUSTED", "gzip"), withCaFile(), std::nullopt}),
    test::CaseName());

TEST(WinInetTransport, bodyWithinTheLimitArrivesWhole) {
    EXPECT_EQ(FetchText(secure("TRUSTED", "big"), bodyLimit(3000)), std::string(3000, 'Q'));
    EXPECT_EQ(FetchText(secure("TRUSTED", "big-chunked"), bodyLimit(3000)), std::string(3000, 'Q'));
}

// WinINet's own time-outs never end a wait on a TLS server that accepts and never answers (under Wine 8), so both
// limits are the transport's own: the connect time-out until the request goes out, then the total one. The caller's
// window keeps painting meanwhile.
TEST(WinInetTransport, silentServerIsLeftAtTheConnectOrTheTotalDeadline) {
    for (const auto& [connectMs, totalMs, expected] : {std::tuple{500L, 5000L, "no connection within 500 ms"},
                                                       std::tuple{0L, 1000L, "no whole answer within 1000 ms"}}) {
        TransportSettings transport = withCaFile();
        transport.connectTimeoutMs = connectMs;
        transport.totalTimeoutMs = totalMs;
        int waits = 0;
        transport.whileWaiting = [&waits] { ++waits; };
        WebRequestOptions options;
        const auto start = std::chrono::steady_clock::now();
        const WebResponse response = WebRequest(secure("SILENT", "douyin_ver.txt"), options, transport);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(response.failure, expected);
        EXPECT_EQ(options.responseHeaders, std::string(5000, ' '));
        // How many slices fit depends on the machine's load; that the caller was let paint at all does not.
        EXPECT_GE(waits, 1) << "the caller's thread never ran its wait callback";
        std::cout << "silent server, connect " << connectMs << " ms, total " << totalMs << " ms: returned after "
                  << elapsed << " ms, " << waits << " calls of the wait callback\n";
    }
}

// A slow answer is no slow connection: once the request is out, only the total limit counts.
TEST(WinInetTransport, connectLimitEndsOnceTheRequestIsOut) {
    TransportSettings transport = withCaFile();
    // The answer takes 2 s; the handshake takes far less than a second even on a loaded machine.
    transport.connectTimeoutMs = 1000;
    EXPECT_EQ(FetchText(secure("TRUSTED", "slow"), transport), "late");
}

// WinINet speaks to http:// proxies only, without credentials in the address: any other is refused, never passed by.
TEST(WinInetTransport, environmentsProxyIsUsedOrRefusedNeverPassedBy) {
    const std::string url = secure("UNVISITED", "douyin_ver.txt");
    for (const std::string proxy :
         {"socks5://127.0.0.1:1080", "https://127.0.0.1:3129", "http://user:pw@127.0.0.1:3128"}) {
        TransportSettings transport = withCaFile();
        transport.environment = test::FakeEnvironment({{"https_proxy", proxy}});
        WebRequestOptions options;
        const WebResponse response = WebRequest(url, options, transport);
        EXPECT_NE(response.failure.find("proxy"), std::string::npos) << proxy << ": " << response.failure;
    }
    // The plain server is no proxy: a request sent through it fails, where one sent directly succeeds.
    TransportSettings throughPlain = withCaFile();
    throughPlain.environment = test::FakeEnvironment({{"https_proxy", "http://127.0.0.1:" + port("PLAIN")}});
    EXPECT_EQ(FetchText(url, throughPlain), std::nullopt);
    throughPlain.environment =
        test::FakeEnvironment({{"https_proxy", "http://127.0.0.1:" + port("PLAIN")}, {"no_proxy", "localhost"}});
    EXPECT_EQ(FetchText(url, throughPlain), "v1");
}

} // namespace
} // namespace qingtan
