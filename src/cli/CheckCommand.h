#pragma once

#include "FilesDirectory.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace qingtan {

// Exit statuses of qingtan-check.
inline constexpr int kExitClean = 0;
inline constexpr int kExitViolations = 1;
inline constexpr int kExitUsage = 2;

// Waits at most the given time for the titles' input to hold more or to end; false when nothing came in time.
using InputWaitFn = std::function<bool(std::chrono::milliseconds)>;

// qingtan-check with its arguments (UTF-8, program name excluded). Titles come from the arguments or, when there
// are none, from `in`; reports go to `out` and errors to `err`, all in UTF-8. `filesDirectory` gives the directory
// of the default library, asked only when no --library is given. `waitForInput` tells, after a title read from `in`,
// whether another line or the end comes soon (so a lone title keeps its plain report) or the title must be answered
// now; when empty, `in` is simply read on.
int RunCheckCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                    const FilesDirectoryFn& filesDirectory, const InputWaitFn& waitForInput = {});

} // namespace qingtan
