#pragma once

#include <string_view>
#include <vector>

namespace qingtan {

// A stretch of the report box's text, in its positions.
struct TextStretch {
    int start;
    int end; // one past the last position
};

// Where the findings stand in a box that ends each line with one CR (as RichEdit does): each section that found
// something, its heading and its lines up to the empty line that ends it, which the report window emphasises.
// `headings` are the headings of such sections as lines, without their line end.
std::vector<TextStretch> FindingStretches(std::u16string_view boxText, const std::vector<std::u16string>& headings);

} // namespace qingtan
