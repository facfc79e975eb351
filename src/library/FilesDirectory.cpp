/*
 * Chooses and prepares the directory for the program's files. FindFilesDirectory tries an
 * installed layout first, then the executable's own folder if files can be made there. Otherwise
 * it falls back to the user data folder, which PrepareUserDataFolder creates and seeds from a
 * default library. Failures are returned as a FilesDirectory that holds the path at fault and an
 * error code, using the error_code forms of the filesystem calls. UserDataFolder derives the
 * fallback folder from environment variables on each platform.
 */
#include "FilesDirectory.h"

#include "FileHelpers.h"
#include "LibraryFiles.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace qingtan {
namespace {

// Turns an errc into the error_code a FilesDirectory carries, naming the folder and the path at
// fault.
FilesDirectory failure(const std::filesystem::path& folder, const std::filesystem::path& failedPath, std::errc error) {
    return {folder, failedPath, std::make_error_code(error)};
}

#ifdef _WIN32
std::filesystem::path environmentPath(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    // An unset variable gives an empty path, which the callers treat as not available.
    return value ? std::filesystem::path(value) : std::filesystem::path();
}
#else
std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}
#endif

// Copies a default file into the data folder; the failure, naming the path at fault, when that did not work.
std::optional<FilesDirectory> seedFile(const std::filesystem::path& folder, const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
    const ByteBuffer bytes = ReadWholeFile(from);
    // An empty read counts as failure and names the source, so a zero-byte default file also stops
    // the seeding.
    if (bytes.empty()) {
        return failure(folder, from, std::errc::io_error);
    }
    if (!WriteFileAtomically(to, bytes)) {
        return failure(folder, to, std::errc::io_error);
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path InstalledDefaultLibrary(const std::filesystem::path& exeDir) {
    // Only a last component of exactly "bin" counts. For example, /usr/bin leads to
    // /usr/share/<program folder>/<library file name>.
    if (exeDir.filename() != "bin") {
        return {};
    }
    const std::filesystem::path library =
        exeDir.parent_path() / "share" / std::filesystem::path(kProgramFolderName) / kLibraryFileName;
    return IsRegularFile(library) ? library : std::filesystem::path();
}

bool CanCreateFilesIn(const std::filesystem::path& directory) {
    std::random_device random;
    // The random suffix makes a clash with an existing name unlikely. If the probe name does
    // exist, the folder is reported as not writable rather than risking overwriting that file.
    const std::filesystem::path probe = directory / (".qingtan-write-test-" + std::to_string(random()));
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error) || NameExists(probe) || !WriteWholeFile(probe, {})) {
        return false;
    }
    // A probe that cannot be removed does not change the answer, because the file was already
    // made.
    std::filesystem::remove(probe, error);
    return true;
}

FilesDirectory PrepareUserDataFolder(const std::filesystem::path& folder, const std::filesystem::path& defaultLibrary) {
    if (folder.empty()) {
        // An empty folder, as when APPDATA is unset, fails here before anything is created.
        return failure(folder, folder, std::errc::no_such_file_or_directory);
    }
    std::error_code error;
    // A folder that already exists is no error. The is_directory check below catches a path that
    // names a file instead.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return {folder, folder, error};
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return failure(folder, folder, std::errc::not_a_directory);
    }
    const std::filesystem::path library = folder / kLibraryFileName;
    // With no default library, or a library already present, the folder is ready and nothing is
    // copied.
    if (defaultLibrary.empty() || NameExists(library)) {
        return {folder, {}, {}};
    }
    // The exceptions and the rules come first: a seeding cut short leaves no library, so the next start seeds all
    // again.
    for (const std::string_view name : {kExceptionsFileName, kClaimsFileName}) {
        const std::filesystem::path shipped = defaultLibrary.parent_path() / name;
        // A shipped exceptions or rules file that is missing is skipped rather than treated as a
        // failure.
        if (!NameExists(shipped)) {
            continue;
        }
        if (std::optional<FilesDirectory> failed = seedFile(folder, shipped, folder / name)) {
            return *failed;
        }
    }
    // The library is copied last, so its presence shows that seeding finished.
    if (std::optional<FilesDirectory> failed = seedFile(folder, defaultLibrary, library)) {
        return *failed;
    }
    return {folder, {}, {}};
}

FilesDirectory FindFilesDirectory(const std::filesystem::path& exeDir, const std::filesystem::path& userDataFolder,
                                  const std::function<bool(const std::filesystem::path&)>& canCreateFilesIn) {
    const std::filesystem::path installedLibrary = InstalledDefaultLibrary(exeDir);
    if (!installedLibrary.empty()) {
        return PrepareUserDataFolder(userDataFolder, installedLibrary);
    }
    if (canCreateFilesIn(exeDir)) {
        return {exeDir, {}, {}};
    }
    // A folder the user cannot write (Program Files, a read-only share) may still hold the library it came with.
    const std::filesystem::path libraryBeside = exeDir / kLibraryFileName;
    // With no library beside the executable, the user data folder is still made, just unseeded.
    return PrepareUserDataFolder(userDataFolder,
                                 IsRegularFile(libraryBeside) ? libraryBeside : std::filesystem::path());
}

std::filesystem::path UserDataFolder() {
    const std::filesystem::path name(kUserFolderName);
#ifdef _WIN32
    const std::filesystem::path appData = environmentPath(L"APPDATA");
    return appData.empty() ? appData : appData / name;
#else
    // As the toolkit does: an unset or empty XDG_DATA_HOME means ~/.local/share, an unset HOME the root.
    const std::filesystem::path xdgDataHome = environmentPath("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME is read like an unset one and falls through to HOME.
    if (!xdgDataHome.empty()) {
        return xdgDataHome / name;
    }
    const std::filesystem::path home = environmentPath("HOME");
    return (home.empty() ? std::filesystem::path("/") : home) / ".local" / "share" / name;
#endif
}

} // namespace qingtan
