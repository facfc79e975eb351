// Claim rules in titles: numbers in every writing, bounds, order, places where characters begin, exceptions, and a
// check without rules left exactly as it was.
#include "ClaimMatcher.h"

#include "CheckReport.h"
#include "TestText.h"
#include "TitleCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qingtan {
namespace {

using test::gbk;
using test::utf8;

ClaimRules parsed(std::string_view utf8Text) {
    ClaimRules rules;
    const std::optional<std::string> fault = ParseClaimRules(gbk(utf8Text), rules);
    EXPECT_EQ(fault, std::nullopt);
    return rules;
}

// What the rules find in a GBK title, one text per finding: "瘦身「瘦了3斤」".
std::vector<std::string> found(const ClaimRules& rules, std::string_view gbkTitle, const WordList& exceptions = {}) {
    const ClaimMatcher matcher(rules, exceptions);
    std::vector<std::string> texts;
    for (const ClaimFinding& finding : matcher.findings(gbkTitle)) {
        texts.push_back(utf8(rules.rules[finding.rule].name) + "「" +
                        utf8(gbkTitle.substr(finding.begin, finding.end - finding.begin)) + "」");
    }
    return texts;
}

struct TitleCase {
    std::string_view title;
    std::vector<std::string> expected;
};

void expectFindings(const ClaimRules& rules, const std::vector<TitleCase>& cases) {
    for (const TitleCase& row : cases) {
        EXPECT_EQ(found(rules, gbk(row.title)), row.expected) << row.title;
    }
}

TEST(ClaimMatcher, NumberStandsInAnyWriting) {
    const ClaimRules rules = parsed("<通用>|斤数|{数}|0|斤|<\r\n");
    expectFindings(rules, {
                              {"瘦3斤", {"斤数「3斤」"}},
                              {"瘦３斤", {"斤数「３斤」"}},
                              {"瘦三斤", {"斤数「三斤」"}},
                              {"瘦十五斤", {"斤数「十五斤」"}},
                              {"瘦两斤", {"斤数「两斤」"}},
                              {"半斤八两", {"斤数「半斤」"}},
                              {"瘦二十斤", {"斤数「二十斤」"}},
                              {"瘦1.5斤", {"斤数「1.5斤」"}},
                              {"瘦１．５斤", {"斤数「１．５斤」"}},
                              {"瘦100斤", {"斤数「100斤」"}},
                              {"瘦了斤", {}},
                              {"1.斤", {}}, // a point ends the number unless a digit follows
                              {".5斤", {"斤数「5斤」"}},
                          });
}

TEST(ClaimMatcher, PartsMustStandInOrderWithinTheirBounds) {
    const ClaimRules rules = parsed("<通用>|瘦身|瘦|2|{数}|0|斤/公斤|<\r\n");
    expectFindings(rules, {
                              {"瘦5斤", {"瘦身「瘦5斤」"}},
                              {"瘦了了5斤", {"瘦身「瘦了了5斤」"}}, // two characters between: just within
                              {"瘦了了了5斤", {}},                  // three: just beyond
                              {"瘦ab5公斤", {"瘦身「瘦ab5公斤」"}},
                              {"瘦5 斤", {}},
                              {"5斤瘦", {}},
                              {"瘦1斤又瘦2斤", {"瘦身「瘦1斤」", "瘦身「瘦2斤」"}},
                          });
}

TEST(ClaimMatcher, ALaterPlaceOfAPartCompletesWhatAnEarlierCannot) {
    // The first 月 is followed by no 瘦 within four characters; the second is.
    const ClaimRules rules = parsed("<{时间}>|天|周|个月|<\r\n"
                                    "<通用>|瘦身承诺|{数}|0|{时间}|4|瘦/掉秤|4|{数}|0|斤|<\r\n");
    expectFindings(rules, {
                              {"7天瘦10斤", {"瘦身承诺「7天瘦10斤」"}},
                              {"一个月瘦了20斤", {"瘦身承诺「一个月瘦了20斤」"}},
                              {"三周掉秤8斤", {"瘦身承诺「三周掉秤8斤」"}},
                              {"3天就瘦3天后反弹8斤", {}},
                              {"一周穿搭 瘦子必看", {}},
                              {"坚持了三周终于瘦了8斤", {"瘦身承诺「三周终于瘦了8斤」"}},
                          });
}

TEST(ClaimMatcher, PartsCountOnlyWhereACharacterOfTheTitleBegins) {
    const ClaimRules rules = parsed("<通用>|瘦身|瘦|0|{数}|0|斤|<\r\n<通用>|三|{数}|<\r\n");
    // 瘦 (CA DD) straddles 笆 (B0 CA) and 荨 (DD A1); ３ (A3 B3) straddles 埃 (B0 A3) and 场 (B3 A1).
    EXPECT_EQ(test::hex(gbk("笆荨5斤埃场")), "B0 CA DD A1 35 BD EF B0 A3 B3 A1");
    EXPECT_EQ(found(rules, gbk("笆荨5斤埃场")), std::vector<std::string>{"三「5」"});
}

TEST(ClaimMatcher, ExceptionsCoverFindingsWhollyInsideTheirPlaces) {
    const ClaimRules rules = parsed("<{病}>|咳嗽|失眠|<\r\n<化妆品>|治病|治/告别|2|{病}|<\r\n");
    const WordList exceptions{gbk("防治咳嗽指南"), gbk("咳嗽药")};
    EXPECT_EQ(found(rules, gbk("防治咳嗽指南"), exceptions), std::vector<std::string>{});
    EXPECT_EQ(found(rules, gbk("治咳嗽药"), exceptions), std::vector<std::string>{"治病「治咳嗽」"})
        << "an exception that only overlaps a finding leaves it";
    EXPECT_EQ(found(rules, gbk("防治咳嗽指南 告别失眠"), exceptions), std::vector<std::string>{"治病「告别失眠」"});
}

// The working memory kept from title to title: a short title after a longer one, the same title again, and a title
// given to another matcher, find what they find with memory of their own.
TEST(ClaimMatcher, KeptScratchFindsWhatAFreshOneFinds) {
    const ClaimRules rules =
        parsed("<{病}>|咳嗽|失眠|<\r\n<通用>|瘦身|{数}|0|天|4|瘦|2|{数}|0|斤|<\r\n<化妆品>|治病|治/告别|2|{病}|<\r\n");
    const ClaimMatcher matcher(rules, {gbk("告别失眠的秘密")});
    const std::vector<std::string_view> titles{"3天瘦了5斤，7天瘦10斤，告别失眠的秘密，治咳嗽，三天瘦两斤，告别咳嗽",
                                               "瘦了",
                                               "3天",
                                               "治咳嗽",
                                               "",
                                               "三天瘦两斤，告别咳嗽",
                                               "3天瘦了5斤，7天瘦10斤，告别失眠的秘密，治咳嗽，三天瘦两斤，告别咳嗽",
                                               "3天瘦"};
    MatchScratch kept;
    for (const std::string_view title : titles) {
        matcher.find(gbk(title), kept);
        EXPECT_EQ(kept.claims(), matcher.findings(gbk(title))) << title;
    }
    // A check keeps its scratch when the library, and so the matcher, is replaced: by one with fewer rules, whose
    // exceptions still drop what they cover.
    const ClaimRules fewer = parsed("<通用>|减重|瘦|2|{数}|0|斤|<\r\n");
    const ClaimMatcher replaced(fewer, {gbk("瘦了5斤")});
    EXPECT_EQ(replaced.findings(gbk(titles[0])).size(), 2u);
    for (const std::string_view title : {titles[0], titles[1], titles[0]}) {
        matcher.find(gbk(title), kept);
        EXPECT_EQ(kept.claims(), matcher.findings(gbk(title))) << title;
        replaced.find(gbk(title), kept);
        EXPECT_EQ(kept.claims(), replaced.findings(gbk(title))) << title;
    }
    EXPECT_EQ(found(fewer, gbk(titles[0])),
              (std::vector<std::string>{"减重「瘦了5斤」", "减重「瘦10斤」", "减重「瘦两斤」"}));
    // And the fresh findings are the right ones, so that both cannot be wrong alike.
    EXPECT_EQ(found(rules, gbk(titles[5])), (std::vector<std::string>{"瘦身「三天瘦两斤」", "治病「告别咳嗽」"}));
    EXPECT_EQ(found(rules, gbk(titles[0]), {gbk("告别失眠的秘密")}).size(), 5u);
    for (const std::size_t shortOne : {1u, 2u, 4u, 7u}) {
        EXPECT_EQ(found(rules, gbk(titles[shortOne])), std::vector<std::string>{}) << titles[shortOne];
    }
}

class ClaimCheckTest : public testing::Test {
protected:
    CheckState check(std::u16string_view title, const ClaimRules& rules, CategorySelection selection = {}) {
        CheckState state;
        WordLibrary withRules = library;
        withRules.claims = rules;
        const WordMatcher matcher(withRules);
        EXPECT_TRUE(RunCheck(state, matcher, title, selection, [](const AnsiText&, ColorRef) {}));
        ComposeReport(state, selection.ticked, [](const AnsiText&, ColorRef) {});
        return state;
    }

    WordLibrary library;
};

TEST_F(ClaimCheckTest, RulesAddClaimsAndChangeNothingElse) {
    library[Category::General] = {gbk("第一"), gbk("瘦")};
    library[Category::Cosmetics] = {gbk("祛痘")};
    library.exceptions = {gbk("第一次")};
    const ClaimRules none;
    const ClaimRules rules = parsed("<通用>|瘦身|瘦|2|{数}|0|斤|<\r\n<化妆品>|祛痘承诺|{数}|0|天|4|祛痘|<\r\n");
    for (const std::u16string_view title : {std::u16string_view(u"第一次瘦了3斤，3天祛痘"),
                                            std::u16string_view(u"第一名"), std::u16string_view(u"瘦3斤")}) {
        const CheckState before = check(title, none);
        for (const ClaimRules* claims : {&none, &rules}) {
            const CheckState after = check(title, *claims);
            EXPECT_EQ(after.currentTitle, before.currentTitle);
            EXPECT_EQ(after.findingSets, before.findingSets);
            EXPECT_EQ(after.checkReport, before.checkReport);
            EXPECT_EQ(after.occurrences, before.occurrences);
            EXPECT_EQ(after.variants, before.variants);
        }
        EXPECT_TRUE(before.claims.empty());
    }
    const CheckState state = check(u"第一次瘦了3斤，3天祛痘", rules);
    const std::vector<ClaimFinding> expected{{Category::General, 0, 6, 13}, {Category::Cosmetics, 1, 15, 22}};
    EXPECT_EQ(state.claims, expected);
}

TEST_F(ClaimCheckTest, OnlyTheCheckedCategoriesClaimsAreKept) {
    const ClaimRules rules = parsed("<通用>|瘦身|瘦|2|{数}|0|斤|<\r\n<化妆品>|祛痘承诺|{数}|0|天|4|祛痘|<\r\n");
    CategorySelection selection{false, {}};
    selection.ticked[IndexOf(Category::Cosmetics)] = true;
    const CheckState state = check(u"瘦了3斤，3天祛痘", rules, selection);
    ASSERT_EQ(state.claims.size(), 1u);
    EXPECT_EQ(state.claims[0].category, Category::Cosmetics);
    EXPECT_TRUE(check(u"瘦了3斤", rules, selection).claims.empty());
}

} // namespace
} // namespace qingtan
