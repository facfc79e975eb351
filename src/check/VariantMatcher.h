#pragma once

#include "MatchScratch.h"
#include "SymbolAutomaton.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"

#include <span>
#include <string_view>
#include <vector>

namespace qingtan {

// Finds the library's words written as variants: the words are normalised once, here, and matched in the
// normalised title; what is found is traced back to the title in code page 936.
class VariantMatcher {
public:
    // All must outlive the matcher: the library, the normaliser, and the exact matcher's automaton with its entries
    // (one per key) and the words it leaves out.
    VariantMatcher(const WordLibrary& library, const VariantNormalizer& normalizer, const SymbolAutomaton& exact,
                   std::span<const WordEntry> exactEntries, std::span<const WordEntry> notInExact);

    // Fills scratch's variants for `title` (as the title box holds it), whose form in code page 936 is `gbkTitle`
    // and whose exact occurrences are scratch's occurrences; ordered by category, entry and span.
    // With `normalise` false, scratch already holds the normal form of `title` (and its map to code page 936 when
    // scratch says so), made by the same normaliser.
    void find(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch, bool normalise = true) const;

    // Per UTF-16 unit of `title`, and one past its end, where its character begins in `gbkTitle`, its form in code
    // page 936.
    static void MapToGbk(std::u16string_view title, std::string_view gbkTitle, std::vector<std::uint32_t>& offsets);

private:
    static constexpr std::uint16_t kNoSymbol = 0xFFFF; // the exact automaton has no character for it

    struct PlainText;
    enum class Form { None, Plain, Other };
    Form normalForm(std::string_view word, NormalizedText& normalized, std::vector<std::uint16_t>& gbkSymbols,
                    std::vector<WordSign>& signs) const;
    bool placeSigns(std::uint32_t key, std::size_t first, std::size_t after, std::u16string_view title,
                    const NormalizedText& normalized, std::uint32_t& beginUnit, std::uint32_t& endUnit) const;
    std::size_t markNearChanges(const NormalizedText& normalized, std::uint32_t* marks) const;
    bool coveredByExact(const MatchScratch& scratch, const WordEntry& entry, std::size_t begin, std::size_t end) const;
    template <typename Text>
    void findWords(const SymbolAutomaton& automaton, std::span<const WordEntry> entries,
                   const std::vector<bool>* onlyPatterns, bool withSigns, const Text& text, std::size_t marked,
                   std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch, bool& mapped) const;

    const WordLibrary& m_library;
    const VariantNormalizer& m_normalizer;
    // A word that normalising leaves as it is and that code page 936 gives back byte for byte (most words of a
    // library) can be a variant only where normalising changed the title: anywhere else it stands there exactly.
    // Such plain words are matched near the changed places alone, by the exact automaton itself (which the exact
    // check has just brought into the cache), on the normalised title read through m_gbkSymbol.
    const SymbolAutomaton& m_exact;
    std::span<const WordEntry> m_exactEntries;
    std::vector<bool> m_plainPattern;       // per pattern of the exact automaton
    std::vector<std::uint16_t> m_gbkSymbol; // per UTF-16 unit of a plain word, its symbol there; else kNoSymbol
    std::size_t m_plainLongest = 0;         // in symbols
    // The other words, normalised, are matched everywhere.
    std::vector<WordEntry> m_otherEntries; // one per key of m_other
    SymbolAutomaton m_other;
    // Their own signs, which normalising drops and a variant must hold: key k's are [m_signsOf[k], m_signsOf[k + 1])
    // of m_signBefore and m_signFolded, in the word's order. Most words have none.
    std::vector<std::uint32_t> m_signsOf;
    std::vector<std::uint32_t> m_signBefore; // how many symbols of the word's normal form stand before the sign
    std::vector<char32_t> m_signFolded;
};

} // namespace qingtan
