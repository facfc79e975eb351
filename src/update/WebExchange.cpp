#include "WebExchange.h"

#include "TextUtilities.h"
#include "WebTextUtilities.h"

#include <array>

namespace qingtan {
namespace {

constexpr std::array<std::string_view, 8> kVerbs{"GET", "POST", "HEAD", "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT"};
constexpr std::size_t kResponseHeaderCapacity = 5000;

bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    return FindText(text, needle, 1, true) != -1;
}

AnsiText chooseAgent(const AnsiText& headers) {
    if (!containsIgnoringCase(headers, "User-Agent:")) {
        return AnsiText(DefaultUserAgent);
    }
    AnsiText agent = TrimBlanks(TextBetween(headers + "\r\n", "User-Agent:", "\r\n"));
    return agent.empty() ? TextAfterColon(headers) : agent;
}

void completeDefaultHeaders(AnsiText& headers, const AnsiText& url, HttpMethod method) {
    if (headers.empty()) {
        headers = "Accept: */*";
    }
    if (!containsIgnoringCase(headers, "Accept:")) {
        headers += "\r\nAccept: */*";
    }
    if (!containsIgnoringCase(headers, "Referer:")) {
        headers += "\r\nReferer: " + url;
    }
    if (!containsIgnoringCase(headers, "Accept-Language:")) {
        headers += "\r\nAccept-Language: zh-cn";
    }
    if (method == HttpMethod::Post && !containsIgnoringCase(headers, "Content-Type:")) {
        headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    }
}

void addCookieLine(AnsiText& headers, const AnsiText& sendCookies) {
    if (!sendCookies.empty()) {
        headers += FindText(sendCookies, "Cookie:") != -1 ? "\r\n" + sendCookies : "\r\nCookie: " + sendCookies;
    }
}

// The body goes with every verb but GET; postBytes receives postText's bytes when it has none of its own.
ByteBuffer requestBody(HttpMethod method, WebRequestOptions& options) {
    if (method == HttpMethod::Get) {
        return {};
    }
    if (!options.postBytes || options.postBytes->empty()) {
        options.postBytes = options.postText.value_or(AnsiText());
    }
    return *options.postBytes;
}

// The caller's proxy (an empty text: a direct connection) or, when the caller named none, the system's. The client
// gets the choice made here, so the proxy a failure names is the one that was used.
std::string proxyFor(const std::optional<AnsiText>& proxyText, const AnsiText& url, bool https,
                     const EnvironmentFn& environment) {
    if (!proxyText) {
        return SystemProxyFor(url, environment);
    }
    if (proxyText->empty()) {
        return {};
    }
    return ProxyForScheme(https ? *proxyText : "http=" + *proxyText, https ? "https" : "http");
}

// The host as a URL writes it: an IPv6 address in brackets.
AnsiText urlHostPart(const AnsiText& host) {
    return host.find(':') != AnsiText::npos ? "[" + host + "]" : host;
}

AnsiText cookiesFrom(const AnsiText& responseHeaders) {
    AnsiText cookies;
    for (const AnsiText& line : SplitKeepingEmpty(responseHeaders, "\r\n")) {
        if (TextBefore(line, ": ") != "Set-Cookie") {
            continue;
        }
        AnsiText cookie;
        if (FindText(line, ";") != -1) {
            cookie = TrimBlanks(TextBetween(line, "Set-Cookie:", ";"));
        } else {
            AnsiText rest = line;
            for (int at; (at = FindText(rest, "Set-Cookie:", 1, true)) != -1;) {
                rest.erase(static_cast<std::size_t>(at - 1), std::string_view("Set-Cookie:").size());
            }
            cookie = TrimBlanks(rest);
        }
        cookies.append(cookie).append("; ");
    }
    cookies.resize(cookies.size() >= 2 ? cookies.size() - 2 : 0);
    return cookies;
}

} // namespace

std::string_view VerbOf(HttpMethod method) {
    return kVerbs[static_cast<std::size_t>(method)];
}

PreparedRequest PrepareRequest(const AnsiText& url, WebRequestOptions& options, const EnvironmentFn& environment) {
    PreparedRequest request;
    const int method = options.method.value_or(0);
    request.method = method < 0 || method > 7 ? HttpMethod::Get : static_cast<HttpMethod>(method);
    request.https = AsciiLower(std::string_view(url).substr(0, 8)) == "https://";
    // The client gets the URL rebuilt from UrlHost, UrlPort and UrlPath, so host, port and path on the wire are the
    // ones those operations give (a URL without scheme is plain http, the path goes out unchanged).
    request.target = (request.https ? "https://" : "http://") + urlHostPart(UrlHost(url)) + ":" +
                     std::to_string(UrlPort(url)) + UrlPath(url);

    AnsiText headers = options.extraHeaders.value_or(AnsiText());
    if (options.capitalizeHeaderNames.value_or(true)) {
        headers = CapitalizeHeaderNames(headers);
    }
    // The agent comes from the caller's own lines, before the defaults and the cookies join them.
    request.agent = chooseAgent(headers);
    if (options.completeHeaders.value_or(true)) {
        completeDefaultHeaders(headers, url, request.method);
    }
    addCookieLine(headers, options.sendCookies.value_or(AnsiText()));
    options.extraHeaders = headers;
    request.headers = headers;

    request.body = requestBody(request.method, options);
    request.proxy = proxyFor(options.proxy, url, request.https, environment);
    request.systemProxy = !options.proxy;
    request.followRedirects = !options.noRedirect.value_or(false);
    request.keepCookiesAcrossRedirects = !options.sendCookies;
    return request;
}

// The request asks for no encoding, so a body the server encoded anyway (gzip, say) is not the resource: stored as
// it came, it would read as three bytes of gzip header for ever. Transfer codings other than chunked likewise.
std::optional<std::string> UnrequestedEncoding(std::string_view headerBlock) {
    for (const AnsiText& line : SplitKeepingEmpty(headerBlock, "\r\n")) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const AnsiText name = AsciiLower(TrimBlanks(std::string_view(line).substr(0, colon)));
        if (name != "content-encoding" && name != "transfer-encoding") {
            continue;
        }
        for (const AnsiText& coding : SplitKeepingEmpty(AsciiLower(line.substr(colon + 1)), ",")) {
            const AnsiText trimmed = TrimBlanks(coding);
            if (!trimmed.empty() && trimmed != "identity" && !(name == "transfer-encoding" && trimmed == "chunked")) {
                return "the answer is encoded (" + name + ": " + trimmed + ") although no encoding was asked for";
            }
        }
    }
    return std::nullopt;
}

std::string BodyOverLimitText(std::size_t maxBodyBytes) {
    return "the body is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

void StoreHeadersAndCookies(std::string headerBlock, bool complete, WebRequestOptions& options) {
    if (complete && headerBlock.size() < kResponseHeaderCapacity) {
        options.responseHeaders = std::move(headerBlock);
    } else {
        options.responseHeaders = AnsiText(kResponseHeaderCapacity, ' ');
    }
    AnsiText received = cookiesFrom(*options.responseHeaders);
    if (options.mergeCookies.value_or(true) && options.sendCookies) {
        received = MergeCookies(*options.sendCookies, received);
    }
    options.receivedCookies = std::move(received);
}

} // namespace qingtan
