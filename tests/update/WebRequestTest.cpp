/*
 * Tests WebRequest, FetchText, FetchResource and ProxyForScheme against local servers.
 * RawHttpServer records each request as raw bytes and answers with scripted text, so the tests can
 * compare the exact wire form. TestHttpsServer answers over TLS with the test certificates.
 * WebRequestOptions works both ways: the caller fills it in, and after the call the tests read
 * back the rewritten extraHeaders, sendCookies, receivedCookies and responseHeaders.
 * TransportSettings carries the CA file, time and size limits, the environment the system proxy
 * comes from, and the wait callback. The raw-socket tests are built only when _WIN32 is not
 * defined.
 */
#include "WebRequest.h"

#include "FakeEnvironment.h"
#include "FileHelpers.h"
#include "LoopbackServers.h"
#include "NamedCase.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <tuple>

namespace qingtan {
namespace {

using test::operator<<;

using test::RawHttpServer;
using test::TestCertificates;
using test::TestHttpsServer;

// Builds a complete 200 answer whose Content-Length matches the body, so the client reads exactly
// that many bytes. extraHeaders goes just before the blank line, so each of its lines must already
// end in CRLF. For example, okResponse("ok") gives "HTTP/1.1 200 OK\r\nContent-Length:
// 2\r\n\r\nok".
std::string okResponse(const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// The body is whatever follows the first blank line of the recorded request.
std::string bodyOf(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

// Counts header lines that begin with prefix. The search includes the CRLF before each line, so
// the request line is never counted and the match is case-sensitive. A prefix such as "Accept"
// also matches "Accept-Language".
int countLines(const std::string& request, const std::string& prefix) {
    int count = 0;
    // Restarting at at + 2 skips the CRLF just matched, so the next search starts at the found
    // header's own name and moves on past it.
    for (std::size_t at = request.find("\r\n" + prefix); at != std::string::npos;
         at = request.find("\r\n" + prefix, at + 2)) {
        ++count;
    }
    return count;
}

// Without this CA file, certificates signed by the test CA do not verify; the systemStoreOnly case
// below expects exactly that refusal.
TransportSettings trustingTestCa() {
    TransportSettings transport;
    transport.caFile = TestCertificates::trustedCa();
    return transport;
}

#ifndef _WIN32

// Pins the default request byte for byte: the header order, the fixed agent, Referer set to the
// requested URL itself, and no other lines, such as Accept-Encoding or Connection.
TEST(WebRequestWire, fetchTextSendsTheDefaultRequestExactly) {
    RawHttpServer server(RawHttpServer::reply(okResponse("20240601")));
    const std::string url = server.url("/douyin_ver.txt");

    EXPECT_EQ(FetchText(url), "20240601");

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "GET /douyin_ver.txt HTTP/1.1\r\n"
                                    "Host: 127.0.0.1:" +
                                        std::to_string(server.port()) +
                                        "\r\n"
                                        "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n"
                                        "Accept: */*\r\n"
                                        "Referer: " +
                                        url +
                                        "\r\n"
                                        "Accept-Language: zh-cn\r\n"
                                        "\r\n");
}

// method is a plain number; the cases below map 1 to POST, 3 to PUT and 5 to DELETE, and treat -1,
// 8 and 100 as GET. contentTypes is empty when the request must carry no Content-Type line.
struct MethodCase {
    const char* name;
    int method;
    std::optional<AnsiText> postText;
    std::optional<ByteBuffer> postBytes;
    std::optional<AnsiText> extraHeaders;
    std::string requestLine;
    std::string body;
    std::vector<std::string> contentTypes; // every Content-Type line sent
};

class WebRequestMethods : public testing::TestWithParam<MethodCase> {};

// Each case sends one request to a query URL and checks the request line, the body and every
// Content-Type line. No case may carry an Expect header.
TEST_P(WebRequestMethods, sendVerbBodyAndContentTypeDefault) {
    const MethodCase& c = GetParam();
    RawHttpServer server(RawHttpServer::reply(okResponse("ok")));
    WebRequestOptions options;
    options.method = c.method;
    options.postText = c.postText;
    options.postBytes = c.postBytes;
    options.extraHeaders = c.extraHeaders;

    const WebResponse response = WebRequest(server.url("/form?x=1"), options);

    EXPECT_TRUE(response.completed()) << response.failure;
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(request.substr(0, request.find("\r\n")), c.requestLine);
    EXPECT_EQ(bodyOf(request), c.body);
    std::vector<std::string> contentTypes;
    // Collects each Content-Type line from its name up to its CRLF, so a duplicated default plus a
    // caller's header would show up as two entries.
    for (std::size_t at = request.find("\r\nContent-Type:"); at != std::string::npos;
         at = request.find("\r\nContent-Type:", at + 2)) {
        contentTypes.push_back(request.substr(at + 2, request.find("\r\n", at + 2) - at - 2));
    }
    EXPECT_EQ(contentTypes, c.contentTypes);
    EXPECT_EQ(countLines(request, "Expect:"), 0);
}

// The GET cases pass postText and still expect an empty body, so an unknown method drops the text.
// PUT gets no default form type even though postBytes is an empty buffer. A caller's lowercase
// content-type is capitalised and replaces the default. Bytes win over text, and their NUL
// survives. 5000 bytes still go out in one request without Expect.
INSTANTIATE_TEST_SUITE_P(
    Verbs, WebRequestMethods,
    testing::Values(
        MethodCase{"belowRangeIsGet", -1, "a=1", std::nullopt, std::nullopt, "GET /form?x=1 HTTP/1.1", "", {}},
        MethodCase{"eightIsGet", 8, "a=1", std::nullopt, std::nullopt, "GET /form?x=1 HTTP/1.1", "", {}},
        MethodCase{"hundredIsGet", 100, "a=1", std::nullopt, std::nullopt, "GET /form?x=1 HTTP/1.1", "", {}},
        MethodCase{
            "putHasNoContentTypeDefault", 3, "a=1", ByteBuffer(), std::nullopt, "PUT /form?x=1 HTTP/1.1", "a=1", {}},
        MethodCase{"postAddsFormContentType",
                   1,
                   "a=1",
                   std::nullopt,
                   std::nullopt,
                   "POST /form?x=1 HTTP/1.1",
                   "a=1",
                   {"Content-Type: application/x-www-form-urlencoded"}},
        MethodCase{"postKeepsCallersContentType",
                   1,
                   "a=1",
                   std::nullopt,
                   "content-type: text/plain",
                   "POST /form?x=1 HTTP/1.1",
                   "a=1",
                   {"Content-Type: text/plain"}},
        MethodCase{"postBytesWinOverTextAndKeepNul",
                   1,
                   "ignored",
                   ByteBuffer("b\0c", 3),
                   std::nullopt,
                   "POST /form?x=1 HTTP/1.1",
                   std::string("b\0c", 3),
                   {"Content-Type: application/x-www-form-urlencoded"}},
        MethodCase{"largePostBodyWithoutExpect",
                   1,
                   std::string(5000, 'z'),
                   std::nullopt,
                   std::nullopt,
                   "POST /form?x=1 HTTP/1.1",
                   std::string(5000, 'z'),
                   {"Content-Type: application/x-www-form-urlencoded"}},
        MethodCase{
            "deleteWithoutBody", 5, std::nullopt, std::nullopt, std::nullopt, "DELETE /form?x=1 HTTP/1.1", "", {}}),
    test::CaseName());

TEST(WebRequestHeaders, callersAcceptIsCapitalisedKeptAndDefaultsFollow) {
    RawHttpServer server(RawHttpServer::reply(okResponse("ok")));
    const std::string url = server.url("/page");
    WebRequestOptions options;
    options.extraHeaders = "accept: text/html";

    WebRequest(url, options);

    EXPECT_EQ(options.extraHeaders, "Accept: text/html\r\nReferer: " + url + "\r\nAccept-Language: zh-cn");
    const std::string request = server.requests().at(0);
    EXPECT_EQ(countLines(request, "Accept:"), 1);
    EXPECT_NE(request.find("\r\nAccept: text/html\r\nReferer: " + url + "\r\nAccept-Language: zh-cn\r\n"),
              std::string::npos)
        << request;
}

// The user agent is taken from the caller's header text, keeping its surrounding spaces, and
// replaces the default, so only one User-Agent line is sent.
TEST(WebRequestHeaders, agentComesFromTheHeaderTextAndIsSentOnce) {
    RawHttpServer server(RawHttpServer::reply(okResponse("ok")));
    WebRequestOptions options;
    options.extraHeaders = "X-Trace: 1\r\nuser-agent:  X/1 ";

    WebRequest(server.url("/"), options);

    const std::string request = server.requests().at(0);
    EXPECT_EQ(countLines(request, "User-Agent:"), 1) << request;
    EXPECT_NE(request.find("\r\nUser-Agent:  X/1 \r\n"), std::string::npos) << request;
}

// With both switches off, the caller's lines go out in their own case and order, including a line
// with an empty value. Counting the prefix "Accept" covers Accept-Language too, so zero means
// neither default was added.
TEST(WebRequestHeaders, withoutCompletionOnlyTheCallersLinesGoOut) {
    RawHttpServer server(RawHttpServer::reply(okResponse("ok")));
    WebRequestOptions options;
    options.extraHeaders = "X-One: 1\r\nX-Empty:\r\nx-two: 2";
    options.completeHeaders = false;
    options.capitalizeHeaderNames = false;

    WebRequest(server.url("/"), options);

    const std::string request = server.requests().at(0);
    EXPECT_EQ(request.substr(request.find("\r\nX-One")), "\r\nX-One: 1\r\nX-Empty:\r\nx-two: 2\r\n\r\n");
    EXPECT_EQ(countLines(request, "Accept"), 0) << request;
    EXPECT_EQ(countLines(request, "Referer"), 0) << request;
}

struct CookieLineCase {
    AnsiText sendCookies;
    std::string cookieLine; // empty: no Cookie line
};

// Text that already begins with "Cookie: " is sent as it is; otherwise the prefix is added. The
// check is byte-exact, so lowercase "cookie: " gets a second prefix. An empty string sends no
// Cookie line at all.
TEST(WebRequestCookies, sendCookiesBecomeOneCookieLine) {
    const CookieLineCase cases[] = {
        {"a=1", "Cookie: a=1"},
        {"Cookie: a=1", "Cookie: a=1"},
        // The test for an existing prefix is byte-exact.
        {"cookie: a=1", "Cookie: cookie: a=1"},
        {"", ""},
    };
    for (const CookieLineCase& c : cases) {
        RawHttpServer server(RawHttpServer::reply(okResponse("ok")));
        WebRequestOptions options;
        options.sendCookies = c.sendCookies;
        WebRequest(server.url("/"), options);
        const std::string request = server.requests().at(0);
        EXPECT_EQ(countLines(request, "Cookie:"), c.cookieLine.empty() ? 0 : 1) << request;
        if (!c.cookieLine.empty()) {
            EXPECT_NE(request.find("\r\n" + c.cookieLine + "\r\n"), std::string::npos) << request;
        }
    }
}

// Only lines starting exactly with "Set-Cookie: " count, so "set-cookie: c=3" and "Set-Cookie:d=4"
// are skipped. Each contributes only the pair before its first ';'. responseHeaders is the raw
// header block, including the status line and the closing blank line.
TEST(WebRequestCookies, receivedCookiesAreFirstPairsOfExactSetCookieLinesMergedWithSentOnes) {
    const std::string head = "Set-Cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\nset-cookie: c=3\r\nSet-Cookie:d=4\r\n";
    RawHttpServer server(RawHttpServer::reply(okResponse("ok", head)));

    WebRequestOptions plain;
    WebRequest(server.url("/"), plain);
    EXPECT_EQ(plain.receivedCookies, "a=1; b=2");
    EXPECT_EQ(plain.responseHeaders, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n" + head + "\r\n");

    // When merging, a received value replaces a sent one of the same name, and sent-only pairs
    // follow the received ones: "a=0; z=5" with a=1, b=2 gives "a=1; b=2; z=5". sendCookies is
    // overwritten with that result.
    WebRequestOptions merging;
    merging.sendCookies = "a=0; z=5";
    WebRequest(server.url("/"), merging);
    EXPECT_EQ(merging.receivedCookies, "a=1; b=2; z=5");
    EXPECT_EQ(merging.sendCookies, "a=1; b=2; z=5");

    WebRequestOptions emptySupplied;
    emptySupplied.sendCookies = "";
    WebRequest(server.url("/"), emptySupplied);
    EXPECT_EQ(emptySupplied.receivedCookies, "a=1; b=2");
    EXPECT_EQ(emptySupplied.sendCookies, "a=1; b=2");

    // With merging off, sendCookies stays as the caller set it, and receivedCookies holds only
    // what the server set.
    WebRequestOptions noMerge;
    noMerge.sendCookies = "z=5";
    noMerge.mergeCookies = false;
    WebRequest(server.url("/"), noMerge);
    EXPECT_EQ(noMerge.receivedCookies, "a=1; b=2");
    EXPECT_EQ(noMerge.sendCookies, "z=5");
}

TEST(WebRequestResponse, headerBlockOver4999BytesBecomes5000Spaces) {
    // The block "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nSet-Cookie: s=1\r\nX-Pad: ...\r\n\r\n" sized exactly.
    const std::string fixed = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nSet-Cookie: s=1\r\nX-Pad: \r\n\r\n";
    for (const std::size_t blockSize : {4999u, 5000u}) {
        const std::string pad(blockSize - fixed.size(), 'p');
        const std::string block =
            "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nSet-Cookie: s=1\r\nX-Pad: " + pad + "\r\n\r\n";
        RawHttpServer server(RawHttpServer::reply(block));
        WebRequestOptions options;
        WebRequest(server.url("/"), options);
        // A 4999-byte block is kept whole. A 5000-byte block is replaced by 5000 spaces, which
        // also removes its cookie.
        if (blockSize == 4999) {
            EXPECT_EQ(options.responseHeaders, block);
            EXPECT_EQ(options.receivedCookies, "s=1");
        } else {
            EXPECT_EQ(options.responseHeaders, std::string(5000, ' '));
            EXPECT_EQ(options.receivedCookies, "");
        }
    }
}

// WebRequest counts any whole answer as completed, whatever the status, and returns its page.
// FetchText gives nullopt for this 404.
TEST(WebRequestResponse, errorStatusIsAnAnswerForWebRequestButAFailureForFetchText) {
    const std::string page = "<html><body>404 Not Found</body></html>";
    RawHttpServer server(RawHttpServer::reply(
        "HTTP/1.1 404 Not Found\r\nContent-Length: " + std::to_string(page.size()) + "\r\n\r\n" + page));
    WebRequestOptions options;
    const WebResponse response = WebRequest(server.url("/douyin_ck.txt"), options);
    EXPECT_TRUE(response.completed());
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, page);
    EXPECT_EQ(FetchText(server.url("/douyin_ck.txt")), std::nullopt);
}

// Only a whole 404 says that the server has no such resource; any other status or a cut answer is a failure.
TEST(WebRequestResponse, fetchResourceTellsNotFoundFromFailure) {
    using Outcome = FetchedResource::Outcome;
    const std::string page = "<html>page</html>";
    const std::string length = "Content-Length: " + std::to_string(page.size()) + "\r\n\r\n";
    // Each entry holds a name, the raw answer, the expected outcome and the expected body. Only
    // Fetched carries the page. The last 404 promises 1000 bytes but fewer arrive, so it counts as
    // Failed rather than NotFound.
    const std::tuple<const char*, std::string, Outcome, std::string> cases[] = {
        {"ok", "HTTP/1.1 200 OK\r\n" + length + page, Outcome::Fetched, page},
        {"notFound", "HTTP/1.1 404 Not Found\r\n" + length + page, Outcome::NotFound, ""},
        {"gone", "HTTP/1.1 410 Gone\r\n" + length + page, Outcome::Failed, ""},
        {"forbidden", "HTTP/1.1 403 Forbidden\r\n" + length + page, Outcome::Failed, ""},
        {"serverError", "HTTP/1.1 500 Internal Server Error\r\n" + length + page, Outcome::Failed, ""},
        {"notFoundCutShort", "HTTP/1.1 404 Not Found\r\nContent-Length: 1000\r\n\r\n" + page, Outcome::Failed, ""},
    };
    for (const auto& [name, answer, outcome, body] : cases) {
        RawHttpServer server(RawHttpServer::reply(answer));
        const FetchedResource resource = FetchResource(server.url("/douyin_allow.txt"));
        EXPECT_EQ(resource.outcome, outcome) << name;
        EXPECT_EQ(resource.body, body) << name;
    }
}

// The body runs through the letters a to z with a NUL at index 2000. WebRequest returns all 3000
// bytes in order, while FetchText returns only the 2000 letters before the NUL.
TEST(WebRequestResponse, wholeBodyInOrderAndFetchTextStopsAtNul) {
    std::string body(3000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>('a' + i % 26);
    }
    body[2000] = '\0';
    RawHttpServer server(RawHttpServer::reply(okResponse(body)));
    WebRequestOptions options;
    EXPECT_EQ(WebRequest(server.url("/"), options).body, body);
    EXPECT_EQ(FetchText(server.url("/")), body.substr(0, 2000));
}

// The handler answers /old with a 302 that has its own body, and answers anything else with 200.
TEST(WebRequestResponse, redirectsAreFollowedUnlessNoRedirect) {
    RawHttpServer server([](int socket, const std::string& request) {
        if (request.starts_with("GET /old ")) {
            test::SendAll(socket, "HTTP/1.1 302 Found\r\nLocation: /new\r\nContent-Length: 5\r\n\r\nmoved");
        } else {
            test::SendAll(socket, okResponse("arrived"));
        }
    });
    // With noRedirect, the 302 itself is the answer, body included, and only one request is made.
    WebRequestOptions stay;
    stay.noRedirect = true;
    const WebResponse answered = WebRequest(server.url("/old"), stay);
    EXPECT_EQ(answered.status, 302);
    EXPECT_EQ(answered.body, "moved");
    ASSERT_EQ(server.requests().size(), 1u);

    // Following the redirect adds two requests, for a total of three; the third is for /new.
    // responseHeaders then describes only the final 200 answer.
    WebRequestOptions follow;
    const WebResponse followed = WebRequest(server.url("/old"), follow);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "arrived");
    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_TRUE(server.requests()[2].starts_with("GET /new HTTP/1.1\r\n"));
    EXPECT_TRUE(follow.responseHeaders->starts_with("HTTP/1.1 200 OK\r\n")) << *follow.responseHeaders;
}

// The proxy answers every request with a plain 200, so the plain-http request gets that page. The
// https request gets a 200 to its CONNECT but no TLS peer, so it does not complete.
TEST(WebRequestProxy, plainHttpGoesThroughTheHttpEntryAndHttpsTunnelsThroughTheBareOne) {
    RawHttpServer proxy(RawHttpServer::reply(okResponse("via proxy")));
    const std::string address = "127.0.0.1:" + std::to_string(proxy.port());

    WebRequestOptions http;
    http.proxy = address;
    EXPECT_EQ(WebRequest("http://srv.test/x", http).body, "via proxy");

    WebRequestOptions https;
    https.proxy = address;
    EXPECT_FALSE(WebRequest("https://srv.test/x", https).completed());

    const auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 2u);
    // A proxied plain request uses the absolute URL as its target; either form of the authority,
    // with or without :80, is accepted.
    EXPECT_TRUE(requests[0].starts_with("GET http://srv.test:80/x HTTP/1.1\r\n") ||
                requests[0].starts_with("GET http://srv.test/x HTTP/1.1\r\n"))
        << requests[0];
    EXPECT_TRUE(requests[1].starts_with("CONNECT srv.test:443 HTTP/1.1\r\n")) << requests[1];
}

// Without a proxy of the caller's, the system's is taken; a caller's empty proxy still means a direct connection.
TEST(WebRequestProxy, withoutOneOfItsOwnTheRequestTakesTheSystemProxy) {
    RawHttpServer proxy(RawHttpServer::reply(okResponse("via proxy")));
    RawHttpServer server(RawHttpServer::reply(okResponse("direct")));
    TransportSettings transport;
    transport.environment = test::FakeEnvironment({{"http_proxy", "127.0.0.1:" + std::to_string(proxy.port())}});

    EXPECT_EQ(FetchText(server.url("/x"), transport), "via proxy");
    WebRequestOptions direct;
    direct.proxy = "";
    EXPECT_EQ(WebRequest(server.url("/x"), direct, transport).body, "direct");

    ASSERT_EQ(proxy.requests().size(), 1u);
    // The proxy saw exactly one request, in absolute form, and the server saw only the direct one.
    EXPECT_TRUE(proxy.requests()[0].starts_with("GET " + server.url("/x") + " HTTP/1.1\r\n")) << proxy.requests()[0];
    EXPECT_EQ(server.requests().size(), 1u);
}

// A bare address serves every scheme. A "scheme=" entry serves only its scheme and wins over a
// bare one. Entries are separated by spaces or ';'. A scheme with no entry falls back to a bare
// address, or to "" if there is none.
TEST(WebRequestProxy, listFormNamesTheProxyPerScheme) {
    EXPECT_EQ(ProxyForScheme("127.0.0.1:8888", "https"), "127.0.0.1:8888");
    EXPECT_EQ(ProxyForScheme("http=127.0.0.1:8888", "http"), "127.0.0.1:8888");
    EXPECT_EQ(ProxyForScheme("http=127.0.0.1:8888", "https"), "");
    EXPECT_EQ(ProxyForScheme("a:1 https=b:2", "https"), "b:2");
    EXPECT_EQ(ProxyForScheme("a:1;http=c:3", "https"), "a:1");
    EXPECT_EQ(ProxyForScheme("", "http"), "");
}

// A proxy libcurl refuses (longer than its 8,000,000-byte limit for texts) used to be dropped silently, and the
// request went straight to the server past the proxy the caller named.
TEST(WebRequestRefusedOptions, proxyLibcurlRefusesFailsTheRequestInsteadOfGoingDirect) {
    // One byte over the limit makes libcurl refuse the proxy. The failure names the option, the
    // status stays 0, and the server receives nothing.
    RawHttpServer server(RawHttpServer::reply(okResponse("direct")));
    WebRequestOptions options;
    options.proxy = std::string(8'000'001, 'p');
    const WebResponse response = WebRequest(server.url("/douyin_ver.txt"), options);
    EXPECT_NE(response.failure.find("CURLOPT_PROXY"), std::string::npos) << response.failure;
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(server.requests().empty());
}

// makeServer builds the server for one case. partialBody is the body the failed response must
// still hand over.
struct FailureCase {
    const char* name;
    std::function<std::unique_ptr<RawHttpServer>()> makeServer; // null: nothing listens
    TransportSettings transport;
    std::string partialBody;
};

class WebRequestFailures : public testing::TestWithParam<FailureCase> {};

// When no server is made, the URL points at a loopback port chosen by FreeLoopbackPort, where
// nothing listens. Both the detailed call and FetchText must report failure.
TEST_P(WebRequestFailures, areToldApartFromAnswers) {
    const FailureCase& c = GetParam();
    const std::unique_ptr<RawHttpServer> server = c.makeServer ? c.makeServer() : nullptr;
    const std::string url = server ? server->url("/douyin_ck.txt")
                                   : "http://127.0.0.1:" + std::to_string(test::FreeLoopbackPort()) + "/douyin_ck.txt";
    WebRequestOptions options;
    const WebResponse response = WebRequest(url, options, c.transport);
    EXPECT_FALSE(response.completed());
    EXPECT_EQ(response.body, c.partialBody);
    EXPECT_EQ(FetchText(url, c.transport), std::nullopt);
}

// 300 ms total keeps the silent-server case short.
TransportSettings shortTimeout() {
    TransportSettings transport;
    transport.totalTimeoutMs = 300;
    return transport;
}

// 1024 bytes is below the 3000-byte bodies of the over-limit cases, whether the length is declared
// in advance or only known from chunks.
TransportSettings smallBodyLimit() {
    TransportSettings transport;
    transport.maxBodyBytes = 1024;
    return transport;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WebRequestFailures,
    testing::Values(
        FailureCase{"serverDown", nullptr, {}, ""},
        FailureCase{"slowerThanTimeout", [] { return std::make_unique<RawHttpServer>(RawHttpServer::silent()); },
                    shortTimeout(), ""},
        FailureCase{"cutMidBody",
                    [] {
                        // Only 100 of the 1000 promised bytes arrive; those 100 become the partial
                        // body.
                        return std::make_unique<RawHttpServer>(RawHttpServer::reply(
                            "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(100, 'Q')));
                    },
                    {},
                    std::string(100, 'Q')},
        FailureCase{
            "declaredBodyOverLimit",
            [] { return std::make_unique<RawHttpServer>(RawHttpServer::reply(okResponse(std::string(3000, 'Q')))); },
            smallBodyLimit(), ""},
        FailureCase{"chunkedBodyOverLimit",
                    [] {
                        // bb8 is the chunk size in hexadecimal, 3000, matching the Q run, so no
                        // Content-Length warns of the size in advance.
                        return std::make_unique<RawHttpServer>(
                            RawHttpServer::reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nbb8\r\n" +
                                                 std::string(3000, 'Q') + "\r\n0\r\n\r\n"));
                    },
                    smallBodyLimit(), ""}),
    test::CaseName());

// When nothing answers at all, responseHeaders is 5000 spaces, the same as for an oversized block,
// and no cookies are reported.
TEST(WebRequestFailures, headersOfAFailedExchangeAre5000Spaces) {
    WebRequestOptions options;
    WebRequest("http://127.0.0.1:" + std::to_string(test::FreeLoopbackPort()) + "/", options);
    EXPECT_EQ(options.responseHeaders, std::string(5000, ' '));
    EXPECT_EQ(options.receivedCookies, "");
}

// The TLS server redirects to a plain-http URL. The redirect is not followed: FetchText gives
// nullopt, and the plain server never sees a request.
TEST(WebRequestTls, redirectFromHttpsToPlainHttpIsRefused) {
    RawHttpServer plain(RawHttpServer::reply(okResponse("QUJD")));
    TestHttpsServer secure;
    secure.setHandler("/moved", [&plain](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(plain.url("/douyin_ck.txt"));
    });
    EXPECT_EQ(FetchText(secure.baseUrl() + "moved", trustingTestCa()), std::nullopt);
    EXPECT_TRUE(plain.requests().empty());
}

#endif // _WIN32

// The TLS path sends the same default headers as plain http and speaks HTTP/1.1. The handler
// copies the request's version and headers out for checking.
TEST(WebRequestTls, verifiedServerAnswersOverHttp11WithDefaultHeaders) {
    TestHttpsServer server;
    std::string version;
    httplib::Headers headers;
    server.setHandler("/probe", [&](const httplib::Request& request, httplib::Response& response) {
        version = request.version;
        headers = request.headers;
        response.set_content("seen", "text/plain");
    });
    const std::string url = server.baseUrl() + "probe";

    EXPECT_EQ(FetchText(url, trustingTestCa()), "seen");
    EXPECT_EQ(version, "HTTP/1.1");
    // A missing header reads as "(none)", so an absent header fails the comparison with a readable
    // value.
    const auto header = [&headers](const char* name) {
        const auto hit = headers.find(name);
        return hit == headers.end() ? std::string("(none)") : hit->second;
    };
    EXPECT_EQ(header("User-Agent"), DefaultUserAgent);
    EXPECT_EQ(header("Accept"), "*/*");
    EXPECT_EQ(header("Referer"), url);
    EXPECT_EQ(header("Accept-Language"), "zh-cn");
}

// A redirect that stays on https is followed, and the target's text is returned.
TEST(WebRequestTls, redirectWithinHttpsIsFollowed) {
    TestHttpsServer server;
    server.setResponse("/douyin_ver.txt", 200, "7");
    server.setHandler("/old", [&server](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.baseUrl() + "douyin_ver.txt");
    });
    EXPECT_EQ(FetchText(server.baseUrl() + "old", trustingTestCa()), "7");
}

// No Accept-Encoding goes out, so only an unencoded answer is the resource; an encoded one is a failed request
// that still hands over what arrived.
#ifndef _WIN32
// A window waiting on a silent server must keep painting: the wait callback runs all along, not once a second.
TEST(WebRequestWaiting, theWaitCallbackRunsWhileASilentServerHoldsTheRequest) {
    // The short 300 ms limit ends the wait. Expecting 5 calls asks for far fewer than the roughly
    // 18 slices that fit into 300 ms, which leaves slack for a loaded machine.
    RawHttpServer silent(RawHttpServer::silent());
    TransportSettings transport = shortTimeout();
    int calls = 0;
    transport.whileWaiting = [&calls] { ++calls; };
    WebRequestOptions options;
    const WebResponse response = WebRequest(silent.url("/douyin_ver.txt"), options, transport);
    EXPECT_FALSE(response.completed());
    EXPECT_GE(calls, 5) << "300 ms of waiting in slices of 16 ms";
}

// A no-op callback makes the request go through the waiting loop; the answer must come back with
// the same status and body as without one.
TEST(WebRequestWaiting, anAnswerArrivesThroughTheWaitingLoopUnchanged) {
    RawHttpServer server(RawHttpServer::reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"));
    TransportSettings transport;
    transport.whileWaiting = [] {};
    WebRequestOptions options;
    const WebResponse response = WebRequest(server.url("/x"), options, transport);
    EXPECT_TRUE(response.completed()) << response.failure;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
}
#endif

TEST(WebRequestTls, encodedAnswersAreFailedRequests) {
    TestHttpsServer server;
    // Returns a handler that labels the same three bytes with the given Content-Encoding.
    // "identity" counts as unencoded, while any list naming another coding, such as "identity,
    // br", does not.
    const auto answer = [](std::string coding) {
        return [coding](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", coding);
            response.set_content("\x1f\x8b\x08", "text/plain");
        };
    };
    server.setHandler("/identity", answer("identity"));
    server.setHandler("/gzip", answer("gzip"));
    server.setHandler("/br", answer("identity, br"));
    EXPECT_EQ(FetchText(server.baseUrl() + "identity", trustingTestCa()), "\x1f\x8b\x08");
    // For each encoded answer, FetchText gives nullopt, while WebRequest reports a failure but
    // still returns the raw bytes.
    for (const char* path : {"gzip", "br"}) {
        EXPECT_EQ(FetchText(server.baseUrl() + path, trustingTestCa()), std::nullopt) << path;
        WebRequestOptions options;
        const WebResponse response = WebRequest(server.baseUrl() + path, options, trustingTestCa());
        EXPECT_FALSE(response.completed()) << path;
        EXPECT_EQ(response.body, "\x1f\x8b\x08") << path;
    }
}

// libcurl refuses any text longer than 8,000,000 bytes. A refused CA bundle used to end in a certificate error that
// blamed the server.
TEST(WebRequestRefusedOptions, caBundleLibcurlRefusesFailsTheRequestNamingTheOption) {
    TestHttpsServer server;
    server.setResponse("/douyin_ver.txt", 200, "7");
    test::TempDir dir;
    // Padding the valid CA with 8,000,000 newlines pushes the bundle past libcurl's limit. The
    // failure must name the blob option, and the server must never be reached.
    dir.write("ca.pem", ReadWholeFile(TestCertificates::trustedCa()) + std::string(8'000'000, '\n'));
    TransportSettings transport;
    transport.caFile = (dir / "ca.pem").string();
    WebRequestOptions options;
    const WebResponse response = WebRequest(server.baseUrl() + "douyin_ver.txt", options, transport);
    EXPECT_NE(response.failure.find("CURLOPT_CAINFO_BLOB"), std::string::npos) << response.failure;
    EXPECT_TRUE(server.requests().empty());
}

// A limit beyond libcurl's signed size would wrap negative and be refused; it means no limit, as it always did.
TEST(WebRequestRefusedOptions, bodyLimitBeyondLibcurlsRangeIsNoLimit) {
    TestHttpsServer server;
    server.setResponse("/douyin_ver.txt", 200, "7");
    TransportSettings transport = trustingTestCa();
    transport.maxBodyBytes = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(FetchText(server.baseUrl() + "douyin_ver.txt", transport), "7");
}

// certFile and keyFile choose the identity the server presents; caFile is the bundle the client
// verifies against.
struct TlsCase {
    const char* name;
    std::string certFile;
    std::string keyFile;
    std::string caFile;
};

class WebRequestTlsRefusals : public testing::TestWithParam<TlsCase> {};

// Each case must fail verification before any body arrives: an empty body, no completion, and
// nullopt from FetchText.
TEST_P(WebRequestTlsRefusals, unverifiableServersGiveNoText) {
    const TlsCase& c = GetParam();
    TestHttpsServer server(c.certFile, c.keyFile);
    server.setResponse("/douyin_ver.txt", 200, "7");
    TransportSettings transport;
    transport.caFile = c.caFile;
    WebRequestOptions options;
    const WebResponse response = WebRequest(server.baseUrl() + "douyin_ver.txt", options, transport);
    EXPECT_FALSE(response.completed());
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(FetchText(server.baseUrl() + "douyin_ver.txt", transport), std::nullopt);
}

// untrustedCa: the server's certificate is signed by a CA outside the bundle. systemStoreOnly: an
// empty caFile leaves only the system store. wrongHostName: the certificate is for another host.
// unreadableCaFile: the named bundle is missing, and the request still fails.
INSTANTIATE_TEST_SUITE_P(
    Certificates, WebRequestTlsRefusals,
    testing::Values(TlsCase{"untrustedCa", TestCertificates::untrustedCert(), TestCertificates::untrustedKey(),
                            TestCertificates::trustedCa()},
                    TlsCase{"systemStoreOnly", TestCertificates::serverCert(), TestCertificates::serverKey(), ""},
                    TlsCase{"wrongHostName", TestCertificates::wrongHostCert(), TestCertificates::wrongHostKey(),
                            TestCertificates::trustedCa()},
                    TlsCase{"unreadableCaFile", TestCertificates::serverCert(), TestCertificates::serverKey(),
                            TestCertificates::dir() + "/missing.pem"}),
    test::CaseName());

} // namespace
} // namespace qingtan
