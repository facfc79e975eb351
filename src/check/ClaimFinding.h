#pragma once

#include "Category.h"

#include <compare>
#include <cstddef>

namespace qingtan {

// A place where the parts of a claim rule stand in order within their bounds.
struct ClaimFinding {
    Category category;
    std::size_t rule; // index in the rules file's rules
    // 0-based byte offsets of the title in code page 936: where the first part begins and one past where the last
    // one ends.
    std::size_t begin;
    std::size_t end;

    auto operator<=>(const ClaimFinding&) const = default;
};

} // namespace qingtan
