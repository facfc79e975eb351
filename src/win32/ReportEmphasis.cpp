/*
 * Scans the box text line by line, splitting at each CR. When a whole line equals one of the
 * headings, a stretch runs from that line's start to the CR before the next empty line, or to the
 * end of the text. Lines that match no heading are skipped.
 */
#include "ReportEmphasis.h"

#include <algorithm>
#include <string>

namespace qingtan {

std::vector<TextStretch> FindingStretches(std::u16string_view boxText, const std::vector<std::u16string>& headings) {
    std::vector<TextStretch> stretches;
    std::size_t lineStart = 0;
    while (lineStart < boxText.size()) {
        const std::size_t lineEnd = std::min(boxText.find(u'\r', lineStart), boxText.size());
        const std::u16string_view line = boxText.substr(lineStart, lineEnd - lineStart);
        if (std::find(headings.begin(), headings.end(), line) == headings.end()) {
            lineStart = lineEnd + 1;
            continue;
        }
        // The heading and the lines of findings after it, up to the empty line that ends the section.
        std::size_t sectionEnd = lineEnd;
        // For example, in "H\rA\r\rB" the heading H ends at 1, sectionEnd moves to 3 (the CR after
        // A), and position 4 is a CR, so the stretch is {0, 3}.
        while (sectionEnd + 1 < boxText.size() && boxText[sectionEnd + 1] != u'\r') {
            sectionEnd = std::min(boxText.find(u'\r', sectionEnd + 1), boxText.size());
        }
        stretches.push_back({static_cast<int>(lineStart), static_cast<int>(sectionEnd)});
        lineStart = sectionEnd + 1;
    }
    return stretches;
}

} // namespace qingtan
