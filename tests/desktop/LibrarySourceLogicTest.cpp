// The library-source rules: the switch and its confirmation, a failed write, and storing the choice on closing.
#include "DiskFull.h"
#include "LogicHarness.h"
#include "NamedCase.h"
#include "WindowTexts.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qingtan {
namespace {

using test::gbk;

struct SwitchCase {
    const char* name;
    const char* stored;
    SourceButton clicked;
    bool ok;
    bool asks;
    const char* storedAfter;
    SourceButton selectedAfter;
};
using test::operator<<;

class SourceSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(SourceSwitch, AsksOnlyWhenLeavingTheStoredValue_OkStores_CancelPutsTheSelectionBack) {
    const SwitchCase& row = GetParam();
    test::LogicHarness harness;
    harness.writeSettings(row.stored);
    harness.start();
    harness.view.answers = {row.ok};
    harness.view.clickSource(row.clicked);
    if (row.clicked == SourceButton::Local) {
        harness.logic.confirmSwitchToLocal();
    } else {
        harness.logic.confirmSwitchToOnline();
    }
    if (row.asks) {
        const WideText question =
            row.clicked == SourceButton::Local ? SwitchToLocalQuestion() : SwitchToOnlineQuestion();
        EXPECT_EQ(harness.view.asked, std::vector<WideText>{question});
        EXPECT_EQ(harness.view.askedCaptions, std::vector<WideText>{SwitchCaption()});
    } else {
        EXPECT_TRUE(harness.view.asked.empty());
    }
    EXPECT_EQ(harness.storedSource(), row.storedAfter);
    const SourceButton other = row.selectedAfter == SourceButton::Local ? SourceButton::Online : SourceButton::Local;
    EXPECT_TRUE(harness.view.sourceSelected(row.selectedAfter));
    EXPECT_FALSE(harness.view.sourceSelected(other));

    // Closing stores what the buttons show.
    EXPECT_TRUE(harness.logic.closing());
    EXPECT_EQ(harness.storedSource(), row.selectedAfter == SourceButton::Local ? "本地词库" : "在线词库");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceSwitch,
    testing::Values(
        SwitchCase{"ToLocalOk", "在线词库", SourceButton::Local, true, true, "本地词库", SourceButton::Local},
        SwitchCase{"ToLocalCancel", "在线词库", SourceButton::Local, false, true, "在线词库", SourceButton::Online},
        SwitchCase{"ToOnlineOk", "本地词库", SourceButton::Online, true, true, "在线词库", SourceButton::Online},
        SwitchCase{"ToOnlineCancel", "本地词库", SourceButton::Online, false, true, "本地词库", SourceButton::Local},
        SwitchCase{"ForeignValue", "abc", SourceButton::Local, true, false, "abc", SourceButton::Local},
        SwitchCase{"AlreadySelected", "在线词库", SourceButton::Online, true, false, "在线词库", SourceButton::Online}),
    test::CaseName());

// A foreign value selects neither button at start.
TEST(SourceRestore, ForeignValue_NeitherSelected_FileKept) {
    test::LogicHarness harness;
    harness.writeSettings("abc");
    harness.start();
    EXPECT_FALSE(harness.view.sourceSelected(SourceButton::Online));
    EXPECT_FALSE(harness.view.sourceSelected(SourceButton::Local));
    EXPECT_EQ(harness.updaterSources, std::vector<std::string>{"abc"});
    EXPECT_TRUE(harness.logic.closing()); // nothing selected: nothing written
    EXPECT_EQ(harness.storedSource(), "abc");
}

void expectWriteFailureShown(const test::LogicHarness& harness) {
    EXPECT_EQ(harness.view.statuses.back().colour, kRed);
    EXPECT_EQ(harness.view.lastStatus(), SourceNotSavedText(harness.settings.path()));
    EXPECT_NE(harness.view.lastStatus().find(GbkCodec::fromWide(harness.settings.path().u16string())), AnsiText::npos);
}

// Fault mended: a failed write was ignored, and the buttons showed a choice the file did not hold.
TEST(SourceWriteFails, ConfirmedSwitch_SaysSoInRed_ButtonsShowWhatTheFileHolds) {
    test::LogicHarness harness;
    harness.writeSettings("在线词库");
    harness.start();
    harness.view.answers = {true};
    harness.view.clickSource(SourceButton::Local);
    {
#ifdef _WIN32
        // Another program holding the file open: it can still be read, but not replaced.
        std::ifstream held(harness.settings.path());
#else
        test::DiskFull full;
#endif
        harness.logic.confirmSwitchToLocal();
    }
    expectWriteFailureShown(harness);
    EXPECT_EQ(harness.storedSource(), "在线词库");
    EXPECT_TRUE(harness.view.sourceSelected(SourceButton::Online));
    EXPECT_FALSE(harness.view.sourceSelected(SourceButton::Local));
}

// 配置.ini cannot be made at first start: said in red last, after the update's and the loader's texts.
TEST(SourceWriteFails, AtStart_SaidLast_UpdateStillToldOnline) {
    test::LogicHarness harness("missing-folder");
    harness.onUpdate = [](const ShowStatusFn& showStatus, const std::function<void()>&) {
        showStatus(gbk("词库已是最新"), kBlack);
    };
    harness.start();
    EXPECT_EQ(harness.updaterSources, std::vector<std::string>{"在线词库"});
    expectWriteFailureShown(harness);
    EXPECT_FALSE(harness.view.sourceSelected(SourceButton::Online));
}

// Closing over a failed write asks, naming the file: OK closes all the same, Cancel keeps the window open.
TEST(SourceWriteFails, Closing_AsksWhetherToCloseAnyway) {
    for (const bool ok : {true, false}) {
        test::LogicHarness harness;
        harness.writeSettings("在线词库");
        harness.start();
        harness.view.clickSource(SourceButton::Local);
        std::filesystem::remove(harness.settings.path());
        std::filesystem::create_directory(harness.settings.path());
        harness.view.answers = {ok};
        EXPECT_EQ(harness.logic.closing(), ok);
        EXPECT_EQ(harness.view.asked, std::vector<WideText>{CloseWithoutSavingQuestion(harness.settings.path())});
        EXPECT_EQ(harness.view.askedCaptions, std::vector<WideText>{SourceNotSavedCaption()});
        expectWriteFailureShown(harness);
        if (ok) {
            const std::size_t statuses = harness.view.statuses.size();
            harness.logic.windowDestroyed(); // closed already: no second attempt
            EXPECT_EQ(harness.view.statuses.size(), statuses);
        }
    }
}

TEST(SourceSave, WindowDestroyedWithoutClosing_StoresTheSelection) {
    test::LogicHarness harness;
    harness.start();
    harness.view.clickSource(SourceButton::Local); // a click whose handler did not run
    harness.logic.windowDestroyed();
    EXPECT_EQ(harness.storedSource(), "本地词库");
}

} // namespace
} // namespace qingtan
