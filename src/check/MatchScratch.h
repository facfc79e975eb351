#pragma once

#include "ClaimFinding.h"
#include "ClaimScratch.h"
#include "VariantFinding.h"
#include "VariantNormalizer.h"
#include "WordOccurrence.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qingtan {

// The working memory of WordMatcher, reused from title to title: once it has grown to the titles' size, matching a
// title allocates nothing. One per thread.
class MatchScratch {
public:
    using Place = std::pair<std::size_t, std::size_t>; // a span of the GBK title, [begin, end) in bytes

    // Every occurrence of every word in the last title matched, ordered by where it ends.
    const std::vector<WordOccurrence>& occurrences() const { return m_occurrences; }
    // Per category, the entries found in it, in word-list order, once per list entry.
    const TitleMatches& found() const { return m_found; }
    // The variant findings of the last title given to WordMatcher::findVariants.
    const std::vector<VariantFinding>& variants() const { return m_variants; }
    // The claim findings of the last title given to WordMatcher::findClaims.
    const std::vector<ClaimFinding>& claims() const { return m_claims; }

private:
    friend class WordMatcher;
    friend class VariantMatcher;
    friend class ExceptionMatcher;
    friend class ClaimMatcher;
    friend class HomophoneMatcher;
    friend class PinyinMatcher;

    std::vector<WordOccurrence> m_occurrences;
    TitleMatches m_found;
    std::vector<std::uint32_t> m_candidates; // where the automaton has to run

    std::vector<VariantFinding> m_variants;
    std::vector<ClaimFinding> m_claims;
    ClaimScratch m_claimWork;
    NormalizedText m_normalized;
    std::vector<std::uint32_t> m_gbkOffset; // per UTF-16 unit of the title, where its character begins in GBK
    bool m_gbkMapped = false;               // whether m_gbkOffset maps the title last normalised

    // Only with exceptions: their own matching, made when first needed, whether it has matched the last title, the
    // places where they stand exactly in it, and the places a finding is looked for in.
    std::unique_ptr<MatchScratch> m_exceptions;
    bool m_exceptionsMatched = false;
    std::vector<Place> m_exceptionPlaces;
    std::vector<Place> m_exceptionReach;
};

} // namespace qingtan
