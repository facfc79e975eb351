#pragma once

#include "Category.h"
#include "TextTypes.h"
#include "UpdateOutcome.h"
#include "WordLibrary.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

namespace qingtan {

// What the creator should always be able to see of the library behind the check, whatever the status line says
// by now: its words per category, its version, whether it loaded whole and whether the last update failed.
struct LibraryState {
    std::array<std::size_t, kCategoryCount> wordCounts{};
    std::array<std::size_t, kCategoryCount> ownWordCounts{}; // the creator's own words among them
    std::size_t duplicateWords = 0; // words that one category lists more than once, each reported once per copy
    AnsiText version;               // douyin_ver.txt as stored; empty when there is none
    bool whole = true;              // loaded, and not damaged in any line
    std::optional<bool> updated;    // the start-up update: true done or up to date, false failed; none when skipped
    std::size_t ownWords = 0;       // the creator's own words, all categories
    std::size_t exceptions = 0;     // the publisher's and the creator's
    std::size_t ownExceptions = 0;
    std::size_t claimRules = 0;      // the publisher's claim rules
    bool exceptionsFileWhole = true; // douyin_allow.txt, when there is one
    bool claimsFileWhole = true;     // douyin_claims.txt, when there is one
    bool ownWordsFileWhole = true;   // 自定义词库.txt, when there is one

    std::size_t totalWords() const;
};

// What became of the three files beside the library when they were last read; a missing file is whole.
struct AdditionsState {
    std::size_t publisherExceptions = 0; // the first of the library's exceptions
    bool exceptionsFileWhole = true;
    bool ownWordsFileWhole = true;
    bool claimsFileWhole = true;
};

// The state of `library` just loaded from `directory` with `load` and `additions`, after the start-up update ended
// in `update`.
LibraryState DescribeLibrary(const WordLibrary& library, const LibraryLoadResult& load, UpdateOutcome update,
                             const std::filesystem::path& directory, const AdditionsState& additions);

// Whether the line is to be shown as a warning (red).
bool LibraryStateNeedsAttention(const LibraryState& state);

} // namespace qingtan
