#include "WordMatcher.h"

#include "ClaimMatcher.h"
#include "ExceptionMatcher.h"
#include "FourCharacters.h"
#include "HomophoneMatcher.h"
#include "PinyinMatcher.h"
#include "TextUtilities.h"

#include <algorithm>

namespace qingtan {

WordMatcher::WordMatcher(const WordLibrary& library, const VariantNormalizer* normalizer, SoundAlikes soundAlikes)
    : m_library(library) {
    // Each word as a sequence of symbols, one per GBK character: a lead byte and its trail byte make one symbol,
    // any other byte one of its own, as in titles.
    std::vector<std::uint16_t> symbols;
    std::vector<std::uint32_t> begins{0};
    std::size_t bytes = 0;
    for (const WordList& words : library.lists) {
        for (const AnsiText& word : words) {
            bytes += word.size();
        }
    }
    symbols.reserve(bytes);
    for (const Category category : kAllCategories) {
        const WordList& words = library[category];
        for (std::size_t index = 0; index < words.size(); ++index) {
            const std::string_view word = words[index];
            if (word.empty()) { // an empty word never matches
                continue;
            }
            const std::size_t mark = symbols.size();
            std::size_t pos = 0;
            while (pos < word.size() && !(IsLeadByte(word[pos]) && pos + 1 == word.size())) {
                const auto byte = static_cast<unsigned char>(word[pos]);
                if (IsLeadByte(word[pos])) {
                    symbols.push_back(
                        static_cast<std::uint16_t>(byte << 8 | static_cast<unsigned char>(word[pos + 1])));
                    pos += 2;
                } else {
                    symbols.push_back(byte);
                    pos += 1;
                }
            }
            const WordEntry entry{category, static_cast<std::uint32_t>(index)};
            if (pos < word.size()) {
                m_brokenWords.push_back(entry);
                symbols.resize(mark);
                continue;
            }
            begins.push_back(static_cast<std::uint32_t>(symbols.size()));
            m_entries.push_back(entry);
        }
    }
    m_automaton.build(symbols, begins);
    m_patternBytes.resize(m_automaton.patternCount());
    for (std::uint32_t pattern = 0; pattern < m_patternBytes.size(); ++pattern) {
        const WordEntry& entry = m_entries[m_automaton.keysOf(pattern)[0]];
        m_patternBytes[pattern] = static_cast<std::uint32_t>(library[entry.category][entry.index].size());
    }
    if (normalizer != nullptr) {
        m_variants.emplace(library, *normalizer, m_automaton, m_entries, m_brokenWords);
        if (soundAlikes == SoundAlikes::On) {
            m_pinyin = std::make_unique<const PinyinMatcher>(library, *normalizer);
            m_homophones = std::make_unique<const HomophoneMatcher>(library, *normalizer);
        }
    }
    if (!library.exceptions.empty()) {
        // An exception written by its sound covers what it holds as its other variants do.
        m_exceptions = std::make_unique<const ExceptionMatcher>(library, normalizer, soundAlikes);
    }
    if (!library.claims.empty()) {
        m_claims = std::make_unique<const ClaimMatcher>(library.claims, library.exceptions);
    }
}

WordMatcher::~WordMatcher() = default;

// A title as the automaton reads it: one symbol per character, a lead byte above its trail byte or any other byte
// alone, at the character's byte position. Reading character by character means every word found begins where a
// character of the title begins.
struct WordMatcher::GbkSymbols {
    const unsigned char* bytes;
    std::size_t length;

    bool pairAt(std::size_t pos) const { return bytes[pos] - 0x81u < 0x7Eu && pos + 1 < length; }
    std::uint16_t symbolAt(std::size_t pos) const {
        return static_cast<std::uint16_t>(pairAt(pos) ? (bytes[pos] << 8 | bytes[pos + 1]) : bytes[pos]);
    }
    std::size_t after(std::size_t pos) const { return pos + (pairAt(pos) ? 2 : 1); }
    std::size_t size() const { return length; }
};

// Marks in scratch the byte positions of the title's characters where a word may begin, and returns how many there
// are. Chinese titles are mostly characters of two bytes, read four at a time without waiting for each character's
// length.
std::size_t WordMatcher::markBeginnings(const GbkSymbols& text, MatchScratch& scratch) const {
    const std::size_t size = text.size();
    if (size == 0) {
        return 0;
    }
    if (scratch.m_candidates.size() < size) {
        scratch.m_candidates.resize(size);
    }
    std::uint32_t* const marks = scratch.m_candidates.data();
    const SymbolAutomaton::PairFilter filter = m_automaton.pairFilter();
    std::size_t marked = 0;
    std::uint32_t previousHash = filter.hash(text.symbolAt(0));
    std::size_t previousStart = 0;
    // Marks the character before the one at `start` when a word may begin with the two.
    const auto add = [&](std::uint16_t symbol, std::size_t start) {
        const std::uint32_t hash = filter.hash(symbol);
        marks[marked] = static_cast<std::uint32_t>(previousStart);
        marked += filter.mayBegin(previousHash, hash);
        previousHash = hash;
        previousStart = start;
    };
    std::size_t pos = text.after(0);
    while (pos < size) {
        if (size - pos >= 8) {
            const std::uint64_t eight = LoadEightBytes(text.bytes + pos);
            if (FourDoubleByteCharacters(eight)) {
                // Each lead byte above its trail byte: the four symbols.
                const std::uint64_t swapped = (eight & kEvenBytes) << 8 | (eight >> 8 & kEvenBytes);
                add(static_cast<std::uint16_t>(swapped), pos);
                add(static_cast<std::uint16_t>(swapped >> 16), pos + 2);
                add(static_cast<std::uint16_t>(swapped >> 32), pos + 4);
                add(static_cast<std::uint16_t>(swapped >> 48), pos + 6);
                pos += 8;
                continue;
            }
        }
        add(text.symbolAt(pos), pos);
        pos = text.after(pos);
    }
    marks[marked] = static_cast<std::uint32_t>(previousStart);
    return marked + m_automaton.isSingle(text.symbolAt(previousStart)); // the last character has none after it
}

// Calls onMatch(pattern, startByte) for every word that ends at each character of the title.
template <typename OnMatch>
void WordMatcher::scan(std::string_view title, MatchScratch& scratch, OnMatch&& onMatch) const {
    const GbkSymbols text{reinterpret_cast<const unsigned char*>(title.data()), title.size()};
    const std::size_t marked = markBeginnings(text, scratch);
    m_automaton.scan(text, scratch.m_candidates.data(), marked,
                     [&](std::uint32_t pattern, std::size_t end) { onMatch(pattern, end - m_patternBytes[pattern]); });
}

void WordMatcher::match(std::string_view title, MatchScratch& scratch) const {
    scratch.m_occurrences.clear();
    for (auto& entries : scratch.m_found) {
        entries.clear();
    }
    scan(title, scratch, [&](std::uint32_t pattern, std::size_t start) {
        for (const std::uint32_t key : m_automaton.keysOf(pattern)) {
            const WordEntry& entry = m_entries[key];
            scratch.m_occurrences.push_back({entry.category, entry.index, start});
            scratch.m_found[IndexOf(entry.category)].push_back(entry.index);
        }
    });

    if (!m_brokenWords.empty()) {
        const std::size_t scanned = scratch.m_occurrences.size();
        for (const WordEntry& entry : m_brokenWords) {
            const std::string_view word = m_library[entry.category][entry.index];
            const std::size_t before = scratch.m_occurrences.size();
            for (std::size_t at = FindAtCharacterStart(title, word); at != std::string_view::npos;
                 at = FindAtCharacterStart(title, word, at + CharacterLength(title, at))) {
                scratch.m_occurrences.push_back({entry.category, entry.index, at});
            }
            if (scratch.m_occurrences.size() != before) {
                scratch.m_found[IndexOf(entry.category)].push_back(entry.index);
            }
        }
        if (scratch.m_occurrences.size() != scanned) {
            std::stable_sort(scratch.m_occurrences.begin(), scratch.m_occurrences.end(),
                             [this](const WordOccurrence& a, const WordOccurrence& b) {
                                 return a.byteOffset + m_library[a.category][a.entry].size() <
                                        b.byteOffset + m_library[b.category][b.entry].size();
                             });
        }
    }
    if (m_exceptions && m_exceptions->dropCoveredOccurrences(title, scratch)) {
        for (auto& entries : scratch.m_found) {
            entries.clear();
        }
        for (const WordOccurrence& occurrence : scratch.m_occurrences) {
            scratch.m_found[IndexOf(occurrence.category)].push_back(occurrence.entry);
        }
    }
    // A title holds few words: sorting what it holds is cheaper than marking what the library holds.
    for (auto& entries : scratch.m_found) {
        if (entries.size() > 1) {
            std::sort(entries.begin(), entries.end());
            entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
        }
    }
}

std::vector<WordOccurrence> WordMatcher::occurrences(std::string_view title) const {
    MatchScratch scratch;
    match(title, scratch);
    return std::move(scratch.m_occurrences);
}

void WordMatcher::findVariants(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch) const {
    findVariants(title, gbkTitle, scratch, true);
}

void WordMatcher::findVariants(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch,
                               bool normalise) const {
    if (m_variants) {
        m_variants->find(title, gbkTitle, scratch, normalise);
        if (m_homophones) { // reads the title as the variant matcher has just normalised it
            m_homophones->find(title, gbkTitle, scratch);
        }
        if (m_pinyin) {
            m_pinyin->find(title, gbkTitle, scratch);
        }
        if (m_exceptions) {
            m_exceptions->dropCoveredVariants(title, gbkTitle, scratch);
        }
    } else {
        scratch.m_variants.clear();
    }
}

void WordMatcher::findClaims(std::string_view gbkTitle, MatchScratch& scratch) const {
    if (m_claims) {
        m_claims->find(gbkTitle, scratch);
    } else {
        scratch.m_claims.clear();
    }
}

TitleMatches FoundEntries(const std::vector<WordOccurrence>& occurrences) {
    TitleMatches matches;
    for (const WordOccurrence& occurrence : occurrences) {
        matches[IndexOf(occurrence.category)].push_back(occurrence.entry);
    }
    for (auto& entries : matches) {
        std::sort(entries.begin(), entries.end());
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    }
    return matches;
}

} // namespace qingtan
