#pragma once

#include <string>
#include <string_view>

namespace qingtan {

// The project's version, set at build time from the build's project version.
inline constexpr std::string_view kProgramVersion = QINGTAN_VERSION;

// What every program answers to --version: "<program> <version>" and a line end.
std::string VersionLine(std::string_view program);

} // namespace qingtan
