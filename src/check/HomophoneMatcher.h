#pragma once

#include "MatchScratch.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"
#include "WordOccurrence.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qingtan {

// Finds the library's words written with characters of the same sound (顶极 for 顶级, 降血鸭 for 降血压): a run of
// Chinese characters of the normalised title that reads like a word of two or more Chinese characters (the same
// toneless syllables), holds at least half of the word's characters in their places and at least one other, and
// reads as no ordinary wording: it is no word and no part of one (公式 is no sound-alike of 公事, nor 顶风 of 顶峰,
// as in 顶风冒雨), and none of its other characters forms a word with the characters around it (国各 in 全国各地).
// Readings are a character's main one (ReadingOf). The run's characters must stand next to each other in the title:
// separators between them usually end a phrase, and a word spelled apart there is already a variant of another form.
// Where the word itself stands exactly over part of the run, the word is found there and the run is no second finding
// of it.
class HomophoneMatcher {
public:
    // The library and the normaliser must outlive the matcher.
    HomophoneMatcher(const WordLibrary& library, const VariantNormalizer& normalizer);

    // After the variant matcher has found the variants of `title` into scratch (whose normalised form scratch then
    // holds) and the exact occurrences of `gbkTitle`, its form in code page 936: adds the homophone findings to
    // scratch's variants, which stay ordered by category, entry and span.
    void find(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch) const;

    // Longer words are not looked for as sound-alikes.
    static constexpr std::size_t kLongestWord = 16;

private:
    struct Word {
        WordEntry entry;
        std::uint32_t first;  // its normal form is m_symbols[first, first + length)
        std::uint32_t length; // in characters
        std::uint64_t key;
    };
    // Some word begins with the syllables that hash to `key`; those that are these syllables are
    // m_words[first, first + count).
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    static std::uint64_t Extend(std::uint64_t hash, std::uint16_t syllable);
    static std::uint64_t KeyOf(std::uint64_t hash) { return hash | 1; } // never 0, which marks a free slot
    const Slot* lookup(std::uint64_t key) const;
    bool beginsWord(std::uint16_t first, std::uint16_t second) const {
        const std::size_t pair = first * m_syllables + second;
        return (m_pairBegins[pair / 64] >> (pair % 64) & 1) != 0;
    }
    void addIfSoundAlike(const Word& word, std::size_t first, std::u16string_view title, std::string_view gbkTitle,
                         MatchScratch& scratch, bool& mapped) const;
    bool isOrdinaryWording(const NormalizedText& normalized, std::size_t first, const Word& word) const;
    bool overlapsExact(const MatchScratch& scratch, const WordEntry& entry, std::size_t begin, std::size_t end) const;

    const WordLibrary& m_library;
    // Per UTF-16 unit, its syllable's id: 0 for a character no word of the index reads with, whatever its reading,
    // since no run through it can sound like one.
    std::vector<std::uint16_t> m_syllable;
    std::vector<std::uint16_t> m_symbols;
    std::vector<Word> m_words;               // sorted by key
    std::vector<Slot> m_slots;               // open addressing, a power of two in size
    std::size_t m_syllables = 0;             // ids, 0 included
    std::vector<std::uint64_t> m_pairBegins; // a bit per two syllables: whether a word begins with them
    std::size_t m_longest = 0;
};

} // namespace qingtan
