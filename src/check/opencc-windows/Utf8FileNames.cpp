/*
 * Opens a file named in UTF-8 by converting its name and mode to UTF-16 and calling _wfopen.
 */
#include "Utf8FileNames.h"

#include <windows.h>

#include <string>

namespace {

std::wstring wideFromUtf8(const char* utf8) {
    // With length -1 the count includes the terminating NUL; ill-formed UTF-8 makes it 0, so the
    // caller gets an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), length);
    wide.pop_back(); // the terminating NUL, which std::wstring keeps itself
    return wide;
}

} // namespace

std::FILE* QingtanOpenUtf8File(const char* utf8Name, const char* mode) {
    const std::wstring name = wideFromUtf8(utf8Name);
    const std::wstring wideMode = wideFromUtf8(mode);
    if (name.empty() || wideMode.empty()) {
        return nullptr; // not UTF-8: no such file
    }
    return _wfopen(name.c_str(), wideMode.c_str());
}
