#pragma once

#include <string_view>
#include <vector>

namespace qingtan {

// A stretch of the report box's text, in its positions.
struct TextStretch {
    int start;
    int end; // one past the last position
};

// Where the report's findings stand in a box that ends each line with one CR (as RichEdit does): the heading of
// each category that found words and its word line, which the report window emphasises. `headings` are those
// headings as lines, without their line end.
std::vector<TextStretch> FindingStretches(std::u16string_view boxText, const std::vector<std::u16string>& headings);

} // namespace qingtan
