#pragma once

#include "WordLibrary.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qingtan {

// What the library file does not hold: the publisher's exceptions (douyin_allow.txt, one line "<例外词>|…|<",
// fetched with the library), the publisher's claim rules (douyin_claims.txt, fetched with it too) and the creator's
// own words and exceptions (自定义词库.txt, a line per category that has
// own words and one "<例外词>|…|<" line, in the library's line format), which no update touches.

// "例外词", the name of an exceptions line, in UTF-8 and in code page 936.
inline constexpr std::string_view kExceptionsLineNameUtf8 = "例外词";
const AnsiText& ExceptionsLineName();

// The creator's own words, per category, and own exceptions, in file order and each once.
struct OwnWords {
    std::array<WordList, kCategoryCount> words;
    WordList exceptions;

    WordList& operator[](Category category) { return words[IndexOf(category)]; }
    const WordList& operator[](Category category) const { return words[IndexOf(category)]; }
    bool empty() const;
    bool operator==(const OwnWords&) const = default;
};

// Why an exceptions file's text (code page 936) is not one whole exceptions line, naming the line at fault (UTF-8);
// nothing when it is. Takes the words of every well-formed exceptions line into `exceptions` either way.
std::optional<std::string> ParseExceptions(std::string_view text, WordList& exceptions);

// Why a rules file's bytes (code page 936) cannot go out with the library: a fault of ParseClaimRules, or no rule at
// all, since a publisher without rules publishes no file and a server answers for it with "not found"; an empty answer
// is then no publication of rules. Nothing when they can.
std::optional<std::string> PublishedClaimsFault(std::string_view bytes);

// The same for an own-words file: any number of lines, each naming a category or 例外词 at most once; an empty file
// is whole. The well-formed lines are taken even when another is at fault. Lines may end in CR LF or LF alone, as
// the editor at hand saves them.
std::optional<std::string> ParseOwnWords(std::string_view text, OwnWords& own);

// The own-words file's text in code page 936: a CR LF line per category with own words, in category order, then the
// exceptions line when there are own exceptions. Empty for no own words.
AnsiText OwnWordsText(const OwnWords& own);

// Appends each category's own words that its list does not hold already, and counts them as own; then appends the
// own exceptions that are not exceptions already.
void AddOwnWords(WordLibrary& library, const OwnWords& own);

// Appends the exceptions that the library does not hold already.
void AddExceptions(WordLibrary& library, const WordList& exceptions);

// What loading the three files of a directory found: the faults (UTF-8, naming the line) of each file present and
// not whole, and the publisher's exceptions and claim rules and the own words as the files hold them, so a window can
// put the library together again after a change without reading them again.
struct AdditionsLoadResult {
    std::optional<std::string> exceptionsFault;
    std::optional<std::string> claimsFault;
    std::optional<std::string> ownWordsFault;
    WordList exceptions;
    ClaimRules claims;
    OwnWords own;
};

// Adds douyin_allow.txt's exceptions, douyin_claims.txt's rules and then 自定义词库.txt's own words and exceptions
// of `directory` to a loaded library; a missing file adds nothing. A damaged file gives what its well-formed lines
// hold and is named in red through `showStatus` (the own file last, as the one the creator can mend): never used in
// silence, and never in the way of the library. The files are read as GBK, or as UTF-8 the way LibraryFileText reads
// libraries.
AdditionsLoadResult LoadLibraryAdditions(const std::filesystem::path& directory, WordLibrary& library,
                                         const ShowStatusFn& showStatus);

// The same for files the command-line tools name: regular files or streams, as LoadWordLibraryFile takes them.
std::optional<std::string> LoadExceptionsFile(const std::filesystem::path& file, WordLibrary& library,
                                              const ShowStatusFn& showStatus);
std::optional<std::string> LoadClaimsFile(const std::filesystem::path& file, WordLibrary& library,
                                          const ShowStatusFn& showStatus);
std::optional<std::string> LoadOwnWordsFile(const std::filesystem::path& file, WordLibrary& library,
                                            const ShowStatusFn& showStatus);

// Writes `own` as 自定义词库.txt of `directory`, atomically; false when that failed.
bool SaveOwnWords(const std::filesystem::path& directory, const OwnWords& own);

// The red status texts for a damaged exceptions, rules or own-words file, in code page 936.
const AnsiText& ExceptionsFileDamagedText();
const AnsiText& ClaimsFileDamagedText();
const AnsiText& OwnWordsFileDamagedText();
// The same for a file that is there but cannot be read (a directory of its name, no permission).
const AnsiText& ExceptionsFileUnreadableText();
const AnsiText& ClaimsFileUnreadableText();
const AnsiText& OwnWordsFileUnreadableText();

} // namespace qingtan
