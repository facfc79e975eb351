/*
 * Picks a proxy out of a proxy list and builds GET fetchers on `WebRequest`, each layer narrowing
 * the one below. `FetchResource` sorts an exchange into fetched, not found or failed. `FetchBytes`
 * keeps only a fetched body, and `FetchText` turns that body into text.
 */
#include "WebRequest.h"

#include "WebTextUtilities.h"

#include <algorithm>

namespace qingtan {

std::string ProxyForScheme(std::string_view proxyList, std::string_view scheme) {
    std::string bare;
    std::size_t pos = 0;
    while (pos < proxyList.size()) {
        // Entries end at a blank, ';' or tab; the first entry naming the scheme returns at once,
        // and only the first bare entry is remembered.
        const std::size_t end = std::min(proxyList.find_first_of(" ;\t", pos), proxyList.size());
        const std::string_view entry = proxyList.substr(pos, end - pos);
        pos = end + 1;
        if (entry.empty()) {
            continue;
        }
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            if (bare.empty()) {
                bare = entry;
            }
        } else if (AsciiLower(entry.substr(0, equals)) == AsciiLower(scheme)) {
            return std::string(entry.substr(equals + 1));
        }
    }
    return bare;
}

FetchedResource FetchResource(const AnsiText& url, const TransportSettings& transport) {
    // Every option is left absent: a GET with default headers through the system's proxy.
    WebRequestOptions options;
    WebResponse response = WebRequest(url, options, transport);
    // A failed exchange, including an oversized or encoded body, counts as Failed even when a
    // status arrived.
    if (!response.completed()) {
        return {};
    }
    // Only a completed 404 counts as NotFound; any other status outside 200-299 is Failed.
    if (response.status == 404) {
        return {FetchedResource::Outcome::NotFound, {}};
    }
    if (response.status < 200 || response.status > 299) {
        return {};
    }
    return {FetchedResource::Outcome::Fetched, std::move(response.body)};
}

std::optional<ByteBuffer> FetchBytes(const AnsiText& url, const TransportSettings& transport) {
    FetchedResource resource = FetchResource(url, transport);
    if (resource.outcome != FetchedResource::Outcome::Fetched) {
        return std::nullopt;
    }
    return std::move(resource.body);
}

std::optional<AnsiText> FetchText(const AnsiText& url, const TransportSettings& transport) {
    const std::optional<ByteBuffer> body = FetchBytes(url, transport);
    return body ? std::optional<AnsiText>(AnsiFromBuffer(*body)) : std::nullopt;
}

} // namespace qingtan
