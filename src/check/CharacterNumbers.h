#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qingtan {

// The 1-based positions of the first and the last character of a span of the title.
struct CharacterSpan {
    std::size_t first;
    std::size_t last;

    bool operator==(const CharacterSpan&) const = default;
};

// Where each character of a title in code page 936 stands, counted in characters (one for each, "?" included), as
// the JSON output and the variant section give positions. Made once per title, so that each word or span found costs
// one look-up however long the title is.
class CharacterNumbers {
public:
    explicit CharacterNumbers(std::string_view gbkTitle);

    // The 1-based number of the character that begins at byte `offset`.
    std::size_t at(std::size_t offset) const { return m_numbers[offset]; }

    // The first and the last character of the byte span [begin, end), which begins and ends where characters do.
    CharacterSpan span(std::size_t begin, std::size_t end) const { return {m_numbers[begin], m_numbers[end] - 1}; }

private:
    // Per byte offset where a character begins, its number; at the title's end, one more than the last one.
    std::vector<std::size_t> m_numbers;
};

} // namespace qingtan
