#pragma once

#include <filesystem>

namespace qingtan {

// The program's folder in the user's roaming application data (%APPDATA%\qingtan), as the shell names it; empty
// when the shell cannot say.
std::filesystem::path RoamingProgramFolder();

} // namespace qingtan
