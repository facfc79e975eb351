#pragma once

#include "Category.h"
#include "ClaimRules.h"
#include "LibraryFiles.h"
#include "TextTypes.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace qingtan {

// One category's words, in file order; a word may stand more than once.
using WordList = TextArray;

// The seven word lists, indexed by Category, and the exceptions that hold for all of them.
struct WordLibrary {
    std::array<WordList, kCategoryCount> lists;
    // Per category, how many words at the end of its list are the creator's own rather than the library file's.
    std::array<std::size_t, kCategoryCount> ownWordCounts{};
    // Phrases inside whose places in a title no word counts as found (最近 for 最): the publisher's and the
    // creator's, in that order.
    WordList exceptions;
    // Claims that no fixed word holds (7天瘦10斤): the publisher's rules, none when it has published none.
    ClaimRules claims;

    WordList& operator[](Category category) { return lists[IndexOf(category)]; }
    const WordList& operator[](Category category) const { return lists[IndexOf(category)]; }

    bool isOwnWord(Category category, std::size_t entry) const {
        return entry + ownWordCounts[IndexOf(category)] >= lists[IndexOf(category)].size();
    }
};

// Parses library text into `library`; `libraryLines` receives its non-empty CR LF lines. Only with exactly seven
// lines are word lists replaced (each by the line naming its category, with no own words, no exceptions and no claim
// rules); otherwise nothing changes and it returns false.
bool ParseLibraryText(std::string_view text, WordLibrary& library, TextArray& libraryLines);

// What a load did.
struct LibraryLoadResult {
    bool loaded = false;              // the words of at least one category's line were taken
    std::optional<std::string> fault; // why the file is not a whole library (UTF-8, naming the line); nothing if it is

    explicit operator bool() const { return loaded; }
};

// Reads douyin_ck.txt from `directory` (GBK, or UTF-8 as LibraryFileText reads it) and parses it. Whenever the file
// is not a whole library (LibraryFault), whether or not some words were taken, it shows the red load error through
// `showStatus`: a damaged library is never used in silence. A whole library shows nothing.
LibraryLoadResult LoadWordLibrary(const std::filesystem::path& directory, WordLibrary& library, TextArray& libraryLines,
                                  const ShowStatusFn& showStatus);

// The same for a library at any path, as the command-line tools take it: a regular file, or a stream read to its end
// (standard input as /dev/stdin, a shell's <(…)); a directory or a device loads nothing.
LibraryLoadResult LoadWordLibraryFile(const std::filesystem::path& file, WordLibrary& library, TextArray& libraryLines,
                                      const ShowStatusFn& showStatus);

// "加载词库可能出错，请联系作者，Q群：" followed by the support group number, in code page 936.
const AnsiText& LibraryLoadErrorText();

} // namespace qingtan
