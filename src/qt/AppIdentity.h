#pragma once

#include <filesystem>

namespace qingtan {

// Names the application for the toolkit before its application object is made: "qingtan", the folder its data
// location ends in, and the desktop entry its windows belong to.
void NameApplication();

// The toolkit's data location for the application (AppDataLocation): ~/.local/share/qingtan on Linux.
std::filesystem::path AppDataFolder();

// True when the arguments ask for the version (--version), which the program answers without opening a window.
bool AsksForVersion(int argc, const char* const* argv);

} // namespace qingtan
