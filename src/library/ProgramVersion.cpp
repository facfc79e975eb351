/*
 * Builds the --version answer from the program name and the built version.
 */
#include "ProgramVersion.h"

namespace qingtan {

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + std::string(kProgramVersion) + "\n";
}

} // namespace qingtan
