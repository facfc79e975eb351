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
        if (std::find(headings.begin(), headings.end(), line) != headings.end()) {
            // The heading and the line of words after it.
            const std::size_t wordsStart = std::min(lineEnd + 1, boxText.size());
            const std::size_t wordsEnd = std::min(boxText.find(u'\r', wordsStart), boxText.size());
            stretches.push_back({static_cast<int>(lineStart), static_cast<int>(wordsEnd)});
            lineStart = wordsEnd + 1;
            continue;
        }
        lineStart = lineEnd + 1;
    }
    return stretches;
}

} // namespace qingtan
