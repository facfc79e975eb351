#pragma once

#include <filesystem>

namespace qingtan {

// Opens `file` in the program Windows associates with it (the shell's "open"); false when none opened it.
bool OpenWithShell(const std::filesystem::path& file);

} // namespace qingtan
