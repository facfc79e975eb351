#include "ChineseWords.h"

#include <algorithm>

namespace qingtan {

bool IsChineseWord(std::u16string_view word) {
    const std::span<const ChineseWordsOfLength> lengths = ChineseWordsByLength();
    const auto group =
        std::lower_bound(lengths.begin(), lengths.end(), word.size(),
                         [](const ChineseWordsOfLength& g, std::size_t length) { return g.length < length; });
    if (group == lengths.end() || group->length != word.size() || word.empty()) {
        return false;
    }
    const std::size_t length = word.size();
    // The chunk that holds the word, if any, is the last one whose first word is not after it.
    const auto after = std::upper_bound(
        group->chunks.begin(), group->chunks.end(), word,
        [length](std::u16string_view w, std::u16string_view chunk) { return w < chunk.substr(0, length); });
    if (after == group->chunks.begin()) {
        return false;
    }
    const std::u16string_view chunk = *(after - 1);
    std::size_t low = 0;
    std::size_t high = chunk.size() / length;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::u16string_view record = chunk.substr(middle * length, length);
        if (record == word) {
            return true;
        }
        if (record < word) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return false;
}

} // namespace qingtan
