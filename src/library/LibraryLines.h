#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qingtan {

// The lines of the files that share the library's "<name>|words|<" shape: the exceptions, the own words, the claim
// rules.

// "line 3": how a fault names a line, as an editor numbers them.
std::string LineName(std::size_t number);

// The non-empty lines of `text` with their 1-based numbers, split at LF with a CR before it dropped: LF cannot be a
// trail byte of code page 936.
std::vector<std::pair<std::size_t, std::string_view>> FilledLines(std::string_view text);

struct LibraryLine {
    std::string_view name;
    std::string_view words;
};

// The fault of a line that is not "<" name ">|" words "|<"; its name and words otherwise.
std::optional<std::string> ParseLibraryLine(std::string_view line, std::size_t number, LibraryLine& parsed);

// The fault of text that holds a NUL byte, which cuts `text` short before it; nothing otherwise.
std::optional<std::string> NulFault(std::string_view& text);

} // namespace qingtan
