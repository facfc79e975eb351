#pragma once

#include "Category.h"
#include "TextTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qingtan {

// Claims that no fixed word can hold (7天瘦10斤, 三个月翻三倍): rules of parts that must stand in a title in order,
// each within a bound of characters after the one before it. The rules file is GBK text of the library's kind, one
// CR LF line per rule or named list:
//   <{病症}>|咳嗽|失眠|胃病|<                          a named list, usable as a part in the lines below it
//   <通用>|瘦身承诺|{数}|0|{时间单位}|6|瘦/掉秤|4|{数}|0|{重量单位}|<
// A rule line names a category of the library and the rule, then parts and bounds alternating: a part is {数}, a
// number in any writing, or "/"-separated words and named lists in braces (天/{时间单位}); a bound is the most
// characters (0 to 99) that may stand between the part before it and the part after it.

// "数", the one class the file does not define: a run of digits or numerals (3, ３, 三, 十五, 两, 半, 1.5).
inline constexpr std::string_view kNumberClassUtf8 = "数";

// One part of a rule: a number, or one of a list of words (code page 936).
struct ClaimPart {
    bool number = false;
    TextArray words;

    bool operator==(const ClaimPart&) const = default;
};

struct ClaimRule {
    Category category;
    AnsiText name;
    std::vector<ClaimPart> parts;
    // Between parts i and i + 1, the most characters that may stand there.
    std::vector<std::size_t> gaps;

    bool operator==(const ClaimRule&) const = default;
};

struct ClaimRules {
    std::vector<ClaimRule> rules;

    bool empty() const { return rules.empty(); }
};

// Why a rules file's text (code page 936) is not whole, naming the first line at fault (UTF-8); nothing when it is.
// The well-formed lines are taken into `rules` either way, so a damaged line costs only its own rule.
std::optional<std::string> ParseClaimRules(std::string_view text, ClaimRules& rules);

} // namespace qingtan
