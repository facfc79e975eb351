#include "PinyinMatcher.h"

#include "GbkCodec.h"
#include "HanReadings.h"
#include "VariantMatcher.h"

#include <algorithm>

namespace qingtan {
namespace {

// The most characters one run spells: a longer one is no spelling a creator types, and the keys of a long word (a
// damaged library may hold one of thousands of characters) grow with it rather than with its square.
constexpr std::uint32_t kLongestRun = 12;

bool isLatin(std::uint16_t symbol) {
    return symbol >= u'a' && symbol <= u'z';
}

// A character of the normalised title that, touching a run of Latin letters, makes the run part of a longer word:
// a letter of another alphabet. Digits, Chinese characters and the rest of East Asian scripts do not.
bool isOtherLetter(std::uint16_t symbol) {
    return symbol < 0x2E80 && !(symbol >= u'0' && symbol <= u'9') && ReadingOf(symbol).empty();
}

} // namespace

PinyinMatcher::PinyinMatcher(const WordLibrary& library, const VariantNormalizer& normalizer) : m_library(library) {
    NormalizedText normalized;
    std::vector<WordSign> signs;
    std::vector<std::uint16_t> letters;
    for (const Category category : kAllCategories) {
        const WordList& words = library[category];
        for (std::size_t index = 0; index < words.size(); ++index) {
            const WideText wide = GbkCodec::toWide(words[index]);
            normalizer.normalize(wide, normalized);
            normalizer.signsOf(wide, normalized, signs);
            const auto first = normalized.symbols.begin();
            const auto last = first + static_cast<std::ptrdiff_t>(normalized.length);
            // A word of one character would be a syllable alone.
            if (normalized.length < 2 || !signs.empty() ||
                !std::all_of(first, last, [](std::uint16_t s) { return !ReadingOf(s).empty(); })) {
                continue;
            }
            const auto word = static_cast<std::uint32_t>(m_words.size());
            m_words.push_back({{category, static_cast<std::uint32_t>(index)},
                               static_cast<std::uint32_t>(m_symbols.size()),
                               static_cast<std::uint32_t>(normalized.length),
                               static_cast<std::uint32_t>(words[index].size())});
            m_symbols.insert(m_symbols.end(), first, last);
            const std::uint16_t* const symbols = m_symbols.data() + m_words.back().firstSymbol;
            for (std::uint32_t from = 0; from < normalized.length; ++from) {
                letters.clear();
                for (std::uint32_t after = from + 1; after <= normalized.length && after - from <= kLongestRun;
                     ++after) {
                    const std::string_view reading = ReadingOf(symbols[after - 1]);
                    letters.insert(letters.end(), reading.begin(), reading.end());
                    m_longestSpelling = std::max(m_longestSpelling, letters.size());
                    const std::uint64_t hash = spellingHash(letters.data(), letters.size());
                    const std::uint64_t placed = from > 0 ? withNeighbour(hash, Side::Before, symbols[from - 1])
                                                 : after < normalized.length
                                                     ? withNeighbour(hash, Side::After, symbols[after])
                                                     : hash;
                    m_keys.push_back({placed, word, from, after});
                }
            }
        }
    }
    std::sort(m_keys.begin(), m_keys.end(),
              [](const Key& a, const Key& b) { return a.hash < b.hash || (a.hash == b.hash && a.word < b.word); });
    // About one key per bucket: a lookup reads the bucket's range and the few keys in it, not a search's path.
    while ((std::size_t{1} << m_bucketBits) < m_keys.size() && m_bucketBits < 30) {
        ++m_bucketBits;
    }
    m_bucketStart.assign((std::size_t{1} << m_bucketBits) + 1, 0);
    std::size_t key = 0;
    for (std::size_t bucket = 0; bucket < m_bucketStart.size(); ++bucket) {
        while (key < m_keys.size() && bucketOf(m_keys[key].hash) < bucket) {
            ++key;
        }
        m_bucketStart[bucket] = static_cast<std::uint32_t>(key);
    }
}

std::size_t PinyinMatcher::bucketOf(std::uint64_t hash) const {
    return m_bucketBits == 0 ? 0 : static_cast<std::size_t>(hash >> (64 - m_bucketBits));
}

// FNV-1a over the letters, with v read as u: a creator may write 绿 lv or lu.
std::uint64_t PinyinMatcher::spellingHash(const std::uint16_t* letters, std::size_t count) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ (letters[i] == u'v' ? u'u' : letters[i])) * 0x100000001B3u;
    }
    return hash;
}

// A key of characters that are not the word's first is found by the character before them; one of the word's first
// characters but not its last by the character after them; the whole word by its spelling alone. A run then meets
// the few words around it rather than every word that holds its syllable.
std::uint64_t PinyinMatcher::withNeighbour(std::uint64_t hash, Side side, std::uint16_t neighbour) {
    return (hash ^ (std::uint64_t{neighbour} << 1 | (side == Side::After ? 1u : 0u))) * 0x100000001B3u;
}

// Whether the letters spell the readings of the key's characters, u standing for v.
bool PinyinMatcher::spells(const Word& word, const Key& key, const std::uint16_t* letters, std::size_t count) const {
    std::size_t at = 0;
    for (std::uint32_t i = key.first; i < key.after; ++i) {
        const std::string_view reading = ReadingOf(m_symbols[word.firstSymbol + i]);
        if (reading.size() > count - at) {
            return false;
        }
        for (const char letter : reading) {
            const std::uint16_t written = letters[at++];
            if (written != static_cast<std::uint16_t>(letter) && !(written == u'u' && letter == 'v')) {
                return false;
            }
        }
    }
    return at == count;
}

// Whether the word's characters before and after the key's stand in the normalised title right before and after
// the run [runBegin, runEnd); a break between them is no character of a word.
bool PinyinMatcher::standsAround(const Word& word, const Key& key, const NormalizedText& normalized,
                                 std::size_t runBegin, std::size_t runEnd) const {
    if (key.first > runBegin || word.length - key.after > normalized.length - runEnd) {
        return false;
    }
    const std::uint16_t* const symbols = m_symbols.data() + word.firstSymbol;
    return std::equal(symbols, symbols + key.first, normalized.symbols.data() + (runBegin - key.first)) &&
           std::equal(symbols + key.after, symbols + word.length, normalized.symbols.data() + runEnd);
}

// Whether the word stands exactly, or as another form (the first `otherForms` variants), somewhere in [begin, end).
bool PinyinMatcher::foundOtherwise(const MatchScratch& scratch, std::size_t otherForms, const Word& word,
                                   std::size_t begin, std::size_t end) const {
    // Occurrences come in the order of their ends: one of this word overlaps the span only if it ends in
    // (begin, end + its length).
    const std::vector<WordOccurrence>& occurrences = scratch.m_occurrences;
    const auto endOf = [this](const WordOccurrence& o) { return o.byteOffset + m_library[o.category][o.entry].size(); };
    auto it = std::partition_point(occurrences.begin(), occurrences.end(),
                                   [&](const WordOccurrence& o) { return endOf(o) <= begin; });
    for (; it != occurrences.end() && endOf(*it) < end + word.gbkBytes; ++it) {
        if (it->category == word.entry.category && it->entry == word.entry.index && it->byteOffset < end) {
            return true;
        }
    }
    return std::any_of(scratch.m_variants.begin(), scratch.m_variants.begin() + static_cast<std::ptrdiff_t>(otherForms),
                       [&](const VariantFinding& v) {
                           return v.category == word.entry.category && v.entry == word.entry.index && v.begin < end &&
                                  v.end > begin;
                       });
}

// The findings of the run [runBegin, runEnd) of the normalised title.
void PinyinMatcher::findAt(std::size_t runBegin, std::size_t runEnd, std::u16string_view title,
                           std::string_view gbkTitle, MatchScratch& scratch, std::size_t otherForms,
                           bool& mapped) const {
    const NormalizedText& normalized = scratch.m_normalized;
    const std::uint16_t* const letters = normalized.symbols.data() + runBegin;
    const std::size_t count = runEnd - runBegin;
    const std::uint64_t hash = spellingHash(letters, count);
    const std::uint64_t lookups[] = {
        hash,
        runBegin > 0 ? withNeighbour(hash, Side::Before, normalized.symbols[runBegin - 1]) : hash,
        runEnd < normalized.length ? withNeighbour(hash, Side::After, normalized.symbols[runEnd]) : hash,
    };
    // A whole word in pinyin among Latin words is a word of their language: "Made in China" says no 妈的.
    const bool amongLatin = (runBegin > 0 && isLatin(normalized.symbols[runBegin - 1])) ||
                            (runEnd < normalized.length && isLatin(normalized.symbols[runEnd]));
    for (std::size_t lookup = amongLatin ? 1 : 0; lookup < std::size(lookups); ++lookup) {
        if (lookup > 0 && lookups[lookup] == hash) {
            continue;
        }
        findKeys(lookups[lookup], runBegin, runEnd, title, gbkTitle, scratch, otherForms, mapped);
    }
}

// The findings of the run [runBegin, runEnd) among the keys of `hash`.
void PinyinMatcher::findKeys(std::uint64_t hash, std::size_t runBegin, std::size_t runEnd, std::u16string_view title,
                             std::string_view gbkTitle, MatchScratch& scratch, std::size_t otherForms,
                             bool& mapped) const {
    const NormalizedText& normalized = scratch.m_normalized;
    const std::uint16_t* const letters = normalized.symbols.data() + runBegin;
    const std::size_t count = runEnd - runBegin;
    const std::size_t bucket = bucketOf(hash);
    const auto end = m_keys.begin() + m_bucketStart[bucket + 1];
    for (auto key = m_keys.begin() + m_bucketStart[bucket]; key != end; ++key) {
        if (key->hash != hash) {
            continue;
        }
        const Word& word = m_words[key->word];
        if (!spells(word, *key, letters, count) || !standsAround(word, *key, normalized, runBegin, runEnd)) {
            continue;
        }
        if (!mapped) {
            VariantMatcher::MapToGbk(title, gbkTitle, scratch.m_gbkOffset);
            mapped = true;
        }
        const std::size_t first = runBegin - key->first;
        const std::size_t last = runEnd + (word.length - key->after) - 1;
        const std::size_t spanBegin = scratch.m_gbkOffset[normalized.from[first]];
        const std::size_t spanEnd = scratch.m_gbkOffset[normalized.to[last]];
        if (!foundOtherwise(scratch, otherForms, word, spanBegin, spanEnd)) {
            scratch.m_variants.push_back(
                {word.entry.category, word.entry.index, spanBegin, spanEnd, VariantKind::Pinyin});
        }
    }
}

void PinyinMatcher::find(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch) const {
    const NormalizedText& normalized = scratch.m_normalized;
    const std::uint16_t* const symbols = normalized.symbols.data();
    const std::size_t count = normalized.length;
    const std::size_t otherForms = scratch.m_variants.size();
    bool& mapped = scratch.m_gbkMapped; // shared with the steps before, which may have made it
    for (std::size_t at = 0; at < count; ++at) {
        if (!isLatin(symbols[at])) {
            continue;
        }
        // The run: Latin letters side by side in the title as written, where normalising drops the blanks that
        // part two words. The letters one character folded to (㎏) stand together.
        const std::size_t runBegin = at;
        const auto touches = [&](std::size_t i) {
            return normalized.from[i] == normalized.to[i - 1] || (normalized.changed[i] & NormalizedText::kContinues);
        };
        while (at + 1 < count && isLatin(symbols[at + 1]) && touches(at + 1)) {
            ++at;
        }
        const std::size_t runEnd = at + 1;
        if (runEnd - runBegin > m_longestSpelling ||
            (runBegin > 0 && touches(runBegin) && isOtherLetter(symbols[runBegin - 1])) ||
            (runEnd < count && touches(runEnd) && isOtherLetter(symbols[runEnd]))) {
            continue;
        }
        findAt(runBegin, runEnd, title, gbkTitle, scratch, otherForms, mapped);
    }
    if (scratch.m_variants.size() != otherForms) {
        std::sort(scratch.m_variants.begin(), scratch.m_variants.end());
        scratch.m_variants.erase(std::unique(scratch.m_variants.begin(), scratch.m_variants.end()),
                                 scratch.m_variants.end());
    }
}

} // namespace qingtan
