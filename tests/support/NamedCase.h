#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace qingtan::test {

// A row of a parameterised table that carries its own name.
template <typename Case>
concept NamedCase = requires(const Case& row) {
    { row.name } -> std::convertible_to<std::string_view>;
};

// GoogleTest prints a row by its name instead of its raw bytes. A table's file brings this in with
// `using test::operator<<;` in the namespace of its rows, where GoogleTest looks for it.
template <NamedCase Case>
std::ostream& operator<<(std::ostream& out, const Case& row) {
    return out << row.name;
}

// Names each test of a table after its row.
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace qingtan::test
