/*
 * Joins the program's folder name onto the shell's roaming application data folder, or returns an
 * empty path when the shell lookup fails.
 */
#include "UserFolders.h"

#include "FilesDirectory.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace qingtan {

std::filesystem::path RoamingProgramFolder() {
    PWSTR folder = nullptr;
    std::filesystem::path result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
        result = std::filesystem::path(folder) / std::filesystem::path(kProgramFolderName); // ASCII
    }
    // This runs on both paths, and folder is still null when the lookup failed.
    CoTaskMemFree(folder);
    return result;
}

} // namespace qingtan
