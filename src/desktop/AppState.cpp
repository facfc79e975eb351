#include "AppState.h"

#include "TraditionalToSimplified.h"

namespace qingtan {

AppState::AppState(TraditionalLoader loadTraditional)
    : m_loadTraditional(loadTraditional ? std::move(loadTraditional) : [] { return TraditionalToSimplified::Load(); }) {
}

LibraryLoadResult AppState::loadLibrary(const std::filesystem::path& directory, const ShowStatusFn& showStatus) {
    const LibraryLoadResult load = LoadWordLibrary(directory, m_fileLibrary, m_libraryLines, showStatus);
    compose();
    return load;
}

AdditionsLoadResult AppState::loadAdditions(const std::filesystem::path& directory, const ShowStatusFn& showStatus) {
    WordLibrary scratch; // the loader adds to a library; the words it found are taken from its result
    AdditionsLoadResult additions = LoadLibraryAdditions(directory, scratch, showStatus);
    m_publisherExceptions = additions.exceptions;
    m_publisherClaims = additions.claims;
    m_own = additions.own;
    compose();
    return additions;
}

void AppState::setOwnWords(OwnWords own) {
    m_own = std::move(own);
    compose();
}

void AppState::compose() {
    m_matcher.reset(); // it refers to the words about to be replaced
    m_library = m_fileLibrary;
    AddExceptions(m_library, m_publisherExceptions);
    m_library.claims = m_publisherClaims;
    AddOwnWords(m_library, m_own);
}

const WordMatcher& AppState::matcher() {
    if (!m_normalizer) {
        // Without OpenCC's data traditional characters are not matched as variants; everything else still is.
        m_normalizer.emplace(m_loadTraditional());
    }
    if (!m_matcher) {
        m_matcher.emplace(m_library, &*m_normalizer, SoundAlikes::On);
    }
    return *m_matcher;
}

} // namespace qingtan
