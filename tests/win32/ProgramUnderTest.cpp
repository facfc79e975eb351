/*
 * Runs qingtan.exe as a separate process from a copy in its own temporary folder, and finds its
 * windows from outside. The constructor lays out the folder and starts the process. The window
 * lookups enumerate top-level windows, keep those of this process, and poll through waitUntil
 * until one shows or the wait runs out. mainWindow caches what it finds in m_main, and messageBox
 * and the one-argument control call it first. The destructor ends a process that still runs,
 * closes both handles and removes the folder.
 */
#include "ProgramUnderTest.h"

#include "ControlNames.h"
#include "DriverFailure.h"
#include "FileHelpers.h"
#include "Waiting.h"

#include <random>
#include <string>
#include <vector>

namespace qingtan::driver {
namespace {

// Start-up may wait on a word-library server that is not there; the program's own bound is 30 s.
constexpr auto kStartLimit = 40s;

// Each UTF-16 code unit is copied into a wchar_t, which on Windows is a UTF-16 unit as well.
std::wstring wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    // A class name longer than 63 characters is cut short, so it can never equal a wanted class.
    GetClassNameW(window, name, 64);
    return name;
}

DWORD processOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// Collects every top-level window of every process, in the order EnumWindows gives them. The
// callback returns TRUE so that the enumeration runs to the end.
std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

ProgramUnderTest::ProgramUnderTest(const std::filesystem::path& program, const StartFiles& files) {
    std::random_device random;
    // A random number in the folder name keeps runs apart. create_directories, copy_file and the
    // directory iterator throw on failure, so a run that cannot set up its folder never starts the
    // program.
    m_folder = std::filesystem::temp_directory_path() / ("qingtan-win32-" + std::to_string(random()));
    std::filesystem::create_directories(m_folder);
    const std::filesystem::path copy = m_folder / "qingtan.exe";
    std::filesystem::copy_file(program, copy);
    // The dictionaries of traditional characters ship beside the program: without them no traditional variant is
    // found, and the window would not show what it shows as installed.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(program.parent_path())) {
        const std::filesystem::path extension = entry.path().extension();
        // Only regular files with these two extensions are copied; directories and other files
        // beside the program are left out.
        if (entry.is_regular_file() && (extension == ".ocd2" || extension == ".json")) {
            std::filesystem::copy_file(entry.path(), m_folder / entry.path().filename());
        }
    }
    // An absent file is simply not written, so the program meets a missing library, missing
    // settings or missing claim rules as on a first start.
    if (files.library && !WriteWholeFile(m_folder / "douyin_ck.txt", *files.library)) {
        throw DriverFailure("cannot write the library beside the program");
    }
    if (files.settings && !WriteWholeFile(m_folder / u8"配置.ini", *files.settings)) {
        throw DriverFailure("cannot write 配置.ini beside the program");
    }
    if (files.claims && !WriteWholeFile(m_folder / "douyin_claims.txt", *files.claims)) {
        throw DriverFailure("cannot write the claim rules beside the program");
    }
    // The quoted path becomes the command line's first argument. CreateProcessW may write into its
    // command-line buffer, hence the mutable string passed through data().
    std::wstring commandLine = L"\"" + copy.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The working directory is the new folder too, so relative paths the program opens resolve
    // beside the copy rather than beside the driver.
    if (!CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, m_folder.c_str(),
                        &startup, &m_process)) {
        throw DriverFailure("cannot start qingtan.exe, error " + std::to_string(GetLastError()));
    }
}

ProgramUnderTest::~ProgramUnderTest() {
    // A zero-time wait only polls. WAIT_TIMEOUT means the process still runs, so it is ended and
    // given up to 10 s to go before its handles are closed.
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, 10000);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
    // The system may hold the program's file a moment after its end.
    waitUntil([this] {
        std::error_code error;
        // The error-code overload of remove_all does not throw. The lambda is retried by waitUntil
        // until the removal succeeds or waitUntil gives up.
        std::filesystem::remove_all(m_folder, error);
        return !error;
    });
}

HWND ProgramUnderTest::findTopLevel(const wchar_t* windowClass) const {
    for (HWND window : topLevelWindows()) {
        // Returns the first visible top-level window of this process whose class matches exactly,
        // or null when there is none.
        if (processOf(window) == m_process.dwProcessId && IsWindowVisible(window) && classOf(window) == windowClass) {
            return window;
        }
    }
    return nullptr;
}

HWND ProgramUnderTest::mainWindow() {
    // IsWindow catches a cached handle whose window has since been destroyed, so a later main
    // window is looked up afresh.
    if (m_main && IsWindow(m_main)) {
        return m_main;
    }
    const std::wstring windowClass = wide(names::kMainWindowClass);
    // Each attempt is stored straight into m_main, so on success the cache is already filled.
    if (!waitUntil([&] { return (m_main = findTopLevel(windowClass.c_str())) != nullptr; }, kStartLimit)) {
        throw DriverFailure("the main window did not show");
    }
    return m_main;
}

HWND ProgramUnderTest::reportWindow(std::chrono::milliseconds wait) {
    const std::wstring windowClass = wide(names::kReportWindowClass);
    HWND report = nullptr;
    // The result of waitUntil is ignored: report stays null when nothing shows in time, and the
    // caller decides what that means.
    waitUntil([&] { return (report = findTopLevel(windowClass.c_str())) != nullptr; }, wait);
    return report;
}

HWND ProgramUnderTest::control(HWND window, int id) const {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    // EnumChildWindows walks all descendants, not only direct children, so controls nested inside
    // group boxes are found too. The callback stops the walk at the first ID that matches by
    // returning FALSE.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) {
            auto* wanted = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(child) != wanted->id) {
                return TRUE;
            }
            wanted->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        throw DriverFailure("no control with ID " + std::to_string(id));
    }
    return search.found;
}

HWND ProgramUnderTest::messageBox(std::chrono::milliseconds wait) {
    HWND owner = mainWindow();
    HWND box = nullptr;
    waitUntil(
        [&] {
            for (HWND window : topLevelWindows()) {
                // #32770 is the dialog class that message boxes use. Matching on the owner, rather
                // than on the process, picks only boxes raised over the main window.
                if (GetWindow(window, GW_OWNER) == owner && IsWindowVisible(window) && classOf(window) == L"#32770") {
                    box = window;
                    return true;
                }
            }
            return false;
        },
        wait);
    return box;
}

HWND ProgramUnderTest::ownWordsDialog(std::chrono::milliseconds wait) {
    const std::wstring windowClass = wide(names::kOwnWordsWindowClass);
    HWND dialog = nullptr;
    waitUntil([&] { return (dialog = findTopLevel(windowClass.c_str())) != nullptr; }, wait);
    return dialog;
}

HWND ProgramUnderTest::popupMenu(std::chrono::milliseconds wait) {
    HWND menu = nullptr;
    // #32768 is the system class of popup menus. findTopLevel limits the search to visible ones of
    // this process.
    waitUntil([&] { return (menu = findTopLevel(L"#32768")) != nullptr; }, wait);
    return menu;
}

bool ProgramUnderTest::close() {
    // The close is posted, not sent, so the driver does not block while the program runs its close
    // handling. The 10 s wait then tells whether the process really ended.
    PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
    return WaitForSingleObject(m_process.hProcess, 10000) == WAIT_OBJECT_0;
}

} // namespace qingtan::driver
