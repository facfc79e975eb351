// terminate-after MILLISECONDS PROGRAM [ARGUMENT]...: starts PROGRAM and ends it with TerminateProcess once it has run
// that long, as a Windows user's task manager would. Prints "terminated" or, when it ended first, "finished"; exits 2
// when it cannot start it.
#include <windows.h>

#include <iostream>
#include <string>

namespace {

// One argument as the C runtime of the started program splits it again: in quotes, with the backslashes before a
// quote (its own or the closing one) doubled.
std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::cerr << "usage: terminate-after MILLISECONDS PROGRAM [ARGUMENT]...\n";
        return 2;
    }
    const DWORD delay = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    std::wstring commandLine = quoted(argv[2]);
    for (int i = 3; i < argc; ++i) {
        commandLine += L' ' + quoted(argv[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::cerr << "terminate-after: cannot start the program (error " << GetLastError() << ")\n";
        return 2;
    }
    CloseHandle(process.hThread);
    // A program that ends between the wait and the call cannot be terminated: it finished.
    const bool terminated =
        WaitForSingleObject(process.hProcess, delay) != WAIT_OBJECT_0 && TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    std::cout << (terminated ? "terminated" : "finished") << '\n';
    return 0;
}
