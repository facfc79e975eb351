#pragma once

#include <filesystem>

namespace qingtan {

// The real shell opener (a ShellOpenerFn): opens a file in the program the desktop associates with it, through
// QDesktopServices; false when nothing could open it.
bool OpenWithDesktop(const std::filesystem::path& file);

} // namespace qingtan
