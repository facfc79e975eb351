#pragma once

#include "MatchScratch.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qingtan {

// Finds the library's words written with some of their characters in toneless pinyin (zui好, di一, 减fei): one run
// of Latin letters of its own in the title (no letter of an alphabet touches it there) that spells exactly the
// readings of consecutive characters of the word, with the word's other characters around it as variants would
// hold them. Either a character of the word stays Chinese or the run spells a whole word of two syllables or more
// (zuihao): a syllable alone says too little. Only words of Chinese characters with readings take part, and a run
// spells twelve of them at most.
class PinyinMatcher {
public:
    // The library and the normaliser must outlive the matcher.
    PinyinMatcher(const WordLibrary& library, const VariantNormalizer& normalizer);

    // After the variants of `title` (whose form in code page 936 is `gbkTitle`) are in scratch, with its normalised
    // form and exact occurrences: adds the pinyin findings, except where the same word stands exactly or as another
    // form. Leaves scratch's variants ordered by category, entry, span and kind.
    void find(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch) const;

private:
    struct Word {
        WordEntry entry;
        std::uint32_t firstSymbol; // of its normal form in m_symbols
        std::uint32_t length;      // in characters
        std::uint32_t gbkBytes;    // of the word as the library holds it
    };
    // The characters [first, after) of a word, looked up by the hash of their readings spelled together and of a
    // character of the word beside them.
    struct Key {
        std::uint64_t hash;
        std::uint32_t word;
        std::uint32_t first;
        std::uint32_t after;
    };

    enum class Side : bool { Before, After };
    static std::uint64_t withNeighbour(std::uint64_t hash, Side side, std::uint16_t neighbour);
    static std::uint64_t spellingHash(const std::uint16_t* letters, std::size_t count);
    bool spells(const Word& word, const Key& key, const std::uint16_t* letters, std::size_t count) const;
    bool standsAround(const Word& word, const Key& key, const NormalizedText& normalized, std::size_t runBegin,
                      std::size_t runEnd) const;
    bool foundOtherwise(const MatchScratch& scratch, std::size_t otherForms, const Word& word, std::size_t begin,
                        std::size_t end) const;
    void findKeys(std::uint64_t hash, std::size_t runBegin, std::size_t runEnd, std::u16string_view title,
                  std::string_view gbkTitle, MatchScratch& scratch, std::size_t otherForms, bool& mapped) const;
    void findAt(std::size_t runBegin, std::size_t runEnd, std::u16string_view title, std::string_view gbkTitle,
                MatchScratch& scratch, std::size_t otherForms, bool& mapped) const;

    const WordLibrary& m_library;
    std::vector<Word> m_words;
    std::vector<std::uint16_t> m_symbols;
    std::vector<Key> m_keys; // ordered by hash
    // Per value of the hash's top m_bucketBits bits, where its keys begin in m_keys, and one past the last.
    std::size_t bucketOf(std::uint64_t hash) const;
    unsigned m_bucketBits = 0;
    std::vector<std::uint32_t> m_bucketStart;
    std::size_t m_longestSpelling = 0;
};

} // namespace qingtan
