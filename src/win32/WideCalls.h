#pragma once

#include <string>

namespace qingtan {

// A UTF-16 text as Windows' W calls take it: wchar_t is UTF-16 on Windows, the same units under another name.
inline const wchar_t* Wide(const std::u16string& text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// What a W call gave, as the project's UTF-16 text.
inline std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

} // namespace qingtan
