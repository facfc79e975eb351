#pragma once

#include "FilesDirectory.h"
#include "WordLibrary.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace qingtan {

// The files qingtan-check was told to check with (UTF-8 paths); nothing for a kind not named.
struct CheckLibraryFiles {
    std::optional<std::string> library;
    std::optional<std::string> exceptions;
    std::optional<std::string> claims;
    std::optional<std::string> ownWords;
};

// Loads what qingtan-check checks with into `library`: the library named, or douyin_ck.txt of the data folder; then
// the exceptions, the claim rules and then the own words of the files named or, with the data folder's library, that
// folder's douyin_allow.txt, douyin_claims.txt and 自定义词库.txt for a kind not named, as the window loads them. A
// damaged file is said on `err` and its whole lines are used. False, said on `err`, when the check cannot go on: no
// library loaded, no data folder, or a named file that cannot be read.
bool LoadCheckLibrary(const CheckLibraryFiles& files, const FilesDirectoryFn& filesDirectory, std::ostream& err,
                      WordLibrary& library);

} // namespace qingtan
