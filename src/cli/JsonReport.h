#pragma once

#include "CheckState.h"
#include "WordMatcher.h"

#include <string>
#include <string_view>

namespace qingtan {

// One JSON Lines record for a checked title: the title; for each ticked category the words found (word-list order,
// once per entry) with the 1-based character positions where each stands in the title; and for each ticked category
// the words found as variants with the first and last character position of each span, one finding per place (a
// word whose places were also matched by later spellings of the library lists them all, itself first, under
// "spellings"); a variant written in pinyin or by characters of the same sound carries "kind":"pinyin" or
// "kind":"homophone"; a word that is the creator's own carries "own":true; only when the library has claim rules,
// "claims" with, for each ticked category, the rules that hold, each with the first and last character position of
// each place and the text that stands there; and, when some ticked category has findings, "reason" with the line of
// each such category, e.g.
// {"title":"最好的第 一","categories":{"通用":[{"word":"最","positions":[1]}]},
//  "variants":{"通用":[{"word":"第一","spans":[[4,6]]}]},"reason":{"通用":"《广告法》第九条…"}};
// a claim: "claims":{"普通商品":[{"rule":"瘦身承诺","spans":[[1,6]],"texts":["7天瘦10斤"]}]}
std::string JsonReportLine(std::string_view titleUtf8, const CheckState& state, const WordMatcher& matcher,
                           const CategoryTicks& ticked);

} // namespace qingtan
