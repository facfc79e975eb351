#pragma once

#include "MatchScratch.h"
#include "SymbolAutomaton.h"
#include "VariantMatcher.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"
#include "WordOccurrence.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace qingtan {

class ClaimMatcher;
class ExceptionMatcher;
class HomophoneMatcher;
class PinyinMatcher;

// Whether variants include words written by their sound: in pinyin (zui好), or in characters of the same sound.
enum class SoundAlikes : bool { Off, On };

// Finds the words of a loaded library in titles with one pass over the title, whatever the size of the library
// (an Aho-Corasick automaton over the title's GBK characters). A word counts only where it begins at a character of
// the title. Built with a normaliser, it also finds the words' variants (with sound-alikes on, also those written by
// sound), and with claim rules in the library, the claims they describe (ClaimMatcher). Findings that lie inside a
// place where one of the library's exceptions stands are dropped (ExceptionMatcher). The library and the normaliser
// must outlive the matcher.
class WordMatcher {
public:
    explicit WordMatcher(const WordLibrary& library, const VariantNormalizer* normalizer = nullptr,
                         SoundAlikes soundAlikes = SoundAlikes::Off);
    ~WordMatcher();
    // The variant matcher reads this one's automaton.
    WordMatcher(const WordMatcher&) = delete;
    WordMatcher& operator=(const WordMatcher&) = delete;

    const WordLibrary& library() const { return m_library; }

    // Every occurrence of every word, ordered by where it ends in the title; an entry that stands in several
    // categories, or twice in one list, is listed once per entry.
    std::vector<WordOccurrence> occurrences(std::string_view title) const;

    // The same occurrences, and the entries found, into `scratch`; allocates nothing once the scratch has grown.
    void match(std::string_view title, MatchScratch& scratch) const;

    bool findsVariants() const { return m_variants.has_value(); }

    // After match(gbkTitle, scratch): the variant findings of `title`, the same title as the title box holds it,
    // into scratch's variants. Finds nothing unless the matcher was built with a normaliser.
    void findVariants(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch) const;

    bool findsClaims() const { return m_claims != nullptr; }

    // The places of `gbkTitle` where the library's claim rules hold, into scratch's claims; none without rules.
    void findClaims(std::string_view gbkTitle, MatchScratch& scratch) const;

private:
    // Looks for the exceptions' variants in the title's normal form that the words' variants have just made.
    friend class ExceptionMatcher;
    void findVariants(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch,
                      bool normalise) const;

    struct GbkSymbols;
    std::size_t markBeginnings(const GbkSymbols& text, MatchScratch& scratch) const;
    template <typename OnMatch>
    void scan(std::string_view title, MatchScratch& scratch, OnMatch&& onMatch) const;
    void record(std::uint32_t key, std::size_t start, MatchScratch& scratch) const;

    const WordLibrary& m_library;
    std::vector<WordEntry> m_entries; // one per key of the automaton
    SymbolAutomaton m_automaton;
    std::vector<std::uint32_t> m_patternBytes; // per pattern of the automaton, its length in the title
    // Words that end inside a character, which only a damaged library has: searched one by one.
    std::vector<WordEntry> m_brokenWords;
    std::optional<VariantMatcher> m_variants;
    std::unique_ptr<const PinyinMatcher> m_pinyin;        // only with a normaliser and sound-alikes on
    std::unique_ptr<const HomophoneMatcher> m_homophones; // likewise
    std::unique_ptr<const ExceptionMatcher> m_exceptions; // only when the library has exceptions
    std::unique_ptr<const ClaimMatcher> m_claims;         // only when the library has claim rules
};

} // namespace qingtan
