/*
 * Recognises a --version argument and writes the version line to standard output, falling back to
 * the parent process's console when there is none.
 */
#include "VersionAnswer.h"

#include "ProgramVersion.h"

#include <windows.h>

#include <shellapi.h>
#include <string>

namespace qingtan {

bool AsksForVersion(std::wstring_view commandLine) {
    if (commandLine.empty()) {
        return false;
    }
    int count = 0;
    const std::wstring line(commandLine);
    // The line is split by the shell's own quoting rules, and only an argument that is exactly
    // --version counts.
    LPWSTR* arguments = CommandLineToArgvW(line.c_str(), &count);
    bool asks = false;
    for (int index = 0; arguments && index < count; ++index) {
        asks = asks || std::wstring_view(arguments[index]) == L"--version";
    }
    // When splitting fails, arguments is null, the loop never runs and false is returned.
    LocalFree(arguments);
    return asks;
}

void AnswerVersion() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        // With no parent console either, nothing is written.
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
            return;
        }
        output = GetStdHandle(STD_OUTPUT_HANDLE);
    }
    const std::string line = VersionLine("qingtan"); // ASCII
    DWORD written = 0;
    WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

} // namespace qingtan
