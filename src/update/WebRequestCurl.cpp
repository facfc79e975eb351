#include "FileHelpers.h"
#include "TextUtilities.h"
#include "WebExchange.h"
#include "WebRequest.h"
#include "WebTextUtilities.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

namespace qingtan {
namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;

// libcurl wants one global initialisation before the first handle; a function-local static runs it exactly once,
// also when several threads make their first request together.
bool initialiseCurl() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// The header text as libcurl's list. libcurl adds Accept, Expect and Content-Type lines of its own unless told not
// to; an entry "Name:" removes them, so only the lines of the header text go out. A line "Name:" with nothing after
// the colon is written "Name;", libcurl's form for sending an empty value.
HeaderList toHeaderList(const AnsiText& headers) {
    curl_slist* list = nullptr;
    const auto add = [&list](const std::string& line) {
        if (curl_slist* grown = curl_slist_append(list, line.c_str())) {
            list = grown;
        }
    };
    for (const AnsiText& line : SplitKeepingEmpty(headers, "\r\n")) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && TrimBlanks(std::string_view(line).substr(colon + 1)).empty()) {
            add(line.substr(0, colon) + ";");
        } else if (!line.empty()) {
            add(line);
        }
    }
    for (const char* internal : {"Accept:", "Expect:", "Content-Type:"}) {
        if (FindText(headers, internal, 1, true) == -1) {
            add(internal);
        }
    }
    return HeaderList(list);
}

// What libcurl writes into and reads from while it transfers; it stays in place until the transfer ends.
struct Transfer {
    ByteBuffer body;
    std::size_t maxBody = 0;
    bool overLimit = false;
    std::string headerBlock; // of the latest response, lines normalised to CR LF
    bool headerBlockComplete = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    std::string caBundle; // handed to libcurl without a copy; empty: the system's store alone
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes > transfer->maxBody - transfer->body.size()) {
        transfer->overLimit = true;
        return 0; // makes libcurl end the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    // A status line starts the headers of a new response (a redirect hop or an interim 1xx): only the final
    // response's headers are kept.
    if (line.starts_with("HTTP/")) {
        transfer->headerBlock.clear();
        transfer->headerBlockComplete = false;
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    transfer->headerBlock.append(line).append("\r\n");
    if (line.empty()) {
        transfer->headerBlockComplete = true;
    }
    return bytes;
}

// The option by libcurl's own name, so the text matches its documentation.
std::string refusalText(CURLoption option, CURLcode code) {
    const curl_easyoption* known = curl_easy_option_by_id(option);
    const std::string name =
        known != nullptr ? "CURLOPT_" + std::string(known->name) : "option " + std::to_string(static_cast<int>(option));
    return "the HTTP client refused " + name + " (" + curl_easy_strerror(code) + ")";
}

// Sets libcurl options in turn and keeps the first one libcurl refuses, leaving the rest unset. A refused option
// leaves the request other than asked for (unverified, without a limit, open to other protocols), so the caller
// sends nothing then.
class CurlOptions {
public:
    explicit CurlOptions(CURL* curl) : m_curl(curl) {}

    template <typename Value>
    void set(CURLoption option, Value value) {
        if (m_refusal) {
            return;
        }
        if (const CURLcode code = curl_easy_setopt(m_curl, option, value); code != CURLE_OK) {
            m_refusal = refusalText(option, code);
        }
    }

    const std::optional<std::string>& refusal() const { return m_refusal; }

private:
    CURL* m_curl;
    std::optional<std::string> m_refusal;
};

void setMethodOptions(CurlOptions& options, const PreparedRequest& request) {
    switch (request.method) {
    case HttpMethod::Get:
        options.set(CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Head:
        // libcurl sends no body with HEAD and must not wait for one in the answer.
        options.set(CURLOPT_NOBODY, 1L);
        break;
    default:
        options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        options.set(CURLOPT_POSTFIELDS, request.body.data());
        if (request.method != HttpMethod::Post) {
            options.set(CURLOPT_CUSTOMREQUEST, VerbOf(request.method).data());
        }
        break;
    }
}

void setRequestOptions(CurlOptions& options, const PreparedRequest& request, const HeaderList& headers) {
    options.set(CURLOPT_URL, request.target.c_str());
    options.set(CURLOPT_PATH_AS_IS, 1L);
    options.set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    options.set(CURLOPT_PROTOCOLS_STR, "http,https");
    options.set(CURLOPT_USERAGENT, request.agent.c_str());
    options.set(CURLOPT_HTTPHEADER, headers.get());
    options.set(CURLOPT_PROXY, request.proxy.c_str());
    options.set(CURLOPT_NOPROXY, "");
    options.set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // With cookies of its own the caller handles cookies; otherwise cookies set during redirects are kept for the
    // later hops of this one call.
    if (request.keepCookiesAcrossRedirects) {
        options.set(CURLOPT_COOKIEFILE, "");
    }
    setMethodOptions(options, request);
}

void setTransferOptions(CurlOptions& options, const TransportSettings& transport, Transfer& transfer) {
    options.set(CURLOPT_NOSIGNAL, 1L);
    options.set(CURLOPT_ERRORBUFFER, transfer.errorText.data());
    options.set(CURLOPT_WRITEFUNCTION, onBody);
    options.set(CURLOPT_WRITEDATA, &transfer);
    options.set(CURLOPT_HEADERFUNCTION, onHeader);
    options.set(CURLOPT_HEADERDATA, &transfer);
    options.set(CURLOPT_CONNECTTIMEOUT_MS, transport.connectTimeoutMs);
    options.set(CURLOPT_TIMEOUT_MS, transport.totalTimeoutMs);
    // A limit beyond curl_off_t would wrap negative, which libcurl refuses; one that large is no limit anyway.
    options.set(CURLOPT_MAXFILESIZE_LARGE,
                static_cast<curl_off_t>(std::min<std::uintmax_t>(
                    transport.maxBodyBytes, static_cast<std::uintmax_t>(std::numeric_limits<curl_off_t>::max()))));
}

// Redirects are followed, but one from https may only lead to https: a plain-http hop would hand the word library
// to anyone on the path.
void setRedirectOptions(CurlOptions& options, const PreparedRequest& request) {
    options.set(CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    options.set(CURLOPT_MAXREDIRS, kMaxRedirects);
    options.set(CURLOPT_REDIR_PROTOCOLS_STR, request.https ? "https" : "http,https");
}

// The system's CA bundle followed by the extra one, so the extra CA is trusted in addition to, not instead of, the
// system's. Empty when the extra file cannot be read.
std::string caBundleWith(CURL* handle, const std::string& extraFile) {
    const ByteBuffer extra = ReadWholeFile(PathFromUtf8(extraFile));
    if (extra.empty()) {
        return {};
    }
    std::string bundle;
    char* systemFile = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile != nullptr) {
        bundle = ReadWholeFile(systemFile);
    }
    return bundle + "\n" + extra;
}

void setTlsOptions(CurlOptions& options, Transfer& transfer) {
    options.set(CURLOPT_SSL_VERIFYPEER, 1L);
    options.set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer.caBundle.empty()) {
        curl_blob blob{transfer.caBundle.data(), transfer.caBundle.size(), CURL_BLOB_NOCOPY};
        options.set(CURLOPT_CAINFO_BLOB, &blob);
    }
#ifdef _WIN32
    // Windows keeps its trusted roots in its own store rather than in a bundle file.
    options.set(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
}

// Why libcurl refused one of the options, or nothing when it took them all.
std::optional<std::string> configureTransfer(CURL* curl, const PreparedRequest& request, const HeaderList& headers,
                                             const TransportSettings& transport, Transfer& transfer) {
    CurlOptions options(curl);
    setRequestOptions(options, request, headers);
    setTransferOptions(options, transport, transfer);
    setRedirectOptions(options, request);
    setTlsOptions(options, transfer);
    return options.refusal();
}

std::string exchangeFailure(CURLcode result, const Transfer& transfer, std::size_t maxBody) {
    if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        return BodyOverLimitText(maxBody);
    }
    if (result != CURLE_OK) {
        return transfer.errorText[0] != '\0' ? transfer.errorText.data() : curl_easy_strerror(result);
    }
    return UnrequestedEncoding(transfer.headerBlock).value_or(std::string());
}

WebResponse readResponse(CURL* curl, CURLcode result, Transfer& transfer, std::size_t maxBody,
                         WebRequestOptions& options) {
    WebResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.failure = exchangeFailure(result, transfer, maxBody);
    response.body = std::move(transfer.body);
    StoreHeadersAndCookies(std::move(transfer.headerBlock), transfer.headerBlockComplete, options);
    return response;
}

WebResponse failedRequest(std::string failure) {
    WebResponse response;
    response.failure = std::move(failure);
    return response;
}

constexpr int kWaitSliceMs = 16; // about one frame

// The transfer. With a wait callback it runs on libcurl's multi interface in slices of a frame, calling back
// between them: its progress callback comes only about once a second while a server stays silent.
CURLcode perform(CURL* handle, const std::function<void()>& whileWaiting) {
    if (!whileWaiting) {
        return curl_easy_perform(handle);
    }
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK) {
        return CURLE_OUT_OF_MEMORY;
    }
    CURLcode result = CURLE_RECV_ERROR;
    for (int running = 1; running > 0;) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            break;
        }
        if (running > 0) {
            if (curl_multi_poll(multi.get(), nullptr, 0, kWaitSliceMs, nullptr) != CURLM_OK) {
                break;
            }
            whileWaiting();
        }
    }
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
            result = message->data.result;
        }
    }
    curl_multi_remove_handle(multi.get(), handle);
    return result;
}

} // namespace

WebResponse WebRequest(const AnsiText& url, WebRequestOptions& options, const TransportSettings& transport) {
    const PreparedRequest request = PrepareRequest(url, options, transport.environment);
    const CurlHandle handle(initialiseCurl() ? curl_easy_init() : nullptr);
    if (!handle) {
        return failedRequest("the HTTP client could not be initialised");
    }
    Transfer transfer;
    transfer.maxBody = transport.maxBodyBytes;
    if (!transport.caFile.empty()) {
        transfer.caBundle = caBundleWith(handle.get(), transport.caFile);
        if (transfer.caBundle.empty()) {
            return failedRequest("the CA file " + transport.caFile + " cannot be read");
        }
    }
    const HeaderList headers = toHeaderList(request.headers);
    if (std::optional<std::string> refusal = configureTransfer(handle.get(), request, headers, transport, transfer)) {
        return failedRequest(std::move(*refusal));
    }
    const CURLcode result = perform(handle.get(), transport.whileWaiting);
    return readResponse(handle.get(), result, transfer, transport.maxBodyBytes, options);
}

} // namespace qingtan
