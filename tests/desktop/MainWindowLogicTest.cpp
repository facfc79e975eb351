// The check and its report, the title box's placeholder, the category ticks, the highlights that follow the title
// and the edit-library action, driven through a fake view.
#include "CheckReport.h"
#include "FindingDetails.h"
#include "GbkCodec.h"
#include "LogicHarness.h"
#include "NamedCase.h"
#include "WindowTexts.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qingtan {
namespace {

using test::gbk;
using test::wide;

TEST(CheckLogic, Check_ReportShown_SecondCheckRefreshesIt_ClosingTheReportEmptiesTheState) {
    test::LogicHarness harness;
    harness.start();
    harness.check("最好的秒杀");
    ASSERT_EQ(harness.view.reports.size(), 1u);
    EXPECT_EQ(harness.view.reports[0].report, harness.state.check.checkReport);
    EXPECT_NE(harness.view.reports[0].report.find(gbk("秒杀")), AnsiText::npos);
    EXPECT_EQ(harness.view.lastStatus(), CheckCompletedText());

    // The open window shows the second title's report, never the first one's.
    harness.check("第一名");
    ASSERT_EQ(harness.view.reports.size(), 2u);
    EXPECT_NE(harness.view.reports[1].report.find(gbk("第一")), AnsiText::npos);
    EXPECT_EQ(harness.view.reports[1].report.find(gbk("秒杀")), AnsiText::npos);

    harness.logic.reportClosed();
    EXPECT_TRUE(harness.state.check.currentTitle.empty());
    EXPECT_TRUE(harness.state.check.checkReport.empty());
    EXPECT_TRUE(harness.state.check.findingSet(Category::General).empty());
}

// What the report window is given besides the report: the summary line and the details below the report, composed
// with the ticks the report used.
struct ShownCase {
    const char* name;
    const char* title;
    bool attention;
    const char* summaryHas; // a part of the summary line
    const char* detailsHas; // a part of the details; null when none is asked
};

class ReportShown : public testing::TestWithParam<ShownCase> {};

TEST_P(ReportShown, SummaryAndDetailsOfTheTitle_FoundInRedOnlyWhenSomethingStands) {
    const ShownCase& row = GetParam();
    test::LogicHarness harness;
    harness.start();
    harness.check("祛斑神器"); // a first title, so the row's title is a refresh of the open window
    harness.check(row.title);
    ASSERT_EQ(harness.view.reports.size(), 2u);
    const ShownReport& shown = harness.view.reports[1];
    EXPECT_EQ(shown.report, harness.state.check.checkReport);
    EXPECT_EQ(shown.attention, row.attention);
    EXPECT_NE(shown.summary.find(wide(row.summaryHas)), WideText::npos) << GbkCodec::wideToUtf8(shown.summary);
    EXPECT_EQ(shown.summary.find(u'\n'), WideText::npos);
    const CheckState& check = harness.state.check;
    EXPECT_EQ(shown.details, GbkCodec::utf8ToWide(FindingDetailsText(check, harness.state.matcher(), kAllTicked)));
    EXPECT_EQ(shown.summary, GbkCodec::utf8ToWide(FindingSummaryText(check, kAllTicked)));
    if (row.detailsHas) {
        EXPECT_NE(shown.details.find(wide(row.detailsHas)), WideText::npos) << GbkCodec::wideToUtf8(shown.details);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportShown,
    testing::Values(ShownCase{"ExactOnly", "最好的秒杀", true, "违规词 2 个", nullptr},
                    // The report reads 未发现违规词 seven times; the summary and the details must not.
                    ShownCase{"VariantOnly", "秒-杀好物", true, "疑似变体 1 个", "秒杀"},
                    ShownCase{"TraditionalVariantOnly", "限時搶購", true, "疑似变体 1 个", "限时"},
                    ShownCase{"Nothing", "今天天气很好", false, "未发现违规词和疑似变体", nullptr}),
    test::CaseName());

// Fault mended: without OpenCC's dictionaries a traditional title read 未发现违规词和疑似变体 in green.
TEST(CheckLogic, TraditionalDictionariesMissing_SummarySaysSoInRed) {
    test::LogicHarness harness({}, [] { return std::unique_ptr<TraditionalToSimplified>(); });
    harness.start();
    // Traditional characters read as their simplified ones do, so without the dictionaries 限時 is still found as a
    // homophone of 限时; a title with none of the words is the one that must not read as checked.
    harness.check("今天天氣很好");
    const ShownReport& shown = harness.view.reports.back();
    EXPECT_EQ(shown.summary, wide("检测结果：未发现违规词和疑似变体") + TraditionalUncheckedNote());
    EXPECT_TRUE(shown.attention);

    test::LogicHarness complete;
    complete.start();
    complete.check("今天天气很好");
    EXPECT_EQ(complete.view.reports.back().summary.find(TraditionalUncheckedNote()), WideText::npos);
}

TEST(CheckLogic, SummaryAndDetails_OnlyOfTheTickedCategories) {
    test::LogicHarness harness;
    harness.start();
    harness.view.checkAll = false;
    harness.view.ticks[IndexOf(Category::Consumption)] = false;
    harness.check("秒-杀第一");
    ASSERT_EQ(harness.view.reports.size(), 1u);
    const ShownReport& shown = harness.view.reports[0];
    EXPECT_TRUE(shown.attention);
    EXPECT_NE(shown.summary.find(wide("违规词 1 个")), WideText::npos) << GbkCodec::wideToUtf8(shown.summary);
    EXPECT_EQ(shown.details.find(wide("秒杀")), WideText::npos) << GbkCodec::wideToUtf8(shown.details);

    harness.logic.reportClosed();
    harness.check("秒-杀");
    EXPECT_FALSE(harness.view.reports.back().attention);
}

TEST(CheckLogic, PlaceholderOrEmptyTitle_RefusedInRed_NoReportNoHighlights) {
    for (const bool placeholder : {true, false}) {
        test::LogicHarness harness;
        harness.start();
        if (!placeholder) {
            harness.view.title.clear();
        }
        harness.logic.checkTitle();
        EXPECT_EQ(harness.view.lastStatus(), NothingEnteredText());
        EXPECT_EQ(harness.view.statuses.back().colour, kRed);
        EXPECT_TRUE(harness.view.reports.empty());
        EXPECT_TRUE(harness.view.highlights.empty());
    }
}

struct PlaceholderCase {
    const char* name;
    const char* text; // null for the placeholder
    bool focused;
    bool entering;     // clearTitlePlaceholder, else restoreTitlePlaceholder
    const char* after; // null for the placeholder
};
using test::operator<<;

class TitlePlaceholder : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(TitlePlaceholder, ClearedOnlyWhenItStands_RestoredOnlyInAnEmptyBoxWithoutFocus) {
    const PlaceholderCase& row = GetParam();
    test::LogicHarness harness;
    const WideText placeholder = AnsiToWide(TitlePlaceholderText());
    harness.view.title = row.text ? wide(row.text) : placeholder;
    harness.view.titleFocused = row.focused;
    if (row.entering) {
        harness.logic.clearTitlePlaceholder();
    } else {
        harness.logic.restoreTitlePlaceholder();
    }
    EXPECT_EQ(harness.view.title, row.after ? wide(row.after) : placeholder);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlePlaceholder,
                         testing::Values(PlaceholderCase{"EnterOverPlaceholder", nullptr, true, true, ""},
                                         PlaceholderCase{"EnterOverTyped", "abc", true, true, "abc"},
                                         PlaceholderCase{"EnterOverPlaceholderAndMore", "请在此输入你要检测的标题！x",
                                                         true, true, "请在此输入你要检测的标题！x"},
                                         PlaceholderCase{"LeaveEmptyUnfocused", "", false, false, nullptr},
                                         PlaceholderCase{"LeaveEmptyFocused", "", true, false, ""},
                                         PlaceholderCase{"LeaveTyped", "abc", false, false, "abc"}),
                         test::CaseName());

TEST(TickLogic, CheckAllTicksEverything_ACategoryUnticksCheckAll_TheCheckReadsTheTicks) {
    test::LogicHarness harness;
    harness.start();
    // 选全部检测 clicked while only 通用 is ticked; the click left it unticked, and so it stays.
    harness.view.ticks = {false, false, false, false, true, false, false};
    harness.view.checkAll = false;
    harness.logic.tickAllCategories();
    EXPECT_EQ(harness.view.ticks, (std::array<bool, kCategoryCount>{true, true, true, true, true, true, true}));
    EXPECT_FALSE(harness.view.checkAll);

    harness.view.checkAll = true;
    harness.view.ticks[IndexOf(Category::General)] = false; // 选通用 clicked
    harness.logic.untickCheckAll();
    EXPECT_FALSE(harness.view.checkAll);
    EXPECT_FALSE(harness.view.ticks[IndexOf(Category::General)]);
    EXPECT_TRUE(harness.view.ticks[IndexOf(Category::Consumption)]);

    harness.check("第一秒杀");
    EXPECT_TRUE(harness.state.check.findingSet(Category::General).empty());
    EXPECT_EQ(harness.state.check.findingSet(Category::Consumption), gbk("秒杀"));
    EXPECT_EQ(harness.view.reports[0].report.find(FoundHeading(Category::General)), AnsiText::npos);
}

TEST(EditLibraryLogic, OpensTheLibraryFile_SaysInRedWithThePathWhenNothingOpensIt) {
    test::LogicHarness harness;
    harness.start();
    const std::size_t statusesBefore = harness.view.statuses.size();
    harness.logic.openLibraryFile();
    EXPECT_EQ(harness.openedFiles, std::vector<std::filesystem::path>{harness.dir / "douyin_ck.txt"});
    EXPECT_EQ(harness.view.statuses.size(), statusesBefore);

    harness.openSucceeds = false;
    harness.logic.openLibraryFile();
    EXPECT_EQ(harness.view.statuses.back().colour, kRed);
    const AnsiText path = GbkCodec::fromWide((harness.dir / "douyin_ck.txt").u16string());
    EXPECT_EQ(harness.view.lastStatus(), gbk("无法打开词库文件，请用文本编辑器打开：") + path);
}

// Highlights: the check lays them; after it they follow each edit, a long title's once typing pauses.
class HighlightLogic : public testing::Test {
protected:
    void SetUp() override {
        harness.start();
        harness.check("最好的秒杀");
    }
    std::vector<std::pair<int, int>> shown() const {
        std::vector<std::pair<int, int>> ranges;
        for (const HighlightRange& range : harness.view.highlights) {
            ranges.emplace_back(range.start, range.end);
        }
        return ranges;
    }
    void edit(const WideText& text) {
        harness.view.title = text;
        harness.logic.titleEdited();
    }
    test::LogicHarness harness;
};

TEST_F(HighlightLogic, CheckLaysThem_ShortEditsMatchedAtOnce) {
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{0, 1}, {3, 5}}));
    EXPECT_EQ(harness.view.highlights[1].category, Category::Consumption);
    edit(wide("一个最"));
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{2, 3}}));
    edit(AnsiToWide(TitlePlaceholderText()));
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(harness.view.rematchDelays.empty());
    EXPECT_FALSE(harness.state.check.checkReport.empty()); // the report's state stays the check's
}

TEST_F(HighlightLogic, LongTitle_MatchedWhenThePauseEnds_OrWhenATooltipAsks) {
    const WideText longTitle(2001, u'好');
    edit(longTitle + u"最");
    EXPECT_EQ(harness.view.rematchDelays, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(300)});
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{0, 1}, {3, 5}})); // not yet
    harness.logic.rematchTitle();
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{2001, 2002}}));

    edit(longTitle + u"第一");
    EXPECT_EQ(harness.logic.toolTipAt(2001), wide("第一：通用"));
    harness.view.highlights.clear();
    harness.logic.rematchTitle(); // nothing waits: nothing happens
    EXPECT_TRUE(harness.view.highlights.empty());

    edit(WideText(2000, u'好') + u"最"); // 2001 units
    EXPECT_EQ(harness.view.rematchDelays.size(), 3u);
    edit(WideText(1999, u'好') + u"最"); // 2000 units: at once
    EXPECT_EQ(harness.view.rematchDelays.size(), 3u);
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{1999, 2000}}));
}

TEST_F(HighlightLogic, TicksChanged_HighlightsFollow) {
    harness.view.ticks[IndexOf(Category::Consumption)] = false;
    harness.logic.untickCheckAll();
    harness.logic.categoryTickChanged();
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{0, 1}}));
    harness.view.checkAll = true;
    harness.logic.tickAllCategories();
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{0, 1}, {3, 5}}));
}

// Variants reach the view as ranges of their own, on every system: the title box draws them dashed-underlined.
TEST_F(HighlightLogic, VariantsLaidAsVariantRanges_TraditionalAndSeparated) {
    edit(wide("限時秒殺，第 一"));
    std::vector<std::tuple<int, int, Category, HighlightLook>> ranges;
    for (const HighlightRange& range : harness.view.highlights) {
        ranges.emplace_back(range.start, range.end, range.category, range.look);
    }
    EXPECT_EQ(ranges, (std::vector<std::tuple<int, int, Category, HighlightLook>>{
                          {0, 4, Category::Consumption, HighlightLook::Variant},
                          {5, 8, Category::General, HighlightLook::Variant}}));
}

// With the publisher's rules, a title with only a claim is no clean title: the summary counts it in red, the details
// name the rule, the title box underlines it and its tooltip names the rule.
TEST(ClaimLogic, ClaimOnlyTitle_SummaryDetailsHighlightAndTooltipSayIt) {
    test::LogicHarness harness;
    harness.dir.write("douyin_claims.txt", gbk("<普通商品>|瘦身承诺|{数}|0|天|4|瘦|4|{数}|0|斤|<\r\n"));
    harness.start();
    harness.check("3天瘦5斤好开心");
    ASSERT_EQ(harness.view.reports.size(), 1u);
    const ShownReport& shown = harness.view.reports[0];
    EXPECT_TRUE(shown.attention);
    EXPECT_EQ(shown.summary, wide("检测结果：未发现违规词，未发现疑似变体，疑似违规宣称 1 个"));
    EXPECT_NE(shown.details.find(wide("普通商品：瘦身承诺（第1-5字「3天瘦5斤」）")), WideText::npos)
        << GbkCodec::wideToUtf8(shown.details);
    ASSERT_EQ(harness.view.highlights.size(), 1u);
    const HighlightRange& range = harness.view.highlights[0];
    EXPECT_EQ(std::tuple(range.start, range.end, range.category, range.look),
              std::tuple(0, 5, Category::Goods, HighlightLook::Claim));
    EXPECT_EQ(harness.logic.toolTipAt(2), wide("疑似违规宣称：瘦身承诺（普通商品）"));
}

TEST(HighlightLogicBeforeACheck, EditsLayNothing) {
    test::LogicHarness harness;
    harness.start();
    harness.view.title = wide("最好的秒杀");
    harness.logic.titleEdited();
    harness.logic.categoryTickChanged();
    EXPECT_TRUE(harness.view.highlights.empty());
    EXPECT_TRUE(harness.logic.toolTipAt(0).empty());
}

} // namespace
} // namespace qingtan
