#include "ShellOpener.h"

#include <windows.h>

#include <shellapi.h>

namespace qingtan {

bool OpenWithShell(const std::filesystem::path& file) {
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Above 32 is success; the rest are error codes in the shape of a handle.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace qingtan
