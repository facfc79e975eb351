/*
 * Finds the data folder the tools use, and turns a folder that cannot be prepared into a message
 * on `err` and an empty result.
 */
#include "ToolFilesDirectory.h"

#include "FileHelpers.h"

#include <ostream>

namespace qingtan {

FilesDirectory FindToolFilesDirectory() {
    return FindFilesDirectory(ExecutableDirectory(), UserDataFolder());
}

std::optional<std::filesystem::path> ToolFilesDirectory(const FilesDirectoryFn& filesDirectory, std::string_view tool,
                                                        std::ostream& err) {
    const FilesDirectory files = filesDirectory();
    // A failed FilesDirectory still carries both the folder it meant and the path that failed, so
    // the message names both.
    if (!files) {
        err << tool << ": the data folder " << Utf8FromPath(files.path) << " cannot be prepared ("
            << Utf8FromPath(files.failedPath) << ": " << files.error.message() << ")\n";
        return std::nullopt;
    }
    return files.path;
}

} // namespace qingtan
