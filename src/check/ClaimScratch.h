#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qingtan {

// The working memory of ClaimMatcher, kept in MatchScratch and reused from title to title. Places are counted in
// characters of the title, [begin, end).
class ClaimScratch {
private:
    friend class ClaimMatcher;
    using Place = std::pair<std::uint32_t, std::uint32_t>;

    // Sized to the longest title yet: the title, one symbol per GBK character; where each character begins in bytes,
    // then the title's length; where the automaton has to run.
    std::vector<std::uint16_t> m_symbols;
    std::vector<std::uint32_t> m_offsets;
    std::vector<std::uint32_t> m_marks;
    // Per slot of the matcher, the places of its words; only the slots listed as filled hold any, so that a title
    // clears only what the one before it filled, whichever matcher filled it.
    std::vector<std::vector<Place>> m_slots;
    std::vector<std::uint32_t> m_filled;
    std::vector<Place> m_numbers;
    // The places of the matcher's exceptions by where they begin, each end raised to the furthest so far: the last
    // one that begins at or before a finding covers it if any does.
    std::vector<Place> m_exceptionReach;
    // Per place of a part, the end of the earliest-ending completion of the rule from it: the part's and the next's.
    std::vector<std::uint32_t> m_ends;
    std::vector<std::uint32_t> m_nextEnds;
};

} // namespace qingtan
