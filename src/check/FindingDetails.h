#pragma once

#include "Category.h"
#include "CheckState.h"
#include "WordMatcher.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qingtan {

// Why the words of a category are banned, one line in UTF-8, naming its public ground.
std::string_view CategoryReasonUtf8(Category category);

// What the report window shows below the report text, and qingtan-check --variants prints after each report, in
// UTF-8 with CR LF line ends, each section ending as the report's sections do:
// - only when a ticked category has words found exactly, "违规词位置：（发现违规词）" and per such category a line
//   "通用：第一（第4-5字）、全网第一（第2-5字、第9-12字）", each word once in word-list order with every place where it
//   stands, counted in characters of the title; a word of the creator's own marked "（自定义）";
// - always, the variant section: "疑似变体检测结果：" and "未发现疑似变体", or one line per word found as a variant,
//   "通用：第一（第3-5字「第 一」）", one finding per place, a place matched by several spellings of the library listed
//   under the first of them, "通用：TOP1（又作Top1、top1）（第3-6字「ＴＯＰ１」）";
// - only when a ticked category has findings, exact or variant, "违规原因：" and a line per such category,
//   "通用：" followed by CategoryReasonUtf8.
// The words and the title's text stand as PrintableUtf8 shows them.
std::string FindingDetailsText(const CheckState& state, const WordMatcher& matcher, const CategoryTicks& ticked);

// How much the check found in the ticked categories: the words of their finding sets, and the places that hold a
// variant (one per place, however many spellings of the library stand there).
struct FindingCounts {
    std::size_t words = 0;
    std::size_t variants = 0;

    bool any() const { return words != 0 || variants != 0; }
};
FindingCounts CountFindings(const CheckState& state, const CategoryTicks& ticked);

// The one line the report window shows above the report (not part of the report text), in UTF-8 without a line end:
// how many words the ticked categories' finding sets hold and how many places hold a variant, e.g.
// "检测结果：违规词 3 个，疑似变体 1 个", "检测结果：未发现违规词和疑似变体".
std::string FindingSummaryText(const CheckState& state, const CategoryTicks& ticked);

} // namespace qingtan
