#pragma once

#include <filesystem>

namespace qingtan::driver {

// Checks each title of `titles` (UTF-8, one a line) with `library` and writes the report box of each, UTF-8, to
// `out`/1.txt, 2.txt and so on: what the window says, the report and its details, to be compared with the
// command-line checker's report with its variants.
void WriteReports(const std::filesystem::path& program, const std::filesystem::path& library,
                  const std::filesystem::path& titles, const std::filesystem::path& out);

// Starts the program with `library`, and when there is a `title` (UTF-8) checks it, and prints the screen rectangles
// of its main window, of the hint beside 全部检测, of the title box and of the report window when a title was checked
// ("NAME LEFT TOP WIDTH HEIGHT" lines, then "ready"); closes it when a line arrives on standard input. For taking
// screenshots from outside.
void ShowForScreenshot(const std::filesystem::path& program, const std::filesystem::path& library,
                       const std::string& title);

} // namespace qingtan::driver
