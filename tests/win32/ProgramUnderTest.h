#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace qingtan::driver {

// The files a run starts with beside the program, as bytes; an absent one is not made.
struct StartFiles {
    std::optional<std::string> library;  // douyin_ck.txt
    std::optional<std::string> settings; // 配置.ini
    std::optional<std::string> claims;   // douyin_claims.txt
};

// qingtan.exe started from a copy in a fresh temporary folder, with the dictionaries it ships with, as a creator
// starts the portable program. The folder goes, and a program still running is ended, with the object.
class ProgramUnderTest {
public:
    ProgramUnderTest(const std::filesystem::path& program, const StartFiles& files);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }
    // The shown main window of this process; throws when none shows within the start-up time.
    HWND mainWindow();
    // The shown report window, or null when none shows within `wait`.
    HWND reportWindow(std::chrono::milliseconds wait);
    // The control of that ID anywhere in `window`; throws when there is none.
    HWND control(HWND window, int id) const;
    HWND control(int id) { return control(mainWindow(), id); }
    // A message box (#32770) owned by the main window, or null when none shows within `wait`.
    HWND messageBox(std::chrono::milliseconds wait);
    // The shown own-words dialog, or null when none shows within `wait`.
    HWND ownWordsDialog(std::chrono::milliseconds wait);
    // The shown popup menu (#32768) of this process, or null when none shows within `wait`.
    HWND popupMenu(std::chrono::milliseconds wait);

    // Closes the main window as its title bar would, and waits for the program to end; false when it does not.
    bool close();

private:
    HWND findTopLevel(const wchar_t* windowClass) const;

    std::filesystem::path m_folder;
    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
};

} // namespace qingtan::driver
