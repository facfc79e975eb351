#pragma once

#include "Category.h"

#include <compare>
#include <cstddef>
#include <cstdint>

namespace qingtan {

// How a variant is written: the word's own characters in another form (Latin letters in another case, full-width
// forms, up to three separators between its characters, traditional characters, or several of these at once); some
// of its characters in pinyin (zui好); or characters of the same sound in place of some of its own (顶极 for 顶级).
enum class VariantKind : std::uint8_t { Form, Pinyin, Homophone };

// A library word found written otherwise than in the library.
struct VariantFinding {
    Category category;
    std::size_t entry; // index in the category's word list
    // The span of the title it covers, from its first to its last character: 0-based byte offsets of the title in
    // code page 936, where the first character begins and one past where the last one ends.
    std::size_t begin;
    std::size_t end;
    VariantKind kind = VariantKind::Form;

    auto operator<=>(const VariantFinding&) const = default;
};

} // namespace qingtan
