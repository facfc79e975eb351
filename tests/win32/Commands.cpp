/*
 * Drives the program under test from outside for two command-line modes. WriteReports types each
 * title of a file into the title box, presses check and saves the report's text; ShowForScreenshot
 * checks at most one title and prints window rectangles for an outside screenshot tool. Both start
 * the program with a library read from disk, work its controls only through the ControlAccess
 * messages, and finish with close, whose false result becomes a DriverFailure.
 */
#include "Commands.h"

#include "ControlAccess.h"
#include "ControlNames.h"
#include "DriverFailure.h"
#include "DriverText.h"
#include "FileHelpers.h"
#include "ProgramUnderTest.h"
#include "Waiting.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace qingtan::driver {
namespace {

// Converted by gbk at each use before it is handed to the program.
constexpr std::string_view kLocalSource = "[词库配置]\r\n词库配置=本地词库\r\n";

// Fails before the program starts, with the path in the message, when the library is not a regular
// file.
std::string readLibrary(const std::filesystem::path& library) {
    if (!IsRegularFile(library)) {
        throw DriverFailure("no library " + Utf8FromPath(library));
    }
    return ReadWholeFile(library);
}

// One line "name left top width height" in screen pixels, the format the screenshot tool reads.
void printRectangle(const char* name, HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    std::printf("%s %ld %ld %ld %ld\n", name, area.left, area.top, area.right - area.left, area.bottom - area.top);
}

} // namespace

void WriteReports(const std::filesystem::path& program, const std::filesystem::path& library,
                  const std::filesystem::path& titles, const std::filesystem::path& out) {
    ProgramUnderTest qingtan(program, {readLibrary(library), gbk(kLocalSource), std::nullopt});
    const std::string lines = ReadWholeFile(titles);
    std::size_t number = 0;
    // Lines are cut at "\n": a last line without one is still checked, and a text ending in "\n"
    // ends the loop without an empty title, since start then equals the size.
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) {
            end = lines.size();
        }
        const std::string title = lines.substr(start, end - start);
        // After the last line, start is one past the size, which ends the loop.
        start = end + 1;
        setText(qingtan.control(names::kTitleBox.id), u16(title));
        click(qingtan.control(names::kCheckButton.id));
        // Waits up to 5 s; a null result means no report appeared, and the status line's text is
        // saved in its place.
        HWND report = qingtan.reportWindow(5s);
        std::string shown =
            "<no report; the status line says: " + utf8(textOf(qingtan.control(names::kStatusLabel.id))) + ">";
        if (report) {
            shown = utf8(textOf(qingtan.control(report, names::kReportBox.id)));
        }
        // Files are numbered from 1 in title order, so the nth line's result is n.txt.
        const auto file = out / (std::to_string(++number) + ".txt");
        if (!WriteWholeFile(file, shown)) {
            throw DriverFailure("cannot write " + Utf8FromPath(file));
        }
        // The report is closed with Esc and the driver waits until it is gone, so the next title
        // starts with no report window open.
        if (report) {
            pressKey(qingtan.control(report, names::kReportBox.id), VK_ESCAPE);
            if (!waitUntil([&] { return !IsWindow(report); })) {
                throw DriverFailure("Esc did not close the report window");
            }
        }
    }
    if (!qingtan.close()) {
        throw DriverFailure("the program did not end when its main window closed");
    }
}

void ShowForScreenshot(const std::filesystem::path& program, const std::filesystem::path& library,
                       const std::string& title) {
    ProgramUnderTest qingtan(program, {readLibrary(library), gbk(kLocalSource), std::nullopt});
    HWND main = qingtan.mainWindow();
    HWND report = nullptr;
    if (!title.empty()) {
        setText(qingtan.control(names::kTitleBox.id), u16(title));
        click(qingtan.control(names::kCheckButton.id));
        report = qingtan.reportWindow(5s);
        if (!report) {
            throw DriverFailure("the check opened no report window");
        }
        // Down to the details below the report: the places, the variants and why.
        SendMessageW(qingtan.control(report, names::kReportBox.id), WM_VSCROLL, SB_BOTTOM, 0);
    }
    printRectangle("main", main);
    printRectangle("hint", qingtan.control(names::kCheckAllHint.id));
    printRectangle("title", qingtan.control(names::kTitleBox.id));
    if (report) {
        printRectangle("report", report);
    }
    // Flushed so the reader sees "ready" before the driver blocks on standard input; any line, or
    // its end, closes the program.
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    if (!qingtan.close()) {
        throw DriverFailure("the program did not end when its main window closed");
    }
}

} // namespace qingtan::driver
