#pragma once

#include "AppState.h"
#include "Category.h"
#include "TextTypes.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace qingtan {

// One of the creator's own words (with its category) or own exceptions (no category), as the own-words dialog
// lists them.
struct OwnEntry {
    std::optional<Category> category;
    WideText text;

    bool operator==(const OwnEntry&) const = default;
};

// The creator's own words, category by category, then the own exceptions, each as the file holds it.
std::vector<OwnEntry> OwnEntries(const OwnWords& own);

// What a change of 自定义词库.txt came to.
enum class OwnChangeOutcome {
    Added,
    Removed,
    Empty,             // nothing but blanks
    LineBreak,         // a line break or another control character: the file is one line per kind
    Separator,         // "|" or "<", which the file's lines are made of
    NotInCodePage,     // a character that code page 936 lacks: the file could not hold it
    AlreadyOwn,        // the creator has added it already
    AlreadyInLibrary,  // the library's category or the publisher's exceptions hold it already
    NotThere,          // to be removed, but the file no longer holds it
    FileDamaged,       // the file is not whole: writing it would lose what the creator wrote
    FileUnreadable,    // there is a file (or a directory) of that name that cannot be read
    FileNotInCodePage, // a UTF-8 file holding characters that code page 936 lacks: saving it would lose them
    NotSaved,
};

struct OwnChange {
    OwnChangeOutcome outcome;
    WideText text;          // the entry's text as added or looked for: blanks at both ends taken off
    bool fileTaken = false; // the file was read whole, and the state holds its own words now
};

// True when the change was made; the other outcomes changed nothing, in the file or in memory.
bool OwnChangeMade(OwnChangeOutcome outcome);

// Adds or removes one entry of `directory`'s 自定义词库.txt. The file is read again first (the creator may have
// edited it by hand) and never written over when it is not whole; on success it is saved atomically and `state`
// takes its own words from it. A file found whole is taken even when nothing needs writing.
OwnChange AddOwnEntry(const std::filesystem::path& directory, AppState& state, const OwnEntry& entry);
OwnChange RemoveOwnEntry(const std::filesystem::path& directory, AppState& state, const OwnEntry& entry);

} // namespace qingtan
