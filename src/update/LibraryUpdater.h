#pragma once

#include "SystemProxy.h"
#include "TextTypes.h"
#include "UpdateOutcome.h"

#include <filesystem>
#include <functional>
#include <string>

namespace qingtan {

// Where the word-library server is, how long to wait for it and how to reach it.
struct ServerConfig {
    std::string baseUrl; // https URL ending in "/"
    std::string caFile;  // extra CA bundle to trust; empty = system store only
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;                      // for the whole update, all its requests together
    EnvironmentFn environment = ProcessEnvironment(); // where the proxy variables are read (SystemProxyFor)
};

// The server the program was built for (QINGTAN_SERVER_BASE_URL, QINGTAN_SERVER_CA_FILE).
ServerConfig DefaultServerConfig();

struct UpdateContext {
    std::filesystem::path directory; // where douyin_ver.txt, douyin_ck.txt, douyin_allow.txt and douyin_claims.txt live
    ServerConfig server;
    ShowStatusFn showStatus;
    std::function<void()> processEvents; // called while waiting on the server and during Base64Decode; may be empty
};

// Brings douyin_ck.txt, douyin_allow.txt, douyin_claims.txt and douyin_ver.txt in `context.directory` in step with
// the server, shows the outcome's text through `context.showStatus` and returns the outcome. With the library source
// LocalSourceValue() (as restored from the settings) it makes no request and touches no file. A library that is not
// whole is fetched again even under the server's version. Whenever the library is fetched the exceptions and the
// claim rules are too; a server that has none of either (404) withdraws the local ones. When a request fails or ends
// past the update's one deadline, the server's version is not one qingtan-publish writes (IsPublishableVersion), or
// the library, the exceptions or the rules would not be whole, it writes nothing and says so in red, naming the proxy
// when one was used; files are replaced atomically, the exceptions and the rules (or their removal) first, then the
// library, then the version that vouches for all of them.
UpdateOutcome LibraryUpdater(const UpdateContext& context, const AnsiText& librarySource);

} // namespace qingtan
