#include "SystemProxy.h"

#include "FakeEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace qingtan {
namespace {

struct ProxyCase {
    const char* name;
    std::map<std::string, std::string> variables;
    std::string url;
    std::string proxy;
};

void PrintTo(const ProxyCase& c, std::ostream* out) {
    *out << c.name;
}

class SystemProxy : public testing::TestWithParam<ProxyCase> {};

TEST_P(SystemProxy, isReadFromTheVariablesAsCurlReadsThem) {
    EXPECT_EQ(SystemProxyFor(GetParam().url, test::FakeEnvironment(GetParam().variables)), GetParam().proxy);
}

const std::string kHttps = "https://srv.test/douyin_ver.txt";
const std::string kHttp = "http://srv.test/douyin_ver.txt";

INSTANTIATE_TEST_SUITE_P(
    Variables, SystemProxy,
    testing::Values(
        ProxyCase{"noneSet", {}, kHttps, ""}, ProxyCase{"httpsProxy", {{"https_proxy", "p:1"}}, kHttps, "p:1"},
        ProxyCase{"upperCaseHttpsProxy", {{"HTTPS_PROXY", "P:2"}}, kHttps, "P:2"},
        ProxyCase{"lowerCaseFirst", {{"https_proxy", "p:1"}, {"HTTPS_PROXY", "P:2"}}, kHttps, "p:1"},
        ProxyCase{"httpProxyIsNotForHttps", {{"http_proxy", "h:1"}}, kHttps, ""},
        ProxyCase{"allProxy", {{"all_proxy", "a:1"}}, kHttps, "a:1"},
        ProxyCase{"upperCaseAllProxy", {{"ALL_PROXY", "A:2"}}, kHttps, "A:2"},
        ProxyCase{"schemeProxyBeforeAllProxy", {{"all_proxy", "a:1"}, {"HTTPS_PROXY", "P:2"}}, kHttps, "P:2"},
        ProxyCase{"emptyCountsAsUnset", {{"https_proxy", ""}, {"ALL_PROXY", "A:2"}}, kHttps, "A:2"},
        ProxyCase{"httpTakesLowerCaseOnly", {{"HTTP_PROXY", "H:2"}}, kHttp, ""},
        ProxyCase{"httpProxy", {{"http_proxy", "h:1"}, {"ALL_PROXY", "A:2"}}, kHttp, "h:1"},
        ProxyCase{"noProxyExemptsTheHost", {{"https_proxy", "p:1"}, {"no_proxy", "srv.test"}}, kHttps, ""},
        ProxyCase{"upperCaseNoProxy", {{"https_proxy", "p:1"}, {"NO_PROXY", ".test"}}, kHttps, ""},
        ProxyCase{"lowerCaseNoProxyFirst",
                  {{"https_proxy", "p:1"}, {"no_proxy", "other.test"}, {"NO_PROXY", "srv.test"}},
                  kHttps,
                  "p:1"},
        ProxyCase{"emptyNoProxyCountsAsUnset",
                  {{"https_proxy", "p:1"}, {"no_proxy", ""}, {"NO_PROXY", "srv.test"}},
                  kHttps,
                  ""},
        ProxyCase{"bracketedIpv6Host", {{"https_proxy", "p:1"}, {"no_proxy", "::1"}}, "https://[::1]:8443/", ""}),
    testing::PrintToStringParamName());

TEST(NoProxy, exemptsNamesWithTheirSubdomainsAndAddressesWithTheirNetworks) {
    const std::pair<const char*, const char*> exempt[] = {
        {"anything.test", "*"},          {"example.com", "example.com"},      {"www.example.com", "example.com"},
        {"example.com.", "example.com"}, {"www.example.com", ".example.com"}, {"example.com", "example.com."},
        {"b.test", "a.test, b.test"},    {"b.test", "a.test,,b.test"},        {"example.com", "EXAMPLE.com"},
        {"127.0.0.1", "127.0.0.1"},      {"127.1.2.3", "127.0.0.0/8"},        {"::1", "::1"},
        {"fe80::1", "fe80::/10"},        {"10.1.1.1", "10.1.1.1/0"},
    };
    for (const auto& [host, list] : exempt) {
        EXPECT_TRUE(NoProxyExempts(host, list)) << host << " / " << list;
    }
    const std::pair<const char*, const char*> proxied[] = {
        {"notexample.com", "example.com"},
        {"example.com", "www.example.com"},
        {"b.test", ""},
        {"127.0.0.2", "127.0.0.1"},
        {"128.0.0.1", "127.0.0.0/8"},
        {"10.0.0.1", "10.0.0.0/33"},
        {"fec0::1", "fe80::/10"},
        {"127.0.0.1", "localhost"},
        {"::1", "127.0.0.1"},
        {"b.test", "a.test,*"},
    };
    for (const auto& [host, list] : proxied) {
        EXPECT_FALSE(NoProxyExempts(host, list)) << host << " / " << list;
    }
}

TEST(ProxyForDisplay, leavesOutCredentialsAndKeepsToOneShortLine) {
    EXPECT_EQ(ProxyForDisplay("http://user:secret@proxy.test:3128"), "http://proxy.test:3128");
    EXPECT_EQ(ProxyForDisplay("user:secret@proxy.test:3128"), "proxy.test:3128");
    EXPECT_EQ(ProxyForDisplay("http://proxy.test:3128/a@b"), "http://proxy.test:3128/a@b");
    EXPECT_EQ(ProxyForDisplay("http://p\r\n\x1b[31m:1"), "http://p???[31m:1");
    EXPECT_EQ(ProxyForDisplay(std::string(1000, 'p')), std::string(100, 'p') + "...");
}

} // namespace
} // namespace qingtan
