#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace qingtan {

// The program's folder name: the installed default library's folder under share/, and the program's folder in the
// user's data folder. Set at build time, where the installation's layout is made.
inline constexpr std::string_view kProgramFolderName = QINGTAN_PROGRAM_FOLDER;

// The program's folder in the user's data folder: lower case as Linux names such folders, capitalised as Windows
// users see them in %APPDATA%.
#ifdef _WIN32
inline constexpr std::string_view kUserFolderName = "Qingtan";
#else
inline constexpr std::string_view kUserFolderName = kProgramFolderName;
#endif

// The directory chosen for the three files, or what went wrong in making it.
struct FilesDirectory {
    std::filesystem::path path;       // where douyin_ck.txt, douyin_ver.txt and 配置.ini are read and written
    std::filesystem::path failedPath; // set on failure: the folder or file that could not be made
    std::error_code error;

    explicit operator bool() const { return !error; }
};

// The directory seam of the tools: gives the files' directory when first asked, so a tool that is given its files
// (or only asked for its version) never touches the user's data folder.
using FilesDirectoryFn = std::function<FilesDirectory()>;

// The default library of an installed program, `<prefix>/share/qingtan/douyin_ck.txt` for an executable in
// `<prefix>/bin`; empty when `exeDir` is no such `bin` folder or that file does not exist.
std::filesystem::path InstalledDefaultLibrary(const std::filesystem::path& exeDir);

// True when a new file can be made in `directory`, found out by making and removing one: permission bits do not
// tell for root, for access lists or for a read-only mount.
bool CanCreateFilesIn(const std::filesystem::path& directory);

// Makes `folder` (with its parents) when missing and, when it holds no library, copies `defaultLibrary` (when not
// empty) in as its library, with the exceptions and rules files beside it when they are there, so a first start without
// network still checks titles as the program shipped. An existing library is never replaced, nor its exceptions or
// rules seeded again.
FilesDirectory PrepareUserDataFolder(const std::filesystem::path& folder, const std::filesystem::path& defaultLibrary);

// The choice the program and the tools make once, at start. An installed program keeps its files in
// `userDataFolder`, prepared and seeded with the installed default library, even when its own folder is writable, as
// /usr/bin is for root (whose folder is then not even tried); so does a program whose folder cannot be written, seeded
// with the library beside it when there is one. Any other keeps them beside itself: a portable folder, a build folder.
FilesDirectory
FindFilesDirectory(const std::filesystem::path& exeDir, const std::filesystem::path& userDataFolder,
                   const std::function<bool(const std::filesystem::path&)>& canCreateFilesIn = CanCreateFilesIn);

// The program's folder in the user's data folder, the one the desktop program's toolkit names: on Linux
// $XDG_DATA_HOME/qingtan when XDG_DATA_HOME is set, else $HOME/.local/share/qingtan; on Windows %APPDATA%\Qingtan
// (empty when APPDATA is not set).
std::filesystem::path UserDataFolder();

} // namespace qingtan
