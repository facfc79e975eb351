// Drives qingtan.exe from outside, by the control IDs and window classes it publishes, as a creator would use it.
#include "Commands.h"
#include "DriverText.h"
#include "Scenarios.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: qingtan-win32-driver scenarios QINGTAN_EXE [CODE_PAGE]\n"
                               "       qingtan-win32-driver reports QINGTAN_EXE LIBRARY TITLES OUT_FOLDER\n"
                               "       qingtan-win32-driver show QINGTAN_EXE LIBRARY [TITLE]\n";

} // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace qingtan::driver;
    const std::wstring_view command = argc > 1 ? argv[1] : L"";
    try {
        if (command == L"scenarios" && (argc == 3 || argc == 4)) {
            // The code page the session promised, so that a run under the wrong one cannot pass for the other.
            if (argc == 4 && std::to_wstring(GetACP()) != argv[3]) {
                std::printf("FAIL: the ANSI code page is %u\n", GetACP());
                return 1;
            }
            std::printf("ANSI code page %u\n", GetACP());
            return RunScenarios(argv[2]) ? 0 : 1;
        }
        if (command == L"reports" && argc == 6) {
            WriteReports(argv[2], argv[3], argv[4], argv[5]);
            return 0;
        }
        if (command == L"show" && (argc == 4 || argc == 5)) {
            const std::wstring_view title = argc == 5 ? argv[4] : L"";
            ShowForScreenshot(argv[2], argv[3], utf8(std::u16string(title.begin(), title.end())));
            return 0;
        }
    } catch (const std::exception& failure) {
        std::printf("FAIL: %s\n", failure.what());
        return 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
