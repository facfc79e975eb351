// The creator's own words and exceptions: added from the title box's selection or the own-words dialog, saved to
// 自定义词库.txt at once and in effect at once; refused, unchanged, whatever cannot be stored safely.
#include "DiskFull.h"
#include "FileHelpers.h"
#include "LibraryAdditions.h"
#include "LibraryFiles.h"
#include "LogicHarness.h"
#include "NamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>

namespace qingtan {
namespace {

using test::gbk;
using test::wide;

// Each test gets a fresh, unstarted harness, so files can be written into its directory before
// start() reads them; the helpers below read results back as UTF-8 text.
class OwnWordsLogic : public testing::Test {
protected:
    // Sits directly in the harness's temporary directory, beside douyin_ck.txt.
    std::filesystem::path ownFile() const { return harness.dir.path() / OwnWordsFileName(); }
    // Converts the UTF-8 literal to GBK before writing, so the bytes match what the program itself
    // would save; a failed ASSERT here ends only this helper, not the test.
    void writeOwnFile(std::string_view utf8Text) const { ASSERT_TRUE(WriteWholeFile(ownFile(), gbk(utf8Text))); }
    // Reads the raw GBK bytes and converts them to UTF-8, so expectations can be written as plain
    // literals with their CRLF endings.
    std::string ownFileText() const { return test::utf8(ReadWholeFile(ownFile())); }
    std::string lastStatus() const { return test::utf8(harness.view.lastStatus()); }
    ColorRef lastColour() const { return harness.view.statuses.back().colour; }
    // Dereferences the view's library state, so it is only called after start().
    std::string details() const { return test::utf8(GbkCodec::fromWide(harness.view.libraryState->details)); }
    // Keeps only start and end of each range, so comparisons ignore category and look.
    std::vector<std::pair<int, int>> shown() const {
        std::vector<std::pair<int, int>> ranges;
        for (const HighlightRange& range : harness.view.highlights) {
            ranges.emplace_back(range.start, range.end);
        }
        return ranges;
    }
    // Selects `utf8Selection` in the title box, whose text stays as it is.
    void select(std::string_view utf8Selection) { harness.view.selection = wide(utf8Selection); }

    // Constructed anew by gtest for each test; start() is left to the test body.
    test::LogicHarness harness;
};

TEST_F(OwnWordsLogic, OwnWordFromTheSelection_SavedAndFoundAtOnce_ReportLeftAsItWas) {
    harness.start();
    // The first check finds nothing, so any highlight after the addition comes from the new word
    // alone.
    harness.check("顶流好物");
    ASSERT_TRUE(harness.view.highlights.empty());
    const AnsiText report = harness.view.reports.back().report;

    select("顶流");
    harness.logic.addSelectionAsOwnWord(Category::General);

    EXPECT_EQ(lastStatus(), "已将“顶流”加入通用违规词");
    EXPECT_EQ(lastColour(), kGreen);
    // A single added word is written as one CRLF-ended line: its category, the word, then the
    // closing "<".
    EXPECT_EQ(ownFileText(), "<通用>|顶流|<\r\n");
    ASSERT_EQ(shown(), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(harness.view.highlights[0].category, Category::General);
    // Adding opens no report window and leaves the stored report alone; only highlights and
    // library counts follow at once.
    EXPECT_EQ(harness.view.reports.size(), 1u);
    EXPECT_EQ(harness.state.check.checkReport, report); // the report shows the last check, not the new words
    // The 通用 list now holds three words, one of them the creator's.
    EXPECT_NE(details().find("通用：3 个词（其中自定义 1 个）"), std::string::npos) << details();
    EXPECT_NE(details().find("自定义词 1 个 · 例外词 0 个\n"), std::string::npos) << details();

    // A fresh check of the same title reports the added word.
    harness.check("顶流好物");
    EXPECT_NE(harness.view.reports.back().report.find(gbk("顶流")), AnsiText::npos);
}

// An exception added from the selection takes the finding inside it out of the highlights at once.
TEST_F(OwnWordsLogic, ExceptionFromTheSelection_FindingInsideItGoes) {
    harness.start();
    harness.check("最近很火");
    // Before the exception, 最 is highlighted at 0–1.
    ASSERT_EQ(shown(), (std::vector<std::pair<int, int>>{{0, 1}}));

    select("最近");
    harness.logic.addSelectionAsException();

    EXPECT_EQ(lastStatus(), "已将“最近”加入例外词");
    EXPECT_EQ(lastColour(), kGreen);
    EXPECT_EQ(ownFileText(), "<例外词>|最近|<\r\n");
    EXPECT_EQ(harness.state.library().exceptions, TextArray{gbk("最近")});
    // The exception 最近 covers the 最 finding, so no highlight is left.
    EXPECT_TRUE(shown().empty());
}

struct RefusalCase {
    const char* name;
    // A u16string, so a case can carry an embedded NUL or a character outside the BMP.
    std::u16string selection;
    // A category adds an own word; nullopt adds an exception instead.
    std::optional<Category> category; // none: 加入例外词
    const char* status;
    ColorRef colour;
};
using test::operator<<;

class OwnWordRefused : public testing::TestWithParam<RefusalCase> {};

// Each starts with 自定义词库.txt holding 顶流 as a 通用 word and the publisher's exception 最近; none of them writes
// the file.
TEST_P(OwnWordRefused, SaidAndNothingWritten) {
    const RefusalCase& row = GetParam();
    test::LogicHarness harness;
    const AnsiText own = gbk("<通用>|顶流|<\r\n");
    ASSERT_TRUE(WriteWholeFile(harness.dir.path() / OwnWordsFileName(), own));
    harness.dir.write("douyin_allow.txt", gbk("<例外词>|最近|<\r\n"));
    harness.start();
    // Snapshot taken after start, so the comparison below covers only what the refused addition
    // might have changed.
    const WordLibrary before = harness.state.library();

    harness.view.selection = row.selection;
    if (row.category) {
        harness.logic.addSelectionAsOwnWord(*row.category);
    } else {
        harness.logic.addSelectionAsException();
    }

    EXPECT_EQ(test::utf8(harness.view.lastStatus()), row.status);
    EXPECT_EQ(harness.view.statuses.back().colour, row.colour);
    // The file is compared byte for byte with what was written: a refusal must not even rewrite it
    // unchanged.
    EXPECT_EQ(ReadWholeFile(harness.dir.path() / OwnWordsFileName()), own);
    EXPECT_EQ(harness.state.library().lists, before.lists);
    EXPECT_EQ(harness.state.library().exceptions, before.exceptions);
}

// Red marks a selection that cannot be stored; black marks one that is already present, where
// nothing is wrong and there is nothing to do.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnWordRefused,
    testing::Values(
        RefusalCase{"NothingSelected", u"", Category::General, "请先选中或输入要加入的文字", kRed},
        RefusalCase{"OnlyBlanks", u" \u3000 ", std::nullopt, "请先选中或输入要加入的文字", kRed},
        RefusalCase{"LineBreak", u"顶\n流", Category::General,
                    "所选文字含有换行或控制字符，不能加入；请只选一行中的文字", kRed},
        RefusalCase{"ParagraphBreakAsQtGivesIt", u"顶\u2029流", std::nullopt,
                    "所选文字含有换行或控制字符，不能加入；请只选一行中的文字", kRed},
        RefusalCase{"Nul", std::u16string(u"顶\0流", 3), Category::General,
                    "所选文字含有换行或控制字符，不能加入；请只选一行中的文字", kRed},
        RefusalCase{"Bar", u"a|b", Category::General, "“a|b”含有“|”或“<”，词库文件无法保存，不能加入", kRed},
        RefusalCase{"LessThan", u"<例外词>", std::nullopt, "“<例外词>”含有“|”或“<”，词库文件无法保存，不能加入", kRed},
        RefusalCase{"NotInCodePage", u"好物\U0001F600", Category::General,
                    "“好物?”含有GBK编码没有的字符，词库文件无法保存，不能加入", kRed},
        RefusalCase{"AlreadyOwn", u" 顶流", Category::General, "“顶流”已在自定义的通用违规词中", kBlack},
        RefusalCase{"AlreadyInTheLibrarysCategory", u"秒杀", Category::Consumption,
                    "“秒杀”已是词库中的刺激消费违规词，无需加入", kBlack},
        RefusalCase{"AlreadyThePublishersException", u"最近", std::nullopt, "“最近”已是词库中的例外词，无需加入",
                    kBlack}),
    test::CaseName());

// U+3000, space and tab are taken off both ends; the inner space stays part of the word.
TEST_F(OwnWordsLogic, BlanksAtBothEndsTakenOff_InnerOnesKept_AndTheStatusShowsWhatWasAdded) {
    harness.start();
    select("\u3000 新 品\t ");
    harness.logic.addSelectionAsOwnWord(Category::Goods);
    EXPECT_EQ(lastStatus(), "已将“新 品”加入普通商品违规词");
    EXPECT_EQ(ownFileText(), "<普通商品>|新 品|<\r\n");
}

// The same text may be an own word of a category the library does not give it and an exception
// too; both lines are appended in the order added.
TEST_F(OwnWordsLogic, WordOfAnotherCategoryOrAnExceptionOfTheSameText_Added) {
    harness.start();
    select("秒杀");
    harness.logic.addSelectionAsOwnWord(Category::General); // 秒杀 is a 刺激消费 word, not a 通用 one
    harness.logic.addSelectionAsException();
    EXPECT_EQ(ownFileText(), "<通用>|秒杀|<\r\n<例外词>|秒杀|<\r\n");
    EXPECT_EQ(harness.logic.ownEntries(),
              (std::vector<OwnEntry>{{Category::General, wide("秒杀")}, {std::nullopt, wide("秒杀")}}));
}

// The file is changed by hand after start, with LF-only lines; the addition reads it again first.
TEST_F(OwnWordsLogic, FileEditedByHandMeanwhile_ReadAgainBeforeTheChange_NothingOfItLost) {
    writeOwnFile("<通用>|顶流|<\r\n");
    harness.start();
    writeOwnFile("<通用>|顶流|<\n<化妆品>|美白|<\n"); // an editor that saves LF alone
    ASSERT_TRUE(harness.logic.addOwnEntry({std::nullopt, wide("最近")}));
    // The hand-written 美白 line survives and every line is written back with CRLF.
    EXPECT_EQ(ownFileText(), "<通用>|顶流|<\r\n<化妆品>|美白|<\r\n<例外词>|最近|<\r\n");
    EXPECT_EQ(harness.logic.ownEntries(), (std::vector<OwnEntry>{{Category::General, wide("顶流")},
                                                                 {Category::Cosmetics, wide("美白")},
                                                                 {std::nullopt, wide("最近")}}));
    // The re-read entries reach the matcher as well, not only the file.
    EXPECT_NE(harness.state.matcher().occurrences(gbk("美白")).size(), 0u);
}

// A UTF-8 file is saved in GBK: only when that loses nothing.
TEST_F(OwnWordsLogic, Utf8FileKeptWhole_RefusedWhenGbkWouldLoseACharacterOfIt) {
    // A UTF-8 file with a byte order mark is accepted and saved back in GBK, without the mark and
    // with CRLF endings.
    const std::string utf8File = "\xEF\xBB\xBF<通用>|顶流|<\n";
    ASSERT_TRUE(WriteWholeFile(ownFile(), utf8File));
    harness.start();
    EXPECT_TRUE(harness.logic.addOwnEntry({Category::Cosmetics, wide("美白")}));
    EXPECT_EQ(ownFileText(), "<通用>|顶流|<\r\n<化妆品>|美白|<\r\n");

    // The emoji has no GBK form, so saving would lose it: the addition is refused and the file
    // left exactly as it was.
    const std::string lossy = "<通用>|顶流|好物\U0001F525|<\n";
    ASSERT_TRUE(WriteWholeFile(ownFile(), lossy));
    EXPECT_FALSE(harness.logic.addOwnEntry({Category::Cosmetics, wide("美白")}));
    EXPECT_EQ(lastStatus(), "自定义词库文件含有GBK编码没有的字符，保存会丢失它们，请先修改（未做任何改动）：" +
                                Utf8FromPath(ownFile()));
    EXPECT_EQ(lastColour(), kRed);
    EXPECT_EQ(ReadWholeFile(ownFile()), lossy);
}

TEST_F(OwnWordsLogic, DialogRemoves_HighlightGoesAtOnce_AnEntryRemovedByHandMeanwhileIsSaidNotRed) {
    writeOwnFile("<通用>|顶流|<\r\n<化妆品>|美白|<\r\n");
    harness.start();
    harness.check("顶流美白");
    ASSERT_EQ(shown().size(), 2u);

    EXPECT_TRUE(harness.logic.removeOwnEntry({Category::General, wide("顶流")}));
    EXPECT_EQ(lastStatus(), "已将“顶流”从通用违规词中删除");
    EXPECT_EQ(lastColour(), kGreen);
    EXPECT_EQ(ownFileText(), "<化妆品>|美白|<\r\n");
    // Only 美白, at characters 2–4, stays highlighted.
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{2, 4}}));

    // The file is emptied by hand; removing an entry that is no longer there returns false and is
    // said in black.
    writeOwnFile("");
    EXPECT_FALSE(harness.logic.removeOwnEntry({Category::Cosmetics, wide("美白")}));
    EXPECT_EQ(lastStatus(), "“美白”已不在自定义的化妆品违规词中");
    EXPECT_EQ(lastColour(), kBlack);
    EXPECT_TRUE(harness.logic.ownEntries().empty()); // the list follows the file as it is now
    EXPECT_TRUE(shown().empty());
}

// The unknown 乱写 category damages the file; the good 顶流 line is still used, as the check below
// shows.
TEST_F(OwnWordsLogic, DamagedAtStart_GoodLinesUsed_NamedInRed_ChangesRefusedUntilMended) {
    const std::string damaged = "<通用>|顶流|<\r\n<乱写>|x|<\r\n";
    writeOwnFile(damaged);
    harness.start();
    EXPECT_EQ(harness.view.lastStatus(), OwnWordsFileDamagedText());
    EXPECT_EQ(lastColour(), kRed);
    EXPECT_TRUE(harness.view.libraryState->attention);
    EXPECT_EQ(test::utf8(GbkCodec::fromWide(harness.view.libraryState->line)), "词库 10 词 · 版本 无 · 自定义词库有误");
    EXPECT_NE(details().find("自定义词库有误：自定义词库.txt"), std::string::npos) << details();
    harness.check("顶流");
    EXPECT_EQ(shown().size(), 1u);

    select("美白");
    // Refused while the file is damaged, and the file is left as it was.
    harness.logic.addSelectionAsOwnWord(Category::Cosmetics);
    const std::string path = Utf8FromPath(ownFile());
    EXPECT_EQ(lastStatus(), "自定义词库文件有误，请先修改好再添加或删除（未做任何改动）：" + path);
    EXPECT_EQ(lastColour(), kRed);
    EXPECT_EQ(ownFileText(), damaged);

    // Once the file is mended by hand, the same call succeeds and the library state no longer
    // needs attention.
    writeOwnFile("<通用>|顶流|<\r\n");
    harness.logic.addSelectionAsOwnWord(Category::Cosmetics);
    EXPECT_EQ(ownFileText(), "<通用>|顶流|<\r\n<化妆品>|美白|<\r\n");
    EXPECT_FALSE(harness.view.libraryState->attention);
}

// The file is damaged only after start; the attempted addition finds it and turns the library
// state's attention on.
TEST_F(OwnWordsLogic, DamagedSinceTheStart_RefusedAndTheLibraryStateSaysSo) {
    harness.start();
    ASSERT_FALSE(harness.view.libraryState->attention);
    writeOwnFile("<通用>|顶流\r\n");
    EXPECT_FALSE(harness.logic.addOwnEntry({Category::General, wide("美白")}));
    EXPECT_EQ(lastColour(), kRed);
    EXPECT_EQ(ownFileText(), "<通用>|顶流\r\n");
    EXPECT_TRUE(harness.view.libraryState->attention);
}

// A failed save must leave the entries, the matcher and the highlights as they were before the
// attempt.
TEST_F(OwnWordsLogic, SaveFails_SaidInRed_NothingChangedInMemory) {
    writeOwnFile("<通用>|顶流|<\r\n");
    harness.start();
    harness.check("顶流美白");
    // Captured before the failed save, to compare against after it.
    const auto highlights = shown();
    {
#ifdef _WIN32
        // Another program holding the file open: it can still be read, but not replaced.
        std::ifstream held(ownFile());
#else
        // On Windows the open ifstream keeps the file from being replaced; elsewhere the disk is
        // made full. The braces end either condition before the checks.
        test::DiskFull full;
#endif
        EXPECT_FALSE(harness.logic.addOwnEntry({Category::Cosmetics, wide("美白")}));
    }
    EXPECT_EQ(lastStatus(), "自定义词库未能保存，文件无法写入（未做任何改动）：" + Utf8FromPath(ownFile()));
    EXPECT_EQ(lastColour(), kRed);
    EXPECT_EQ(ownFileText(), "<通用>|顶流|<\r\n");
    EXPECT_EQ(harness.logic.ownEntries(), (std::vector<OwnEntry>{{Category::General, wide("顶流")}}));
    EXPECT_TRUE(harness.state.matcher().occurrences(gbk("美白")).empty());
    EXPECT_EQ(shown(), highlights);
}

// A directory where the file should be makes it unreadable at start.
TEST_F(OwnWordsLogic, UnreadableAtStart_SaidInRed_LibraryStateNeedsAttention) {
    std::filesystem::create_directory(ownFile());
    harness.start();
    EXPECT_EQ(harness.view.lastStatus(), OwnWordsFileUnreadableText());
    EXPECT_EQ(lastColour(), kRed);
    EXPECT_TRUE(harness.view.libraryState->attention);
}

// The directory appears only after start, so the refusal comes from the read that comes before
// each change; the directory is left in place.
TEST_F(OwnWordsLogic, DirectoryInTheFilesPlace_RefusedInRed) {
    harness.start();
    std::filesystem::create_directory(ownFile());
    EXPECT_FALSE(harness.logic.addOwnEntry({Category::General, wide("顶流")}));
    EXPECT_EQ(lastStatus(), "无法读取自定义词库文件（未做任何改动）：" + Utf8FromPath(ownFile()));
    EXPECT_EQ(lastColour(), kRed);
    EXPECT_TRUE(std::filesystem::is_directory(ownFile()));
    EXPECT_TRUE(harness.logic.ownEntries().empty());
}

// With no own file and no exceptions file, the details mention neither own words nor exceptions.
TEST_F(OwnWordsLogic, LibraryStateCountsOwnWordsAndBothKindsOfExceptions_NothingSaidWithoutThem) {
    harness.start();
    EXPECT_EQ(details().find("自定义"), std::string::npos) << details();
    EXPECT_EQ(details().find("例外"), std::string::npos) << details();

    test::LogicHarness restarted;
    restarted.dir.write("douyin_allow.txt", gbk("<例外词>|最近|第一次|<\r\n"));
    ASSERT_TRUE(WriteWholeFile(restarted.dir.path() / OwnWordsFileName(),
                               gbk("<通用>|顶流|第一|<\r\n<化妆品>|美白|<\r\n<例外词>|最近|最好|<\r\n")));
    restarted.start();
    const std::string text = test::utf8(GbkCodec::fromWide(restarted.view.libraryState->details));
    // 第一 is the library's already, 最近 the publisher's: neither counts as the creator's.
    EXPECT_NE(text.find("自定义词 2 个 · 例外词 3 个（其中自定义 1 个）"), std::string::npos) << text;
    EXPECT_NE(text.find("化妆品：2 个词（其中自定义 1 个）"), std::string::npos) << text;
    // 11 words are the library's 9 plus the creator's 2 new ones.
    EXPECT_EQ(test::utf8(GbkCodec::fromWide(restarted.view.libraryState->line)), "词库 11 词 · 版本 无");
    EXPECT_FALSE(restarted.view.libraryState->attention);
}

TEST_F(OwnWordsLogic, DamagedExceptionsFile_NamedInTheLibraryState) {
    // The 例外词 section given twice: this file is named as damaged and only its intact lines are
    // used.
    harness.dir.write("douyin_allow.txt", gbk("<例外词>|最近|<\r\n<例外词>|第一次|<\r\n"));
    harness.start();
    EXPECT_TRUE(harness.view.libraryState->attention);
    EXPECT_EQ(test::utf8(GbkCodec::fromWide(harness.view.libraryState->line)), "词库 9 词 · 版本 无 · 例外词文件有误");
    EXPECT_NE(details().find("例外词文件有误：douyin_allow.txt，只用了其中完好的行"), std::string::npos) << details();
}

// The publisher's rules load beside the library at start: the check finds their claims, the library state counts
// them, and a damaged file is named there and in red while its whole rules still act.
TEST_F(OwnWordsLogic, ClaimRulesLoadAtStart_CountedAndADamagedFileNamed) {
    // A condition set plus one rule that uses it; the second pass adds a malformed rule line.
    const std::string rules = "<{病症}>|咳嗽|失眠|<\r\n<通用>|治病|治/告别|0|{病症}|<\r\n";
    for (const bool damaged : {false, true}) {
        test::LogicHarness started;
        started.dir.write("douyin_claims.txt", gbk(rules + (damaged ? "<通用>|包过|包过|x|<\r\n" : "")));
        started.start();
        started.check("三天告别失眠");
        const std::string line = test::utf8(GbkCodec::fromWide(started.view.libraryState->line));
        const std::string text = test::utf8(GbkCodec::fromWide(started.view.libraryState->details));

        // The intact rule still finds its claim when the file is damaged.
        ASSERT_EQ(started.state.check.claims.size(), 1u) << damaged;
        EXPECT_EQ(started.state.check.claims[0].category, Category::General);
        // The rule count stays 1 in both passes: the malformed line is not counted.
        EXPECT_NE(text.find("自定义词 0 个 · 例外词 0 个 · 规则 1 条\n"), std::string::npos) << text;
        EXPECT_EQ(started.view.libraryState->attention, damaged);
        EXPECT_EQ(line, damaged ? "词库 9 词 · 版本 无 · 规则文件有误" : "词库 9 词 · 版本 无");
        EXPECT_EQ(text.find("规则文件有误：douyin_claims.txt，只用了其中完好的规则") != std::string::npos, damaged)
            << text;
        // Searched across every status, since later statuses may follow the red one.
        const bool saidInRed =
            std::any_of(started.view.statuses.begin(), started.view.statuses.end(),
                        [](const auto& s) { return s.text == ClaimsFileDamagedText() && s.colour == kRed; });
        EXPECT_EQ(saidInRed, damaged);
    }
}

TEST_F(OwnWordsLogic, MenuOpensTheDialog) {
    harness.start();
    harness.logic.openOwnWordsDialog();
    EXPECT_EQ(harness.view.ownWordsDialogs, 1);
}

} // namespace
} // namespace qingtan
