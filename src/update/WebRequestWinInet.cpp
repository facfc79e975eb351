#include "FileHelpers.h"
#include "GbkCodec.h"
#include "RunWithDeadline.h"
#include "ServerCertificateCheck.h"
#include "TextUtilities.h"
#include "WebExchange.h"
#include "WebRequest.h"
#include "WebTextUtilities.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <wininet.h>

namespace qingtan {
namespace {

struct HandleCloser {
    void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, HandleCloser>;

constexpr DWORD kReadChunk = 16384;

// What the worker thread needs, copied, so that a request the caller stopped waiting for touches nothing of the
// caller's.
struct Exchange {
    PreparedRequest request;
    std::string winInetProxy; // the proxy in WinINet's form; empty: direct or the system's settings
    DWORD connectTimeoutMs = 0;
    DWORD totalTimeoutMs = 0;
    std::size_t maxBodyBytes = 0;
    ByteBuffer caPem;                // the extra CA's certificates; empty: the system's store alone
    std::function<void()> connected; // tells the waiting caller that the connection stands

    WebResponse response;
    std::string headerBlock;
    bool headerBlockComplete = false;
};

// WinINet's wide calls, so no text crosses the system's ANSI code page: URLs, headers and answers' header texts are
// converted through the program's own codec (code page 936; they are ASCII in practice).
std::wstring wide(std::string_view text) {
    const WideText converted = GbkCodec::toWide(text);
    return {converted.begin(), converted.end()};
}

std::string narrow(std::wstring_view text) {
    return GbkCodec::fromWide(std::u16string(text.begin(), text.end()));
}

std::string errorText(std::string_view what, DWORD error) {
    return std::string(what) + " (WinINet error " + std::to_string(error) + ")";
}

bool isCertificateError(DWORD error) {
    switch (error) {
    case ERROR_INTERNET_INVALID_CA:
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_SEC_CERT_ERRORS:
    case ERROR_INTERNET_SEC_CERT_NO_REV:
    case ERROR_INTERNET_SEC_CERT_REV_FAILED:
    case ERROR_INTERNET_SEC_CERT_REVOKED:
    case ERROR_INTERNET_SEC_INVALID_CERT:
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
        return true;
    default:
        return false;
    }
}

std::string sendFailure(DWORD error) {
    if (isCertificateError(error)) {
        return errorText("the server's certificate or TLS connection is not trusted", error);
    }
    if (error == ERROR_INTERNET_TIMEOUT) {
        return errorText("the server did not answer in time", error);
    }
    return errorText("the request could not be sent", error);
}

// The proxy as InternetOpen takes it: "host:port". It is handed to WinINet as an HTTP proxy, and WinINet takes no user
// name or password in a proxy's address, so any other proxy is refused rather than passed by.
std::optional<std::string> winInetProxy(const std::string& proxy, std::string& refusal) {
    std::string_view address = proxy;
    if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
        if (AsciiLower(address.substr(0, scheme)) != "http") {
            refusal = "the proxy " + ProxyForDisplay(proxy) + " is not an http:// proxy, the only kind used here";
            return std::nullopt;
        }
        address.remove_prefix(scheme + 3);
    }
    if (address.find('@') != std::string_view::npos) {
        refusal = "the proxy " + ProxyForDisplay(proxy) + " names a user, which WinINet does not take from an address";
        return std::nullopt;
    }
    while (!address.empty() && address.back() == '/') {
        address.remove_suffix(1);
    }
    return std::string(address);
}

// The request goes out once the connection, TLS handshake included, stands: from then on the connect time-out is met.
void CALLBACK onStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID, DWORD) {
    if (status == INTERNET_STATUS_SENDING_REQUEST && context != 0) {
        const Exchange& exchange = *reinterpret_cast<const Exchange*>(context);
        if (exchange.connected) {
            exchange.connected();
        }
    }
}

InternetHandle openSession(const Exchange& exchange) {
    const PreparedRequest& request = exchange.request;
    HINTERNET root = nullptr;
    if (!exchange.winInetProxy.empty()) {
        root = InternetOpenW(wide(request.agent).c_str(), INTERNET_OPEN_TYPE_PROXY, wide(exchange.winInetProxy).c_str(),
                             L"", 0);
    } else if (request.systemProxy) {
        // No proxy named anywhere: the one the system's Internet settings give, as the system's other programs use.
        root = InternetOpenW(wide(request.agent).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    } else {
        root = InternetOpenW(wide(request.agent).c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    }
    if (root != nullptr) {
        InternetSetStatusCallbackW(root, onStatus);
        // WinINet's own limits as well, where they work; 0 (none) leaves its defaults.
        const auto limit = [root](DWORD option, DWORD ms) {
            if (ms > 0) {
                InternetSetOptionW(root, option, &ms, sizeof ms);
            }
        };
        limit(INTERNET_OPTION_CONNECT_TIMEOUT, exchange.connectTimeoutMs);
        limit(INTERNET_OPTION_SEND_TIMEOUT, exchange.totalTimeoutMs);
        limit(INTERNET_OPTION_RECEIVE_TIMEOUT, exchange.totalTimeoutMs);
    }
    return InternetHandle(root);
}

// Certificates are verified in full. With a CA file of its own the client is told to let an unknown issuer pass,
// and the chain is then checked against that file before anything of the answer is used. Such a private CA publishes
// no revocation list, for which the client would fail the chain (12057), so revocation is not asked of it then.
bool setSecurityFlags(HINTERNET request, bool extraCa) {
    DWORD flags = 0;
    DWORD size = sizeof flags;
    if (!InternetQueryOptionW(request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &size)) {
        flags = 0;
    }
    flags &= ~static_cast<DWORD>(SECURITY_FLAG_IGNORE_REVOCATION | SECURITY_FLAG_IGNORE_UNKNOWN_CA |
                                 SECURITY_FLAG_IGNORE_WRONG_USAGE | SECURITY_FLAG_IGNORE_CERT_CN_INVALID |
                                 SECURITY_FLAG_IGNORE_CERT_DATE_INVALID | SECURITY_FLAG_IGNORE_REDIRECT_TO_HTTPS |
                                 SECURITY_FLAG_IGNORE_REDIRECT_TO_HTTP | SECURITY_FLAG_IGNORE_WEAK_SIGNATURE);
    if (extraCa) {
        flags |= SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_REVOCATION;
    }
    return InternetSetOptionW(request, INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof flags) != FALSE;
}

// The issuer is checked again on every answer: the client reuses a connection it kept from an earlier call, whose
// certificate passed under that call's CA file, without a new handshake.
std::optional<std::string> issuerFailure(HINTERNET request, const ByteBuffer& caPem) {
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    DWORD size = sizeof chain;
    if (!InternetQueryOptionW(request, INTERNET_OPTION_SERVER_CERT_CHAIN_CONTEXT, &chain, &size)) {
        return errorText("the server's certificate cannot be read", GetLastError());
    }
    std::optional<std::string> failure = ServerChainFailure(chain, caPem);
    CertFreeCertificateChain(chain);
    return failure;
}

std::optional<DWORD> numberHeader(HINTERNET request, DWORD query) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!HttpQueryInfoW(request, query | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> textHeader(HINTERNET request, DWORD query) {
    std::wstring text(1024, L'\0');
    for (;;) {
        DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t)); // sizes in bytes, not characters
        if (HttpQueryInfoW(request, query, text.data(), &bytes, nullptr)) {
            text.resize(bytes / sizeof(wchar_t));
            return narrow(text);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return std::nullopt;
        }
        text.resize(bytes / sizeof(wchar_t) + 1);
    }
}

// Reads the body into the response, within the bound; false when that failed, with the reason set.
bool readBody(HINTERNET request, Exchange& exchange) {
    WebResponse& response = exchange.response;
    // A declared length over the bound is refused before a byte is read.
    if (const std::optional<std::string> length = textHeader(request, HTTP_QUERY_CONTENT_LENGTH);
        length && TextToInteger(*length) >= 0 &&
        static_cast<std::size_t>(TextToInteger(*length)) > exchange.maxBodyBytes) {
        response.failure = BodyOverLimitText(exchange.maxBodyBytes);
        return false;
    }
    std::array<char, kReadChunk> buffer{};
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(request, buffer.data(), kReadChunk, &got)) {
            response.failure = errorText("the answer broke off", GetLastError());
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (got > exchange.maxBodyBytes - response.body.size()) {
            response.failure = BodyOverLimitText(exchange.maxBodyBytes);
            return false;
        }
        response.body.append(buffer.data(), got);
    }
}

// A body shorter than its declared length came over a connection that closed early.
std::optional<std::string> shortBody(HINTERNET request, const ByteBuffer& body) {
    const std::optional<std::string> length = textHeader(request, HTTP_QUERY_CONTENT_LENGTH);
    if (!length) {
        return std::nullopt;
    }
    const int declared = TextToInteger(*length);
    if (declared >= 0 && body.size() < static_cast<std::size_t>(declared)) {
        return "the connection closed after " + std::to_string(body.size()) + " of " + std::to_string(declared) +
               " bytes";
    }
    return std::nullopt;
}

bool isRedirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request and its answer. Returns where a redirect leads when it is to be followed, else nothing.
std::optional<std::string> exchangeOnce(HINTERNET root, const std::string& target, HttpMethod method,
                                        const ByteBuffer& body, Exchange& exchange) {
    const PreparedRequest& prepared = exchange.request;
    WebResponse& response = exchange.response;
    const bool https = AsciiLower(std::string_view(target).substr(0, 8)) == "https://";
    const InternetHandle connection(InternetConnectW(root, wide(UrlHost(target)).c_str(),
                                                     static_cast<INTERNET_PORT>(UrlPort(target)), nullptr, nullptr,
                                                     INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) {
        response.failure = errorText("the server cannot be reached", GetLastError());
        return std::nullopt;
    }
    // No cache, no dialogs, redirects handled here (so https never leads to http), and no cookie store that outlives
    // the call.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                  INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES |
                  INTERNET_FLAG_NO_AUTH;
    if (https) {
        flags |= INTERNET_FLAG_SECURE;
    }
    const InternetHandle request(HttpOpenRequestW(connection.get(), wide(VerbOf(method)).c_str(),
                                                  wide(UrlPath(target)).c_str(), L"HTTP/1.1", nullptr, nullptr, flags,
                                                  reinterpret_cast<DWORD_PTR>(&exchange)));
    if (!request) {
        response.failure = errorText("the request cannot be made", GetLastError());
        return std::nullopt;
    }
    if (https && !setSecurityFlags(request.get(), !exchange.caPem.empty())) {
        response.failure = errorText("the certificate checks cannot be set", GetLastError());
        return std::nullopt;
    }
    const std::wstring headers = wide(prepared.headers);
    if (!HttpSendRequestW(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                          body.empty() ? nullptr : const_cast<char*>(body.data()), static_cast<DWORD>(body.size()))) {
        response.failure = sendFailure(GetLastError());
        return std::nullopt;
    }
    if (https) {
        if (std::optional<std::string> failure = issuerFailure(request.get(), exchange.caPem)) {
            response.failure = std::move(*failure);
            return std::nullopt;
        }
    }
    response.status = static_cast<long>(numberHeader(request.get(), HTTP_QUERY_STATUS_CODE).value_or(0));
    const std::optional<std::string> block = textHeader(request.get(), HTTP_QUERY_RAW_HEADERS_CRLF);
    exchange.headerBlock = block.value_or(std::string());
    exchange.headerBlockComplete = block.has_value();
    if (prepared.followRedirects && isRedirect(static_cast<DWORD>(response.status))) {
        if (std::optional<std::string> location = textHeader(request.get(), HTTP_QUERY_LOCATION)) {
            return location;
        }
    }
    if (method != HttpMethod::Head && readBody(request.get(), exchange)) {
        if (std::optional<std::string> cut = shortBody(request.get(), response.body)) {
            response.failure = std::move(*cut);
        }
    }
    if (response.failure.empty()) {
        response.failure = UnrequestedEncoding(exchange.headerBlock).value_or(std::string());
    }
    return std::nullopt;
}

// A Location value made absolute against the URL it came from.
std::optional<std::string> resolveLocation(const std::string& base, const std::string& location) {
    const std::wstring wideBase = wide(base);
    const std::wstring wideLocation = wide(location);
    std::wstring combined(2048, L'\0');
    DWORD size = static_cast<DWORD>(combined.size()); // in characters
    if (!InternetCombineUrlW(wideBase.c_str(), wideLocation.c_str(), combined.data(), &size, ICU_NO_ENCODE)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return std::nullopt;
        }
        combined.resize(static_cast<std::size_t>(size) + 1);
        size = static_cast<DWORD>(combined.size());
        if (!InternetCombineUrlW(wideBase.c_str(), wideLocation.c_str(), combined.data(), &size, ICU_NO_ENCODE)) {
            return std::nullopt;
        }
    }
    combined.resize(size);
    return narrow(combined);
}

// The whole exchange, redirects included, as the worker thread runs it.
void runExchange(Exchange& exchange) {
    const InternetHandle root = openSession(exchange);
    if (!root) {
        exchange.response.failure = errorText("the HTTP client could not be opened", GetLastError());
        return;
    }
    std::string target = exchange.request.target;
    HttpMethod method = exchange.request.method;
    ByteBuffer body = exchange.request.body;
    for (long hop = 0;; ++hop) {
        exchange.response = WebResponse();
        const std::optional<std::string> location = exchangeOnce(root.get(), target, method, body, exchange);
        if (!location) {
            return;
        }
        if (hop == kMaxRedirects) {
            exchange.response.failure = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return;
        }
        const std::optional<std::string> next = resolveLocation(target, *location);
        const std::string scheme = next ? AsciiLower(next->substr(0, next->find(':'))) : std::string();
        // A plain-http hop from https would hand the word library to anyone on the path.
        if (!next || (scheme != "https" && (exchange.request.https || scheme != "http"))) {
            exchange.response.failure = "the redirect to " + *location + " is refused";
            return;
        }
        // As browsers and libcurl do: a 303 (but after a HEAD), and a 301 or 302 after a POST, is followed with a GET
        // without body.
        const auto status = exchange.response.status;
        if ((status == 303 && method != HttpMethod::Head) ||
            ((status == 301 || status == 302) && method == HttpMethod::Post)) {
            method = HttpMethod::Get;
            body.clear();
        }
        target = *next;
    }
}

DWORD clampedMs(long ms) {
    return ms <= 0 ? 0 : static_cast<DWORD>(std::min<long>(ms, 0x7FFFFFFF));
}

} // namespace

WebResponse WebRequest(const AnsiText& url, WebRequestOptions& options, const TransportSettings& transport) {
    const auto exchange = std::make_shared<Exchange>();
    exchange->request = PrepareRequest(url, options, transport.environment);
    exchange->connectTimeoutMs = clampedMs(transport.connectTimeoutMs);
    exchange->totalTimeoutMs = clampedMs(transport.totalTimeoutMs);
    exchange->maxBodyBytes = transport.maxBodyBytes;
    const auto failed = [&options](std::string failure) {
        StoreHeadersAndCookies({}, false, options);
        WebResponse response;
        response.failure = std::move(failure);
        return response;
    };
    if (!exchange->request.proxy.empty()) {
        std::string refusal;
        const std::optional<std::string> proxy = winInetProxy(exchange->request.proxy, refusal);
        if (!proxy) {
            return failed(refusal);
        }
        exchange->winInetProxy = *proxy;
    }
    if (!transport.caFile.empty()) {
        exchange->caPem = ReadWholeFile(PathFromUtf8(transport.caFile));
        if (exchange->caPem.empty()) {
            return failed("the CA file " + transport.caFile + " cannot be read");
        }
    }
    // WinINet's own time-outs do not end every wait (a TLS server that accepts and never answers holds it under some
    // systems), so the exchange runs on a worker thread that is no longer waited for at the deadline.
    const auto now = std::chrono::steady_clock::now();
    const auto limit = [now](long ms) {
        return now + (ms > 0 ? std::chrono::milliseconds(ms) : std::chrono::hours(24 * 365));
    };
    const JobDeadlines deadlines{limit(transport.connectTimeoutMs), limit(transport.totalTimeoutMs)};
    const auto job = [exchange](const std::function<void()>& connected) {
        exchange->connected = connected;
        runExchange(*exchange);
        exchange->connected = nullptr;
    };
    switch (RunWithDeadline(job, deadlines, transport.whileWaiting)) {
    case JobWait::NotStartedInTime:
        return failed("no connection within " + std::to_string(transport.connectTimeoutMs) + " ms");
    case JobWait::NotDoneInTime:
        return failed("no whole answer within " + std::to_string(transport.totalTimeoutMs) + " ms");
    case JobWait::Done:
        break;
    }
    StoreHeadersAndCookies(std::move(exchange->headerBlock), exchange->headerBlockComplete, options);
    return std::move(exchange->response);
}

} // namespace qingtan
