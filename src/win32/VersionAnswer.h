#pragma once

#include <string_view>

namespace qingtan {

// True when the command line (without the program's name) asks for the version.
bool AsksForVersion(std::wstring_view commandLine);

// Writes "qingtan <version>" for a program without a console of its own: to its standard output when that leads
// somewhere (a pipe, a file), else to the console of the program that started it. Nothing when there is neither.
void AnswerVersion();

} // namespace qingtan
