#include "LibraryUpdater.h"

#include "Base64.h"
#include "FileHelpers.h"
#include "LibraryAdditions.h"
#include "LibraryCheck.h"
#include "LibraryFileText.h"
#include "UpdateTexts.h"
#include "WebRequest.h"
#include "WordLibrary.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace qingtan {
namespace {

// Shows the outcome's text in its colour: red for a failure only.
UpdateOutcome report(const UpdateContext& context, UpdateOutcome outcome, const AnsiText& text) {
    context.showStatus(text, outcome == UpdateOutcome::Failed ? kRed : kGreen);
    return outcome;
}

using Clock = std::chrono::steady_clock;

// What the server publishes under one version: the library and, when it publishes any, the exceptions and the claim
// rules. Nothing for either: the server has none, so none may stay here either.
struct Publication {
    ByteBuffer library;
    std::optional<ByteBuffer> exceptions;
    std::optional<ByteBuffer> claims;
};

bool wholeExceptions(std::string_view bytes) {
    WordList words;
    return !ParseExceptions(bytes, words);
}

bool wholeClaims(std::string_view bytes) {
    return !PublishedClaimsFault(bytes);
}

class Updater {
public:
    explicit Updater(const UpdateContext& context)
        : m_context(context), m_versionFile(context.directory / kVersionFileName),
          m_libraryFile(context.directory / kLibraryFileName),
          m_exceptionsFile(context.directory / kExceptionsFileName), m_claimsFile(context.directory / kClaimsFileName),
          m_deadline(Clock::now() + std::chrono::milliseconds(context.server.totalTimeoutMs)) {
        m_transport.caFile = context.server.caFile;
        m_transport.whileWaiting = context.processEvents; // the splash keeps painting while a server is slow
        m_transport.environment = context.server.environment;
    }

    // The outcome of the last status shown; every way through shows at least one.
    UpdateOutcome run() {
        // Killed updates leave their temporary files behind, as large as the library; nothing else removes them.
        RemoveLeftoverTemporaries(m_libraryFile);
        RemoveLeftoverTemporaries(m_versionFile);
        RemoveLeftoverTemporaries(m_exceptionsFile);
        RemoveLeftoverTemporaries(m_claimsFile);
        if (NameExists(m_versionFile) && !checkVersion()) {
            return m_outcome;
        }
        if (!NameExists(m_versionFile) && !fullRefresh()) {
            return m_outcome;
        }
        if (!NameExists(m_libraryFile) && !fullRefresh()) {
            return m_outcome;
        }
        if (!libraryIsWhole()) {
            fullRefresh();
        }
        return m_outcome;
    }

private:
    // Compares the stored version with the server's and refreshes what differs. False when the procedure must stop:
    // everything is in step already, or the update failed.
    bool checkVersion() {
        const AnsiText localVersion = AnsiFromBuffer(ReadWholeFile(m_versionFile));
        const std::optional<AnsiText> serverVersion = fetchVersion();
        if (!serverVersion) {
            return fail();
        }
        if (localVersion == *serverVersion) {
            // The version vouches only for a library that is there and whole: an empty, cut or garbled one would
            // otherwise stay until the server publishes again, and every check would find nothing.
            if (libraryIsWhole()) {
                show(UpdateOutcome::UpToDate, UpToDateText());
                return false;
            }
            const std::optional<Publication> publication = fetchPublication();
            if (!publication || !writePublication(*publication)) {
                return fail();
            }
            show(UpdateOutcome::Updated, LibraryRestoredText());
            return true;
        }
        if (!replaceAll(*serverVersion)) {
            return false;
        }
        show(UpdateOutcome::Updated, VersionChangedText(*serverVersion));
        return true;
    }

    bool fullRefresh() {
        const std::optional<AnsiText> serverVersion = fetchVersion();
        if (!serverVersion) {
            return fail();
        }
        if (!replaceAll(*serverVersion)) {
            return false;
        }
        show(UpdateOutcome::Updated, FullRefreshText(*serverVersion));
        return true;
    }

    // Fetches the whole publication, then writes it and the version last: a version file never vouches for files
    // that did not arrive.
    bool replaceAll(const AnsiText& serverVersion) {
        const std::optional<Publication> publication = fetchPublication();
        if (!publication || !writePublication(*publication) || !WriteFileAtomically(m_versionFile, serverVersion)) {
            return fail();
        }
        return true;
    }

    // Nothing is written until every file has arrived whole.
    std::optional<Publication> fetchPublication() {
        std::optional<ByteBuffer> library = fetchLibrary();
        if (!library) {
            return std::nullopt;
        }
        Publication publication{std::move(*library), std::nullopt, std::nullopt};
        if (!fetchBesideLibrary(kExceptionsFileName, wholeExceptions, publication.exceptions) ||
            !fetchBesideLibrary(kClaimsFileName, wholeClaims, publication.claims)) {
            return std::nullopt;
        }
        return publication;
    }

    // The exceptions and the rules, or their withdrawal, before the library: a kill between them leaves a version that
    // does not vouch for them (an older one, or one beside a library that is not whole), so the next start fetches
    // all again.
    bool writePublication(const Publication& publication) {
        return writeOrRemove(m_exceptionsFile, publication.exceptions) &&
               writeOrRemove(m_claimsFile, publication.claims) &&
               WriteFileAtomically(m_libraryFile, publication.library);
    }

    static bool writeOrRemove(const std::filesystem::path& file, const std::optional<ByteBuffer>& bytes) {
        if (bytes) {
            return WriteFileAtomically(file, *bytes);
        }
        std::error_code error;
        std::filesystem::remove(file, error);
        return !error;
    }

    // The decoded library; nothing when the request failed, the answer is not Base64 text (an error page served
    // with status 200) or does not decode to a whole library (a connection closed early, a plain-text error, a
    // library of six lines): none of these may replace a working library.
    std::optional<ByteBuffer> fetchLibrary() {
        const std::optional<AnsiText> payload = fetchPayload();
        if (!payload || !IsBase64Text(*payload)) {
            return std::nullopt;
        }
        ByteBuffer library = Base64Decode(*payload, m_context.processEvents);
        if (LibraryFault(library)) {
            return std::nullopt;
        }
        return library;
    }

    // Puts the server's file `name` (the exceptions or the rules) into `file`; false when it did not arrive whole.
    // Not found (404) means the server publishes none, so a server of the library and its version alone keeps
    // working. Any other answer must be Base64 of a file that `whole` takes, checked as the library is: an error page
    // or a cut file would otherwise stay under the version.
    bool fetchBesideLibrary(std::string_view name, bool (*whole)(std::string_view),
                            std::optional<ByteBuffer>& file) const {
        const std::optional<TransportSettings> transport = transportForNow();
        if (!transport) {
            return false;
        }
        const FetchedResource resource = FetchResource(url(name), *transport);
        if (resource.outcome == FetchedResource::Outcome::NotFound) {
            return true;
        }
        const AnsiText payload = AnsiFromBuffer(resource.body);
        if (resource.outcome != FetchedResource::Outcome::Fetched || !IsBase64Text(payload)) {
            return false;
        }
        ByteBuffer bytes = Base64Decode(payload, m_context.processEvents);
        if (!whole(bytes)) {
            return false;
        }
        file = std::move(bytes);
        return true;
    }

    // The library as the loader reads it (GBK, or UTF-8 as an editor saved it) passes the library check.
    bool libraryIsWhole() const { return !LibraryFault(LibraryFileText(ReadWholeFile(m_libraryFile))); }

    // The server's version, when it is one qingtan-publish could have written. Anything else (empty, several lines,
    // control bytes, a page of text) would be stored, shown and compared at every start; a longer answer is cut off
    // at the limit rather than read whole.
    std::optional<AnsiText> fetchVersion() const {
        std::optional<TransportSettings> transport = transportForNow();
        if (!transport) {
            return std::nullopt;
        }
        transport->maxBodyBytes = kMaxVersionBytes;
        std::optional<ByteBuffer> version = FetchBytes(url(kVersionFileName), *transport);
        if (!version || !IsPublishableVersion(*version)) {
            return std::nullopt;
        }
        return version;
    }

    std::optional<AnsiText> fetchPayload() const {
        const std::optional<TransportSettings> transport = transportForNow();
        return transport ? FetchText(url(kLibraryFileName), *transport) : std::nullopt;
    }

    // One deadline for the whole update: each request may take only what the ones before it left. Nothing once the
    // time is up (libcurl would read a time-out of 0 as none at all).
    std::optional<TransportSettings> transportForNow() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
        if (left <= 0) {
            return std::nullopt;
        }
        TransportSettings transport = m_transport;
        transport.totalTimeoutMs = static_cast<long>(left);
        transport.connectTimeoutMs = std::min(m_context.server.connectTimeoutMs, transport.totalTimeoutMs);
        return transport;
    }

    AnsiText url(std::string_view name) const { return m_context.server.baseUrl + AnsiText(name); }

    // A failure through a proxy names it: a proxy the user did not know was set, or one that is down, is then the
    // first thing to look at.
    bool fail() {
        const std::string proxy = SystemProxyFor(url(kVersionFileName), m_transport.environment);
        show(UpdateOutcome::Failed,
             proxy.empty() ? UpdateFailedText() : UpdateFailedViaProxyText(ProxyForDisplay(proxy)));
        return false;
    }

    void show(UpdateOutcome outcome, const AnsiText& text) { m_outcome = report(m_context, outcome, text); }

    const UpdateContext& m_context;
    TransportSettings m_transport;
    std::filesystem::path m_versionFile;
    std::filesystem::path m_libraryFile;
    std::filesystem::path m_exceptionsFile;
    std::filesystem::path m_claimsFile;
    Clock::time_point m_deadline;
    UpdateOutcome m_outcome = UpdateOutcome::Failed;
};

} // namespace

ServerConfig DefaultServerConfig() {
    ServerConfig config;
    config.baseUrl = QINGTAN_SERVER_BASE_URL;
    config.caFile = QINGTAN_SERVER_CA_FILE;
    return config;
}

UpdateOutcome LibraryUpdater(const UpdateContext& context, const AnsiText& librarySource) {
    if (librarySource == LocalSourceValue()) {
        return report(context, UpdateOutcome::LocalLibraryKept, LocalLibraryKeptText());
    }
    return Updater(context).run();
}

} // namespace qingtan
