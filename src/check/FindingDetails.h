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
//   under the first of them, "通用：TOP1（又作Top1、top1）（第3-6字「ＴＯＰ１」）"; a word written in pinyin or by
//   characters of the same sound has a line of its own per kind, marked "（拼音）" or "（疑似谐音）" after the word,
//   "通用：绝对（疑似谐音）（第1-2字「决对」）";
// - only when the library has claim rules, the claim section: "疑似违规宣称检测结果：" and "未发现疑似违规宣称", or
//   one line per rule that holds, naming its category and the rule, with each place and its text,
//   "普通商品：瘦身承诺（第1-6字「7天瘦10斤」）";
// - only when a ticked category has findings, exact, variant or claim, "违规原因：" and a line per such category,
//   "通用：" followed by CategoryReasonUtf8.
// The words and the title's text stand as PrintableUtf8 shows them.
std::string FindingDetailsText(const CheckState& state, const WordMatcher& matcher, const CategoryTicks& ticked);

// How much the check found in the ticked categories: the words of their finding sets, the places that hold a
// variant of any kind (one per place and kind, however many spellings of the library stand there), and the places
// where a claim rule holds.
struct FindingCounts {
    std::size_t words = 0;
    std::size_t variants = 0;
    std::size_t claims = 0;

    bool any() const { return words != 0 || variants != 0 || claims != 0; }
};
FindingCounts CountFindings(const CheckState& state, const CategoryTicks& ticked);

// The one line the report window shows above the report (not part of the report text), in UTF-8 without a line end:
// how many words the ticked categories' finding sets hold and how many places hold a variant, e.g.
// "检测结果：违规词 3 个，疑似变体 1 个", "检测结果：未发现违规词和疑似变体"; with claims found, their count after,
// "检测结果：未发现违规词，未发现疑似变体，疑似违规宣称 1 个".
std::string FindingSummaryText(const CheckState& state, const CategoryTicks& ticked);

} // namespace qingtan
