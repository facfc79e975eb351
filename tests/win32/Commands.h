#pragma once

#include <filesystem>

namespace qingtan::driver {

// Checks each title of `titles` (UTF-8, one a line) with `library` and writes the report each shows, UTF-8, to
// `out`/1.txt, 2.txt and so on: what the window says, to be compared with the command-line checker's report.
void WriteReports(const std::filesystem::path& program, const std::filesystem::path& library,
                  const std::filesystem::path& titles, const std::filesystem::path& out);

// Starts the program with `library`, and `title` (UTF-8) in its title box when there is one, and prints the screen
// rectangles of its main window, of the hint beside 全部检测 and of the title box ("NAME LEFT TOP WIDTH HEIGHT"
// lines, then "ready"); closes it when a line arrives on standard input. For taking screenshots from outside.
void ShowForScreenshot(const std::filesystem::path& program, const std::filesystem::path& library,
                       const std::string& title);

} // namespace qingtan::driver
