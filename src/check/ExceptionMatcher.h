#pragma once

#include "MatchScratch.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"
#include "WordMatcher.h"

#include <string_view>

namespace qingtan {

// Finds where the library's exceptions stand in a title and drops the findings that lie wholly inside such a place
// (最 inside 最近); a finding that only overlaps one stays. Exceptions are matched the way the findings they cover
// are: exact findings fall only inside the places where an exception stands exactly, variant findings also inside
// its variant places, so that 第 一 次 is no variant of 第一 while 第一！次日达 keeps the exact 第一.
class ExceptionMatcher {
public:
    // Matches the exceptions of `words`, whose findings it drops, with their sound-alikes when those are on; the
    // library and the normaliser, when given, must outlive the matcher.
    ExceptionMatcher(const WordLibrary& words, const VariantNormalizer* normalizer, SoundAlikes soundAlikes);
    ExceptionMatcher(const ExceptionMatcher&) = delete;
    ExceptionMatcher& operator=(const ExceptionMatcher&) = delete;

    // After the words' exact match of `gbkTitle` into scratch: drops its occurrences that lie inside an exact place
    // of an exception, and tells whether it dropped any.
    bool dropCoveredOccurrences(std::string_view gbkTitle, MatchScratch& scratch) const;

    // After dropCoveredOccurrences and the words' variants of the same title: drops the variants that lie inside a
    // place of an exception, exact or variant.
    void dropCoveredVariants(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch) const;

private:
    // Finds where the exceptions stand exactly in `gbkTitle`, into scratch.
    void matchExactly(std::string_view gbkTitle, MatchScratch& scratch) const;

    const WordLibrary& m_words;
    WordLibrary m_library; // the exceptions, as one list
    WordMatcher m_matcher;
};

} // namespace qingtan
