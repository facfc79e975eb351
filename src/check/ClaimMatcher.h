#pragma once

#include "ClaimFinding.h"
#include "ClaimRules.h"
#include "MatchScratch.h"
#include "SymbolAutomaton.h"
#include "TextTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qingtan {

// Finds the places of a title where claim rules hold. The words of the parts and the exceptions are found in one
// pass of one automaton over the title's GBK characters, the numbers in another pass, and the words that stand only
// right after a number (units) where a number ends; a rule then only joins the places of its parts, from its last
// part back to its first, each place once per place of the part after it within the bound. A finding that lies
// wholly inside a place where an exception stands is dropped, as words are. The rules must outlive the matcher.
class ClaimMatcher {
public:
    ClaimMatcher(const ClaimRules& rules, const TextArray& exceptions);
    ~ClaimMatcher();
    ClaimMatcher(const ClaimMatcher&) = delete;
    ClaimMatcher& operator=(const ClaimMatcher&) = delete;

    const ClaimRules& rules() const { return m_rules; }

    // Per rule the leftmost places where it holds, none overlapping another of the same rule, each as short as the
    // first part's place allows; ordered by where they begin, then by rule; into scratch's claims. Allocates nothing
    // once the scratch has grown to the titles' size.
    void find(std::string_view gbkTitle, MatchScratch& scratch) const;

    // The same findings, for one title.
    std::vector<ClaimFinding> findings(std::string_view gbkTitle) const;

private:
    class NumberCharacters;
    void findPlaces(std::string_view gbkTitle, ClaimScratch& work) const;
    void join(std::size_t rule, ClaimScratch& work, std::vector<ClaimFinding>& found) const;

    const ClaimRules& m_rules;
    // Per rule, per part: its slot of places, or kNumberSlot.
    std::vector<std::vector<std::uint32_t>> m_partSlots;
    std::uint32_t m_slotCount = 0; // the parts' slots, then one for the exceptions
    SymbolAutomaton m_automaton;
    // Per pattern of the automaton, the slots its words stand in, each once: m_patternSlots[m_patternSlotBegin[p],
    // m_patternSlotBegin[p + 1]).
    std::vector<std::uint32_t> m_patternSlotBegin;
    std::vector<std::uint32_t> m_patternSlots;
    // The words of the slots looked for only where a number ends, as symbols, ordered by their first.
    struct AfterNumberWord {
        std::uint32_t slot = 0;
        std::vector<std::uint16_t> symbols;
    };
    std::vector<AfterNumberWord> m_afterNumberWords;
    std::vector<std::uint16_t> m_afterNumberFirst; // their first symbols, side by side for the search
    std::unique_ptr<const NumberCharacters> m_numberCharacters;
};

} // namespace qingtan
