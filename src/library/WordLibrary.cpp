/*
 * Loads the library file: decodes its bytes with LibraryFileText, splits them into CR LF lines,
 * fills each category's word list, then checks the text with LibraryFault and shows the red load
 * error when there is a fault. Parsing resets the own-word counts, the exceptions and the claims,
 * so the additions must be loaded again after each library load.
 */
#include "WordLibrary.h"

#include "FileHelpers.h"
#include "LibraryCheck.h"
#include "LibraryFileText.h"
#include "NamedInput.h"
#include "TextUtilities.h"

#include <algorithm>

namespace qingtan {

bool ParseLibraryText(std::string_view text, WordLibrary& library, TextArray& libraryLines) {
    // Everything from the first NUL on is dropped; with no NUL, find returns npos and the whole
    // text stays.
    text = text.substr(0, text.find('\0'));
    // libraryLines receives the split lines even when their count is not seven; the library itself
    // is left untouched then.
    if (SplitNonEmpty(text, "\r\n", libraryLines) != static_cast<int>(kCategoryCount)) {
        return false;
    }
    // The creator's words, the exceptions and the claim rules are added afresh to each library loaded.
    library.ownWordCounts = {};
    library.exceptions.clear();
    library.claims = {};
    for (const AnsiText& line : libraryLines) {
        if (const auto category = CategoryFromName(ViewBetween(line, "<", ">|"))) {
            // A line whose name is no category is skipped here.
            SplitNonEmpty(ViewBetween(line, ">|", "|<"), "|", library[*category]);
        }
    }
    return true;
}

namespace {

LibraryLoadResult loadLibraryBytes(std::string_view bytes, WordLibrary& library, TextArray& libraryLines,
                                   const ShowStatusFn& showStatus) {
    const AnsiText text = LibraryFileText(bytes);
    LibraryLoadResult result;
    // Loaded needs seven lines and at least one line that names a category. The fault is found
    // separately, so a file can be both loaded and at fault.
    result.loaded = ParseLibraryText(text, library, libraryLines) &&
                    std::any_of(libraryLines.begin(), libraryLines.end(), [](const AnsiText& line) {
                        return CategoryFromName(ViewBetween(line, "<", ">|")).has_value();
                    });
    result.fault = LibraryFault(text);
    if (result.fault) {
        showStatus(LibraryLoadErrorText(), kRed);
    }
    return result;
}

} // namespace

// The program's own library is a regular file: a FIFO in its place would hold up the start for good.
LibraryLoadResult LoadWordLibrary(const std::filesystem::path& directory, WordLibrary& library, TextArray& libraryLines,
                                  const ShowStatusFn& showStatus) {
    // Reads with ReadWholeFile, unlike LoadWordLibraryFile's ReadWholeInput.
    return loadLibraryBytes(ReadWholeFile(directory / kLibraryFileName), library, libraryLines, showStatus);
}

LibraryLoadResult LoadWordLibraryFile(const std::filesystem::path& file, WordLibrary& library, TextArray& libraryLines,
                                      const ShowStatusFn& showStatus) {
    return loadLibraryBytes(ReadWholeInput(file), library, libraryLines, showStatus);
}

} // namespace qingtan
