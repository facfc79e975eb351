/*
 * Summarises the composed library for the library-state line: per-category and total word counts,
 * the creator's own words and exceptions, claim rules, duplicates, the stored version, and whether
 * the load, the start-up update and the three addition files went well. LibraryStateNeedsAttention
 * then decides from that summary whether the line shows red.
 */
#include "LibraryState.h"

#include "DuplicateWords.h"
#include "FileHelpers.h"
#include "LibraryFiles.h"

#include <algorithm>
#include <numeric>

namespace qingtan {

std::size_t LibraryState::totalWords() const {
    // The sum starts from size_t so the count is not accumulated in int.
    return std::accumulate(wordCounts.begin(), wordCounts.end(), std::size_t{0});
}

LibraryState DescribeLibrary(const WordLibrary& library, const LibraryLoadResult& load, UpdateOutcome update,
                             const std::filesystem::path& directory, const AdditionsState& additions) {
    LibraryState state;
    for (const Category category : kAllCategories) {
        state.wordCounts[IndexOf(category)] = library[category].size();
        state.ownWordCounts[IndexOf(category)] = library.ownWordCounts[IndexOf(category)];
        state.ownWords += library.ownWordCounts[IndexOf(category)];
    }
    state.exceptions = library.exceptions.size();
    // The publisher's exceptions come first, so the rest are the creator's. Example: 12 exceptions
    // with 9 from the publisher give 3. The min keeps a larger recorded count from going below
    // zero.
    state.ownExceptions = library.exceptions.size() - std::min(additions.publisherExceptions, state.exceptions);
    state.claimRules = library.claims.rules.size();
    state.exceptionsFileWhole = additions.exceptionsFileWhole;
    state.claimsFileWhole = additions.claimsFileWhole;
    state.ownWordsFileWhole = additions.ownWordsFileWhole;
    state.duplicateWords = FindDuplicateWords(library).size();
    state.version = AnsiFromBuffer(ReadWholeFile(directory / kVersionFileName));
    state.whole = load.loaded && !load.fault;
    // LocalLibraryKept leaves updated empty. Failed sets it to false, and any other outcome sets
    // it to true.
    if (update != UpdateOutcome::LocalLibraryKept) {
        state.updated = update != UpdateOutcome::Failed;
    }
    return state;
}

bool LibraryStateNeedsAttention(const LibraryState& state) {
    // This compares with false, so an update that was skipped (no value) does not warn.
    return !state.whole || state.totalWords() == 0 || state.updated == false || !state.exceptionsFileWhole ||
           !state.claimsFileWhole || !state.ownWordsFileWhole;
}

} // namespace qingtan
