#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qingtan {

// One environment variable's value; nothing when it is not set.
using EnvironmentFn = std::function<std::optional<std::string>(const std::string& name)>;

// The variables of this process.
EnvironmentFn ProcessEnvironment();

// The proxy the environment names for a request to `url`, read as libcurl reads it, so the update goes where curl
// and the system's other programs go: none when no_proxy (else NO_PROXY) exempts the host; otherwise
// <scheme>_proxy, then for https HTTPS_PROXY (plain http takes the lower-case http_proxy only), then all_proxy, then
// ALL_PROXY. A variable set to nothing counts as not set. Empty means a direct connection.
std::string SystemProxyFor(std::string_view url, const EnvironmentFn& environment);

// True when a no_proxy list exempts `host` (lower case; an IPv6 address without brackets). "*" exempts every host;
// otherwise the entries stand between commas and blanks: a name exempts itself and its subdomains (a leading or
// trailing dot aside), an IP address itself, and "address/bits" the addresses of that network.
bool NoProxyExempts(std::string_view host, std::string_view noProxyList);

// The proxy as a message may show it: without a user name and password written into it, control characters as "?",
// and cut to 100 bytes (then ending in "...").
std::string ProxyForDisplay(std::string_view proxy);

} // namespace qingtan
