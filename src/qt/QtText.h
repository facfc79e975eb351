#pragma once

#include "ControlNames.h"
#include "TextTypes.h"

#include <QString>

#include <string_view>

namespace qingtan {

// A window text as Qt takes it.
inline QString FromWide(const WideText& text) {
    return QString::fromStdU16String(text);
}

} // namespace qingtan

namespace qingtan::names {

// An object name as Qt takes it.
inline QString Q(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
inline QString Q(const Control& control) {
    return Q(control.name);
}

} // namespace qingtan::names
