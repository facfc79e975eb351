#include "ChineseWords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qingtan {
namespace {

// Which of the table's two lists a string is looked for in.
enum class List : std::uint64_t { Words = 0x9E3779B97F4A7C15u, Parts = 0xC2B2AE3D27D4EB4Fu };

// A bit filter over every string of both lists: most runs a check asks about are in neither, and the filter tells
// nearly all of those apart with one read instead of the binary searches through the table. Two bits of one 64-bit
// word per string, 512 KB for the table's some 330,000 strings, which leaves about one in fifty strings of neither
// list to the searches.
class ListFilter {
public:
    explicit ListFilter(const ChineseWordTable& table) : m_words(std::size_t{1} << kWordBits) {
        add(table.words, List::Words);
        add(table.parts, List::Parts);
    }

    bool mayHold(List list, std::u16string_view text) const {
        const std::uint64_t hash = hashOf(list, text);
        const std::uint64_t bits = bitsOf(hash);
        return (m_words[hash >> (64 - kWordBits)] & bits) == bits;
    }

private:
    static constexpr unsigned kWordBits = 16;

    static std::uint64_t hashOf(List list, std::u16string_view text) {
        std::uint64_t hash = static_cast<std::uint64_t>(list);
        for (const char16_t unit : text) {
            hash = (hash ^ unit) * 0x100000001B3u;
        }
        hash ^= hash >> 29;
        hash *= 0xBF58476D1CE4E5B9u;
        return hash ^ hash >> 32;
    }
    static std::uint64_t bitsOf(std::uint64_t hash) {
        return std::uint64_t{1} << (hash & 63) | std::uint64_t{1} << (hash >> 6 & 63);
    }
    void add(std::span<const ChineseWordsOfLength> groups, List list) {
        for (const ChineseWordsOfLength& group : groups) {
            for (const std::u16string_view chunk : group.chunks) {
                for (std::size_t at = 0; at + group.length <= chunk.size(); at += group.length) {
                    const std::uint64_t hash = hashOf(list, chunk.substr(at, group.length));
                    m_words[hash >> (64 - kWordBits)] |= bitsOf(hash);
                }
            }
        }
    }

    std::vector<std::uint64_t> m_words;
};

// Made once, when a check first asks, from the constant table.
const ListFilter& Filter() {
    static const ListFilter filter(ChineseWords());
    return filter;
}

bool Holds(std::span<const ChineseWordsOfLength> table, List list, std::u16string_view text) {
    if (!Filter().mayHold(list, text)) {
        return false;
    }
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
    return Holds(ChineseWords().words, List::Words, word);
}

bool IsWithinChineseWord(std::u16string_view text) {
    return Holds(ChineseWords().words, List::Words, text) || Holds(ChineseWords().parts, List::Parts, text);
}

} // namespace qingtan
