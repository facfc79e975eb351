#pragma once

#include "SystemProxy.h"
#include "TextTypes.h"
#include "WebRequest.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qingtan {

// What goes out, worked out from the caller's inputs before any HTTP client sees them, so every transport sends the
// same request.
struct PreparedRequest {
    HttpMethod method = HttpMethod::Get;
    bool https = false;
    std::string target; // scheme, host, port and path as UrlHost, UrlPort and UrlPath give them
    AnsiText agent;
    AnsiText headers; // the lines to send, joined by CR LF
    ByteBuffer body;
    std::string proxy;        // empty: a direct connection, or the system's settings when systemProxy
    bool systemProxy = false; // the caller named no proxy: `proxy` is the environment's, if any
    bool followRedirects = true;
    bool keepCookiesAcrossRedirects = true;
};

inline constexpr long kMaxRedirects = 20;

std::string_view VerbOf(HttpMethod method);

// Completes the caller's inputs and writes back the header text and body that go out (extraHeaders, postBytes).
PreparedRequest PrepareRequest(const AnsiText& url, WebRequestOptions& options, const EnvironmentFn& environment);

// Why an answer is not the resource although it arrived: a Content-Encoding or Transfer-Encoding other than identity
// (and chunked) in its header block; nothing when it has none.
std::optional<std::string> UnrequestedEncoding(std::string_view headerBlock);

std::string BodyOverLimitText(std::size_t maxBodyBytes);

// Hands the final response's header block to the caller (5000 blanks when it did not arrive whole or does not fit)
// with the cookies it set, merged with the sent ones unless the caller asked not to.
void StoreHeadersAndCookies(std::string headerBlock, bool complete, WebRequestOptions& options);

} // namespace qingtan
