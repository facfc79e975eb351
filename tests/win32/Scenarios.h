#pragma once

#include <filesystem>

namespace qingtan::driver {

// Runs every scenario of the window against `program` (qingtan.exe), each on a fresh copy, and prints one line per
// scenario; false when any failed.
bool RunScenarios(const std::filesystem::path& program);

} // namespace qingtan::driver
