#pragma once

#include "FilesDirectory.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace qingtan {

// The tools' real directory seam: FindFilesDirectory for this executable's directory and the user's data folder, the
// same choice the desktop program makes.
FilesDirectory FindToolFilesDirectory();

// The directory of the three files for a tool's defaults, from the tool's directory seam; when there is none, says
// why on `err` ("<tool>: the data folder ... cannot be prepared ...") and gives nothing, so a tool never runs on with
// no library unnoticed.
std::optional<std::filesystem::path> ToolFilesDirectory(const FilesDirectoryFn& filesDirectory, std::string_view tool,
                                                        std::ostream& err);

} // namespace qingtan
