#pragma once

#include "CheckState.h"
#include "LibraryAdditions.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"
#include "WordMatcher.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace qingtan {

// Everything the program holds in memory while it runs: the loaded library, its matcher and the check state.
// Made once by the application object and handed to the windows by reference. Not copyable: the matcher refers
// to the library beside it, and a copy's matcher would read the original's words.
class AppState {
public:
    // OpenCC's traditional-to-simplified conversion, or nothing when its dictionaries cannot be loaded.
    using TraditionalLoader = std::function<std::unique_ptr<TraditionalToSimplified>()>;

    // Without a loader, OpenCC's t2s.json as OpenCC finds it.
    explicit AppState(TraditionalLoader loadTraditional = {});
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Loads douyin_ck.txt from `directory` and drops the matcher of the words it replaced, so the next check
    // indexes the new ones. The additions held already stay added.
    LibraryLoadResult loadLibrary(const std::filesystem::path& directory, const ShowStatusFn& showStatus);
    // Reads douyin_allow.txt, douyin_claims.txt and 自定义词库.txt of `directory` and adds them to the library file's
    // words.
    AdditionsLoadResult loadAdditions(const std::filesystem::path& directory, const ShowStatusFn& showStatus);
    // Replaces the creator's own words and exceptions, without reading any file again.
    void setOwnWords(OwnWords own);

    // The library file's words, then the publisher's exceptions and claim rules and the creator's own words and
    // exceptions.
    const WordLibrary& library() const { return m_library; }
    const WordLibrary& fileLibrary() const { return m_fileLibrary; }
    const WordList& publisherExceptions() const { return m_publisherExceptions; }
    const OwnWords& ownWords() const { return m_own; }

    // The matcher of the current library. Built on first use: indexing a large library takes longer than loading
    // it, and the window should not wait for that at start-up.
    const WordMatcher& matcher();
    // Whether matcher() finds words written in traditional characters: not when OpenCC's dictionaries could not
    // be loaded, which the report window then says. Known once matcher() has run.
    bool findsTraditional() const { return m_normalizer && m_normalizer->convertsTraditional(); }

    CheckState check;

private:
    void compose();

    WordLibrary m_fileLibrary;
    WordList m_publisherExceptions;
    ClaimRules m_publisherClaims;
    OwnWords m_own;
    WordLibrary m_library;
    TextArray m_libraryLines;
    TraditionalLoader m_loadTraditional;
    std::optional<VariantNormalizer> m_normalizer; // loaded with the first matcher: OpenCC's dictionaries take a while
    std::optional<WordMatcher> m_matcher;
};

} // namespace qingtan
