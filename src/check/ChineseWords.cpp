#include "ChineseWords.h"

#include <algorithm>

namespace qingtan {
namespace {

bool Holds(std::span<const ChineseWordsOfLength> table, std::u16string_view text) {
    const std::size_t length = text.size();
    const auto group = std::lower_bound(table.begin(), table.end(), length,
                                        [](const ChineseWordsOfLength& g, std::size_t n) { return g.length < n; });
    if (length == 0 || group == table.end() || group->length != length) {
        return false;
    }
    // The chunk that holds the text, if any, is the last one whose first string is not after it.
    const auto after = std::upper_bound(
        group->chunks.begin(), group->chunks.end(), text,
        [length](std::u16string_view t, std::u16string_view chunk) { return t < chunk.substr(0, length); });
    if (after == group->chunks.begin()) {
        return false;
    }
    const std::u16string_view chunk = *(after - 1);
    std::size_t low = 0;
    std::size_t high = chunk.size() / length;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::u16string_view record = chunk.substr(middle * length, length);
        if (record == text) {
            return true;
        }
        if (record < text) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return false;
}

} // namespace

bool IsChineseWord(std::u16string_view word) {
    return Holds(ChineseWords().words, word);
}

bool IsWithinChineseWord(std::u16string_view text) {
    return Holds(ChineseWords().words, text) || Holds(ChineseWords().parts, text);
}

} // namespace qingtan
