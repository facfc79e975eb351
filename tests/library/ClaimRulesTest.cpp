// The claim rules file: good lines become rules, each damaged line is named and costs only itself.
#include "ClaimRules.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qingtan {
namespace {

using test::gbk;
using test::utf8;

// A rule as a test reads it: "通用:瘦身:{数}~0~天/周~4~瘦" (parts, then the bound before the next part).
std::string describe(const ClaimRule& rule) {
    std::string text = std::string(CategoryNameUtf8(rule.category)) + ":" + utf8(rule.name) + ":";
    for (std::size_t i = 0; i < rule.parts.size(); ++i) {
        if (i > 0) {
            text += "~" + std::to_string(rule.gaps[i - 1]) + "~";
        }
        if (rule.parts[i].number) {
            text += "{数}";
            continue;
        }
        for (std::size_t w = 0; w < rule.parts[i].words.size(); ++w) {
            text += (w > 0 ? "/" : "") + utf8(rule.parts[i].words[w]);
        }
    }
    return text;
}

TEST(ParseClaimRules, TakesGoodLinesAndNamesTheFirstBadOne) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> taken;
        std::string_view fault; // a part of the fault's text; empty for a whole file
    };
    const std::vector<Case> cases{
        {"<通用>|瘦身|{数}|0|天/周|4|瘦|<\r\n", {"通用:瘦身:{数}~0~天/周~4~瘦"}, ""},
        {"<{病}>|咳嗽|失眠|<\r\n<化妆品>|治病|治/降|2|{病}|<\r\n", {"化妆品:治病:治/降~2~咳嗽/失眠"}, ""},
        {"<通用>|稳赚|稳赚/包赚|<\n", {"通用:稳赚:稳赚/包赚"}, ""},
        {"<疑似欺骗>|翻倍|{数}|10|倍|<\r\n<通用>|包过|包过|<", {"疑似欺骗:翻倍:{数}~10~倍", "通用:包过:包过"}, ""},
        {"", {}, ""},
        // A named list may stand among the words of a part; {数} stands only alone.
        {"<{时}>|天|周|<\r\n<通用>|见效|{数}|0|{时}/次|<\r\n", {"通用:见效:{数}~0~天/周/次"}, ""},
        {"<通用>|见效|{数}/次|<\r\n", {}, "line 1 has {数} among words"},
        {"<通用>|见效|{时}/次|<\r\n", {}, "line 1 names the list \"{时}\", which no line above it defines"},
        {"<通用>|见效|天}/次|<\r\n", {}, "line 1 has a brace outside a list's name in the part \"天}/次\""},
        // A '|' that is the trail byte of a character (亅 is 81 7C) splits nothing.
        {"<通用>|亅|亅/乂|<\r\n", {"通用:亅:亅/乂"}, ""},
        {"<通用>|瘦身|瘦|<\r\n<通用>|x|{病}|<\r\n", {"通用:瘦身:瘦"}, "line 2 names the list \"{病}\", which no line"},
        {"<通用>|x|{病}|<\r\n<{病}>|咳嗽|<\r\n", {}, "line 1 names the list \"{病}\""},
        {"<{病}>|咳嗽|<\r\n<{病}>|失眠|<\r\n", {}, "line 2 defines \"{病}\", which is defined already"},
        {"<{数}>|咳嗽|<\r\n", {}, "line 1 defines \"{数}\""},
        {"<{病}>|咳嗽||失眠|<\r\n", {}, "line 1 has an empty word in its list"},
        {"<通用>|瘦身|瘦|<\r\n<通用>|瘦身|瘦|4|<\r\n", {"通用:瘦身:瘦"}, "line 2 must hold a rule name, then parts"},
        {"<通用>|瘦身|<\r\n", {}, "line 1 must hold a rule name"},
        {"<通用>||瘦|<\r\n", {}, "line 1 has no rule name"},
        {"<通用>|瘦身|瘦|x|斤|<\r\n", {}, "line 1 has \"x\" where a bound (0 to 99 characters) belongs"},
        {"<通用>|瘦身|瘦|100|斤|<\r\n", {}, "line 1 has \"100\" where a bound"},
        {"<通用>|瘦身|瘦|-1|斤|<\r\n", {}, "line 1 has \"-1\" where a bound"},
        {"<通用>|瘦身|瘦||斤|<\r\n", {}, "line 1 has \"\" where a bound"},
        {"<通用>|瘦身|瘦|2||<\r\n", {}, "line 1 has an empty word in the part \"\""},
        {"<通用>|瘦身|瘦//掉秤|<\r\n", {}, "line 1 has an empty word in the part \"瘦//掉秤\""},
        {"<减肥>|瘦身|瘦|<\r\n", {}, "line 1 names \"减肥\", which is neither a category nor a list in braces"},
        {"<通用>|瘦身|瘦\r\n", {}, "line 1 must end with |<"},
        {"\r\n\r\n通用|瘦身|瘦|<\r\n", {}, "line 3 must begin with <name>|"},
        {std::string_view("<通用>|稳赚|稳赚|<\r\n\0<通用>|x|y|<", 33), {"通用:稳赚:稳赚"}, "NUL byte"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.text));
        ClaimRules rules;
        const std::optional<std::string> fault = ParseClaimRules(gbk(row.text), rules);
        std::vector<std::string> taken;
        for (const ClaimRule& rule : rules.rules) {
            taken.push_back(describe(rule));
        }
        EXPECT_EQ(taken, std::vector<std::string>(row.taken.begin(), row.taken.end()));
        if (row.fault.empty()) {
            EXPECT_EQ(fault, std::nullopt);
        } else {
            ASSERT_TRUE(fault.has_value());
            EXPECT_NE(fault->find(row.fault), std::string::npos) << *fault;
        }
    }
}

} // namespace
} // namespace qingtan
