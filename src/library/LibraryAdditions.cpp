/*
 * Reads the three files kept beside the library (the publisher's exceptions, the publisher's claim
 * rules and the creator's own words), parses each "<name>|words|<" line with the LibraryLines
 * helpers, and appends what it finds to a WordLibrary without duplicates. Each file keeps only its
 * first fault, still takes its well-formed lines, and shows a red status text when it is damaged
 * or unreadable. ParseLibraryText clears the exceptions, the claims and the own-word counts, so
 * these loaders must run after each library load, never before it. OwnWordsText and SaveOwnWords
 * write the own words back in the same line format.
 */
#include "LibraryAdditions.h"

#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryFileText.h"
#include "LibraryLines.h"
#include "NamedInput.h"
#include "TextUtilities.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace qingtan {
namespace {

// The fault loadIfPresent returns for a file that exists but could not be read; like the parse
// faults it is UTF-8 English, while the status line gets the code page 936 text.
constexpr const char* kUnreadable = "the file is there but cannot be read";

// Appends each of `words` that `list` does not hold yet, in order; a set keeps a list of thousands quick to build.
template <typename Words>
void appendNew(WordList& list, const Words& words) {
    // Seeding the set with the list's current words means a word the list already holds is not
    // appended again, and a word repeated inside `words` is taken once: list {A, B} with words {B,
    // C, C} becomes {A, B, C}.
    std::unordered_set<AnsiText> held(list.begin(), list.end());
    for (const AnsiText& word : words) {
        if (held.insert(word).second) {
            list.push_back(word);
        }
    }
}

// Splits a line's word run at each bar with SplitNonEmpty, then appends the pieces as the template
// above does.
void appendNew(WordList& list, std::string_view words) {
    TextArray pieces;
    SplitNonEmpty(words, "|", pieces);
    appendNew(list, pieces);
}

// The earliest fault wins and later ones are dropped, so a report names the NUL byte first, then
// the line count, then the first bad line.
void keepFirst(std::optional<std::string>& fault, std::optional<std::string> next) {
    if (!fault) {
        fault = std::move(next);
    }
}

// The parsed exceptions are added to the library even when there is a fault, because
// ParseExceptions still takes the well-formed lines; `exceptions` keeps the file's own list for
// the caller.
std::optional<std::string> loadExceptionsBytes(std::string_view bytes, WordLibrary& library, WordList& exceptions,
                                               const ShowStatusFn& showStatus) {
    std::optional<std::string> fault = ParseExceptions(LibraryFileText(bytes), exceptions);
    AddExceptions(library, exceptions);
    if (fault) {
        showStatus(ExceptionsFileDamagedText(), kRed);
    }
    return fault;
}

// The file's rules go after any rules the library already holds; `claims` keeps them apart so a
// caller can rebuild the library without reading the file again.
std::optional<std::string> loadClaimsBytes(std::string_view bytes, WordLibrary& library, ClaimRules& claims,
                                           const ShowStatusFn& showStatus) {
    std::optional<std::string> fault = ParseClaimRules(LibraryFileText(bytes), claims);
    library.claims.rules.insert(library.claims.rules.end(), claims.rules.begin(), claims.rules.end());
    if (fault) {
        showStatus(ClaimsFileDamagedText(), kRed);
    }
    return fault;
}

// Loads `file` of a directory with `load` when it is there: a missing file adds nothing; one that is there but
// cannot be read is a fault, not an empty file.
template <typename Load>
std::optional<std::string> loadIfPresent(const std::filesystem::path& file, const AnsiText& unreadableText,
                                         const ShowStatusFn& showStatus, Load load) {
    // A missing file returns no fault and shows nothing.
    if (!NameExists(file)) {
        return std::nullopt;
    }
    // An empty optional from ReadFileIfPresent means the name exists but its bytes could not be
    // read, which is reported as a fault rather than treated as an empty file.
    if (const std::optional<ByteBuffer> bytes = ReadFileIfPresent(file)) {
        return load(*bytes);
    }
    showStatus(unreadableText, kRed);
    return kUnreadable;
}

// AddOwnWords also raises the library's own-word counts, so this must run after the library file's
// words are in place.
std::optional<std::string> loadOwnWordsBytes(std::string_view bytes, WordLibrary& library, OwnWords& own,
                                             const ShowStatusFn& showStatus) {
    std::optional<std::string> fault = ParseOwnWords(LibraryFileText(bytes), own);
    AddOwnWords(library, own);
    if (fault) {
        showStatus(OwnWordsFileDamagedText(), kRed);
    }
    return fault;
}

} // namespace

// Converted once on first use, so each comparison with a parsed line name (code page 936 bytes)
// needs no fresh conversion.
const AnsiText& ExceptionsLineName() {
    static const AnsiText name = GbkCodec::fromUtf8(kExceptionsLineNameUtf8);
    return name;
}

bool OwnWords::empty() const {
    // Empty only when there are no own exceptions and every category's list is empty.
    return exceptions.empty() &&
           std::all_of(words.begin(), words.end(), [](const WordList& list) { return list.empty(); });
}

// NulFault cuts the text at the first NUL, so only the text before it is split into lines.
std::optional<std::string> ParseExceptions(std::string_view text, WordList& exceptions) {
    std::optional<std::string> fault = NulFault(text);
    const auto lines = FilledLines(text);
    // A line count other than one is a fault, but every line is still parsed below. For example,
    // two 例外词 lines give the fault "the file holds 2 non-empty lines…" and the words of both lines
    // are still taken.
    if (lines.size() != 1) {
        keepFirst(fault, "the file holds " + std::to_string(lines.size()) +
                             " non-empty lines; an exceptions file is one line, <" +
                             std::string(kExceptionsLineNameUtf8) + ">|…|<");
    }
    for (const auto& [number, line] : lines) {
        LibraryLine parsed;
        if (auto lineFault = ParseLibraryLine(line, number, parsed)) {
            keepFirst(fault, std::move(lineFault));
        } else if (parsed.name != ExceptionsLineName()) {
            // A line under another name is reported, and its words are not taken.
            keepFirst(fault, LineName(number) + " names \"" + GbkCodec::toUtf8(parsed.name) + "\", not " +
                                 std::string(kExceptionsLineNameUtf8));
        } else {
            appendNew(exceptions, parsed.words);
        }
    }
    return fault;
}

std::optional<std::string> PublishedClaimsFault(std::string_view bytes) {
    ClaimRules rules;
    // A parse fault comes before the empty-rules check, so the more specific reason is the one
    // reported.
    if (std::optional<std::string> fault = ParseClaimRules(bytes, rules)) {
        return fault;
    }
    if (rules.empty()) {
        return std::string("the file holds no rule");
    }
    return std::nullopt;
}

std::optional<std::string> ParseOwnWords(std::string_view text, OwnWords& own) {
    std::optional<std::string> fault = NulFault(text);
    // The line that first named each category, with slot kCategoryCount for 例外词; 0 means not yet,
    // which is free because FilledLines numbers lines from 1.
    std::array<std::size_t, kCategoryCount + 1> namedOn{}; // the categories, then 例外词
    for (const auto& [number, line] : FilledLines(text)) {
        LibraryLine parsed;
        if (auto lineFault = ParseLibraryLine(line, number, parsed)) {
            keepFirst(fault, std::move(lineFault));
            continue;
        }
        const std::optional<Category> category = CategoryFromName(parsed.name);
        if (!category && parsed.name != ExceptionsLineName()) {
            keepFirst(fault, LineName(number) + " names \"" + GbkCodec::toUtf8(parsed.name) +
                                 "\", which is neither a category nor " + std::string(kExceptionsLineNameUtf8));
            continue;
        }
        std::size_t& firstLine = namedOn[category ? IndexOf(*category) : kCategoryCount];
        if (firstLine != 0) {
            keepFirst(fault, LineName(number) + " names " + GbkCodec::toUtf8(parsed.name) + " again (" +
                                 LineName(firstLine) + " already does)");
            continue;
        }
        firstLine = number;
        appendNew(category ? own[*category] : own.exceptions, parsed.words);
    }
    return fault;
}

AnsiText OwnWordsText(const OwnWords& own) {
    AnsiText text;
    // Skips empty lists, so a category without own words writes no line. Words A and B give
    // "<name>|A|B|<\r\n", which ParseLibraryLine reads back.
    const auto addLine = [&text](const AnsiText& name, const WordList& words) {
        if (words.empty()) {
            return;
        }
        text += "<" + name + ">|";
        for (const AnsiText& word : words) {
            text += word + "|";
        }
        text += "<\r\n";
    };
    for (const Category category : kAllCategories) {
        addLine(CategoryName(category), own[category]);
    }
    addLine(ExceptionsLineName(), own.exceptions);
    return text;
}

void AddOwnWords(WordLibrary& library, const OwnWords& own) {
    for (const Category category : kAllCategories) {
        WordList& list = library[category];
        const std::size_t before = list.size();
        appendNew(list, own[category]);
        // Counts how much the list grew rather than the size of `own`, so own words the library
        // file already holds are not counted as own. Because appendNew only appends, the counted
        // words are the last ones in the list, which is what isOwnWord relies on. For example, a
        // list of 10 and 3 own words, one already present, gives 12 and a count that rises by 2.
        library.ownWordCounts[IndexOf(category)] += list.size() - before;
    }
    AddExceptions(library, own.exceptions);
}

void AddExceptions(WordLibrary& library, const WordList& exceptions) {
    appendNew(library.exceptions, exceptions);
}

AdditionsLoadResult LoadLibraryAdditions(const std::filesystem::path& directory, WordLibrary& library,
                                         const ShowStatusFn& showStatus) {
    AdditionsLoadResult result;
    // Exceptions load before own words, so the publisher's exceptions come first in
    // library.exceptions and the creator's follow.
    result.exceptionsFault = loadIfPresent(
        directory / kExceptionsFileName, ExceptionsFileUnreadableText(), showStatus,
        [&](std::string_view bytes) { return loadExceptionsBytes(bytes, library, result.exceptions, showStatus); });
    result.claimsFault =
        loadIfPresent(directory / kClaimsFileName, ClaimsFileUnreadableText(), showStatus, [&](std::string_view bytes) {
            return loadClaimsBytes(bytes, library, result.claims, showStatus);
        });
    result.ownWordsFault = loadIfPresent(
        directory / OwnWordsFileName(), OwnWordsFileUnreadableText(), showStatus,
        [&](std::string_view bytes) { return loadOwnWordsBytes(bytes, library, result.own, showStatus); });
    return result;
}

std::optional<std::string> LoadExceptionsFile(const std::filesystem::path& file, WordLibrary& library,
                                              const ShowStatusFn& showStatus) {
    // ReadWholeInput also reads streams; the local list is discarded once its words are in the
    // library.
    WordList exceptions;
    return loadExceptionsBytes(ReadWholeInput(file), library, exceptions, showStatus);
}

std::optional<std::string> LoadClaimsFile(const std::filesystem::path& file, WordLibrary& library,
                                          const ShowStatusFn& showStatus) {
    ClaimRules claims;
    return loadClaimsBytes(ReadWholeInput(file), library, claims, showStatus);
}

std::optional<std::string> LoadOwnWordsFile(const std::filesystem::path& file, WordLibrary& library,
                                            const ShowStatusFn& showStatus) {
    OwnWords own;
    return loadOwnWordsBytes(ReadWholeInput(file), library, own, showStatus);
}

bool SaveOwnWords(const std::filesystem::path& directory, const OwnWords& own) {
    // With no own words OwnWordsText is empty, so an empty file is written, and ParseOwnWords
    // takes that as whole.
    return WriteFileAtomically(directory / OwnWordsFileName(), OwnWordsText(own));
}

} // namespace qingtan
