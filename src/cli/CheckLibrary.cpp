#include "CheckLibrary.h"

#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryAdditions.h"
#include "LibraryFiles.h"
#include "NamedInput.h"
#include "ToolFilesDirectory.h"

#include <fstream>
#include <ostream>

namespace qingtan {
namespace {

using LoadAdditionFn = std::optional<std::string> (*)(const std::filesystem::path&, WordLibrary&, const ShowStatusFn&);

// Whether a file named on the command line can be read: a regular file that opens, or a stream, which only the
// loader opens, since what a pipe hands over is read once.
bool readable(const std::filesystem::path& path) {
    switch (KindOfInput(path)) {
    case InputKind::RegularFile:
        return std::ifstream(path, std::ios::binary).is_open();
    case InputKind::Stream:
        return true;
    default:
        return false;
    }
}

// Loads one file of exceptions, rules or own words: the one named or, when there is none, the data folder's file of
// that kind if it is there. A damaged one is said on `err`, with the window's red text when it is the folder's, which
// that text names, and so is a folder's file that cannot be read; false when a named file cannot be read.
bool loadAddition(const std::optional<std::string>& named, const std::optional<std::filesystem::path>& folderFile,
                  LoadAdditionFn load, std::ostream& err, WordLibrary& library) {
    std::filesystem::path file;
    if (named) {
        file = PathFromUtf8(*named);
        if (!readable(file)) {
            err << "qingtan-check: cannot read " << Utf8FromPath(file) << '\n';
            return false;
        }
    } else if (folderFile && NameExists(*folderFile)) {
        file = *folderFile;
        // Read as empty, an own-words file would pass for one with no words: it must not go unmentioned.
        if (!readable(file)) {
            err << "qingtan-check: warning: cannot read " << Utf8FromPath(file) << ", so it is not used\n";
            return true;
        }
    } else {
        return true;
    }
    std::string statusText;
    const auto fault =
        load(file, library, [&statusText](const AnsiText& text, ColorRef) { statusText = GbkCodec::toUtf8(text); });
    if (fault) {
        if (!named) {
            err << statusText << '\n';
        }
        err << "qingtan-check: warning: " << Utf8FromPath(file) << ": " << *fault
            << "; only its whole lines are used\n";
    }
    return true;
}

} // namespace

bool LoadCheckLibrary(const CheckLibraryFiles& files, const FilesDirectoryFn& filesDirectory, std::ostream& err,
                      WordLibrary& library) {
    std::string statusText;
    const ShowStatusFn toStatusText = [&statusText](const AnsiText& text, ColorRef) {
        statusText = GbkCodec::toUtf8(text);
    };
    TextArray libraryLines;
    LibraryLoadResult load;
    std::optional<std::filesystem::path> directory;
    if (files.library) {
        load = LoadWordLibraryFile(PathFromUtf8(*files.library), library, libraryLines, toStatusText);
    } else if ((directory = ToolFilesDirectory(filesDirectory, "qingtan-check", err))) {
        load = LoadWordLibrary(*directory, library, libraryLines, toStatusText);
    } else {
        return false;
    }
    if (!load) {
        err << statusText << '\n';
        if (load.fault) {
            err << "qingtan-check: " << *load.fault << '\n';
        }
        return false;
    }
    if (load.fault) {
        // Some categories loaded: check with them, but never let a damaged library pass unmentioned.
        err << statusText << "\nqingtan-check: warning: " << *load.fault << '\n';
    }
    // The publisher's exceptions and rules first, then the creator's own words and exceptions, as the window adds
    // them.
    const auto inFolder = [&directory](const std::filesystem::path& name) {
        return directory ? std::optional(*directory / name) : std::nullopt;
    };
    return loadAddition(files.exceptions, inFolder(kExceptionsFileName), LoadExceptionsFile, err, library) &&
           loadAddition(files.claims, inFolder(kClaimsFileName), LoadClaimsFile, err, library) &&
           loadAddition(files.ownWords, inFolder(OwnWordsFileName()), LoadOwnWordsFile, err, library);
}

} // namespace qingtan
