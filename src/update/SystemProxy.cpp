/*
 * Works out which proxy, if any, the environment names for a URL, reading every variable through
 * an `EnvironmentFn` so callers can supply their own set. `NoProxyExempts` walks the exemption
 * list entry by entry, testing each one as an address or network when the host parses as an IP
 * address and as a domain suffix otherwise. `ProxyForDisplay` turns a chosen proxy into text short
 * and plain enough for a status line.
 */
#include "SystemProxy.h"

#include "WebTextUtilities.h"

#include <array>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <sys/socket.h>
#endif

namespace qingtan {
namespace {

// Bytes kept before "..." is appended, so a shown proxy is at most 103 bytes long.
constexpr std::size_t kMaxShownProxyBytes = 100;

// An empty value counts as unset, so an empty no_proxy falls through to NO_PROXY.
std::optional<std::string> variable(const EnvironmentFn& environment, const std::string& name) {
    std::optional<std::string> value = environment(name);
    return value && !value->empty() ? value : std::nullopt;
}

// An IP address in network byte order: 4 bytes for IPv4, 16 for IPv6.
struct IpAddress {
    // Zero until `parseAddress` sets AF_INET or AF_INET6.
    int family = 0;
    std::array<unsigned char, 16> bytes{};
    unsigned bits() const { return family == AF_INET ? 32 : 128; }
};

std::optional<IpAddress> parseAddress(const std::string& text) {
    IpAddress address;
    // IPv4 is tried first; an IPv4 address fills only the first 4 of the 16 bytes, and a host name
    // parses as neither and gives nothing.
    for (const int family : {AF_INET, AF_INET6}) {
        if (inet_pton(family, text.c_str(), address.bytes.data()) == 1) {
            address.family = family;
            return address;
        }
    }
    return std::nullopt;
}

// True when the first `bits` bits of both addresses agree.
bool samePrefix(const IpAddress& a, const IpAddress& b, unsigned bits) {
    // For 20 bits, the first 2 bytes are compared whole and the third under mask 0xF0.
    const unsigned whole = bits / 8;
    if (std::memcmp(a.bytes.data(), b.bytes.data(), whole) != 0) {
        return false;
    }
    const unsigned rest = bits % 8;
    const auto mask = static_cast<unsigned char>(0xFF << (8 - rest));
    // When `bits` is a whole number of bytes, `rest == 0` returns before `bytes[whole]` is read,
    // which for 128 bits would lie past the array.
    return rest == 0 || ((a.bytes[whole] ^ b.bytes[whole]) & mask) == 0;
}

// An entry "address" or "address/bits" against an address; bits out of range never match, none or 0 means all.
bool addressEntryMatches(const IpAddress& host, std::string_view entry) {
    // Without a slash, `substr(0, npos)` keeps the whole entry as the address.
    const std::size_t slash = entry.find('/');
    const std::optional<IpAddress> network = parseAddress(std::string(entry.substr(0, slash)));
    if (!network || network->family != host.family) {
        return false;
    }
    unsigned bits = host.bits();
    if (slash != std::string_view::npos) {
        const int written = TextToInteger(entry.substr(slash + 1));
        if (written < 0 || static_cast<unsigned>(written) > host.bits()) {
            return false;
        }
        bits = written == 0 ? host.bits() : static_cast<unsigned>(written);
    }
    return samePrefix(host, *network, bits);
}

// Strips at most one dot, from the front when `leading` and from the back otherwise.
std::string_view withoutDot(std::string_view name, bool leading) {
    if (!name.empty() && (leading ? name.front() : name.back()) == '.') {
        leading ? name.remove_prefix(1) : name.remove_suffix(1);
    }
    return name;
}

// "example.com" exempts example.com and www.example.com, never notexample.com.
bool nameEntryMatches(std::string_view host, std::string_view entry) {
    // Only the entry is lowered here; the host must already be lower case.
    const AnsiText name = AsciiLower(withoutDot(withoutDot(entry, false), true));
    if (name.empty() || name.size() > host.size()) {
        return false;
    }
    const std::string_view tail = host.substr(host.size() - name.size());
    return tail == name && (host.size() == name.size() || host[host.size() - name.size() - 1] == '.');
}

} // namespace

EnvironmentFn ProcessEnvironment() {
    // `getenv` runs on each call, so later changes to the environment are seen.
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
}

bool NoProxyExempts(std::string_view host, std::string_view noProxyList) {
    if (noProxyList == "*") {
        return true;
    }
    const std::optional<IpAddress> address = parseAddress(std::string(host));
    const std::string_view name = withoutDot(host, false);
    std::size_t pos = 0;
    while (pos < noProxyList.size()) {
        // Commas, blanks and tabs separate entries; runs of them give empty entries, which are
        // skipped.
        const std::size_t end = std::min(noProxyList.find_first_of(", \t", pos), noProxyList.size());
        const std::string_view entry = noProxyList.substr(pos, end - pos);
        pos = end + 1;
        if (!entry.empty() && (address ? addressEntryMatches(*address, entry) : nameEntryMatches(name, entry))) {
            return true;
        }
    }
    return false;
}

std::string SystemProxyFor(std::string_view url, const EnvironmentFn& environment) {
    const std::optional<std::string> noProxy = variable(environment, "no_proxy");
    // NO_PROXY is read only when no_proxy is unset or empty.
    const std::optional<std::string> exempt = noProxy ? noProxy : variable(environment, "NO_PROXY");
    if (exempt && NoProxyExempts(UrlHost(url), *exempt)) {
        return {};
    }
    const bool https = AsciiLower(url.substr(0, 8)) == "https://";
    // A CGI program gets the request's "Proxy:" header as HTTP_PROXY, so the upper-case name is not trusted for http.
    for (const std::string name :
         {https ? "https_proxy" : "http_proxy", https ? "HTTPS_PROXY" : "", "all_proxy", "ALL_PROXY"}) {
        // Skips the empty name that stands in for HTTPS_PROXY on plain http.
        if (!name.empty()) {
            if (std::optional<std::string> proxy = variable(environment, name)) {
                return *proxy;
            }
        }
    }
    return {};
}

std::string ProxyForDisplay(std::string_view proxy) {
    const std::size_t scheme = proxy.find("://");
    const std::size_t hostAt = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t at = proxy.find('@', hostAt);
    std::string shown(proxy);
    if (at != std::string_view::npos && proxy.find('/', hostAt) > at) {
        shown = std::string(proxy.substr(0, hostAt)) + std::string(proxy.substr(at + 1));
    }
    // Whatever a variable holds, the status line gets one short line.
    if (shown.size() > kMaxShownProxyBytes) {
        shown = shown.substr(0, kMaxShownProxyBytes) + "...";
    }
    // Bytes below 0x20 and DEL become '?'; bytes from 0x80 up are kept.
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return shown;
}

} // namespace qingtan
