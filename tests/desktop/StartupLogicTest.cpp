// The start-up steps and the library state beside the status line.
#include "LibraryFiles.h"
#include "LogicHarness.h"
#include "NamedCase.h"
#include "WordLibrary.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

using test::gbk;
using test::wide;

// The onUpdate hook runs in the middle of start() and takes its snapshots there, so the assertions
// below can compare the state during the update with the state after start() returns.
TEST(StartupLogic, StepsRunInOrder_StartedFirst_SourceRestoredBeforeTheUpdate_LibraryLoadedAfterIt) {
    test::LogicHarness harness;
    bool onlineSelectedDuringUpdate = false;
    bool libraryEmptyDuringUpdate = false;
    std::vector<test::FakeView::Status> statusesBeforeUpdate;
    // Inside the update step this records three things: whether the online button is already
    // selected, whether the General list is still empty, and which statuses were shown so far. It
    // then lets window events through once and posts its own status, which must remain the last
    // one.
    harness.onUpdate = [&](const ShowStatusFn& showStatus, const std::function<void()>& processEvents) {
        onlineSelectedDuringUpdate = harness.view.sourceSelected(SourceButton::Online);
        libraryEmptyDuringUpdate = harness.state.library()[Category::General].empty();
        statusesBeforeUpdate.assign(harness.view.statuses.begin(), harness.view.statuses.end());
        processEvents();
        showStatus(gbk("词库已是最新"), kBlack);
    };
    harness.start();

    // Exactly one status precedes the update, the green start-up message, so start() posts nothing
    // else before it calls the updater.
    ASSERT_EQ(statusesBeforeUpdate.size(), 1u);
    EXPECT_EQ(statusesBeforeUpdate[0].text, gbk("程序已启动"));
    EXPECT_EQ(statusesBeforeUpdate[0].colour, kGreen);
    // No 配置.ini: created holding 在线词库, its button selected, and the update told so; no question asked.
    EXPECT_EQ(harness.storedSource(), "在线词库");
    EXPECT_TRUE(onlineSelectedDuringUpdate);
    EXPECT_EQ(harness.updaterSources, std::vector<std::string>{"在线词库"});
    EXPECT_TRUE(harness.view.asked.empty());
    EXPECT_EQ(harness.view.eventRounds, 1); // the update's wait lets window events through
    // Loaded only after the update, whose text stays the last one.
    EXPECT_TRUE(libraryEmptyDuringUpdate);
    // General was empty during the update and holds two words now, which proves the library is
    // read only after the update returns.
    EXPECT_EQ(harness.state.library()[Category::General], (TextArray{gbk("最"), gbk("第一")}));
    EXPECT_EQ(harness.view.lastStatus(), gbk("词库已是最新"));
    ASSERT_TRUE(harness.view.libraryState);
}

// When the settings file holds the local value, start() selects only the local button, passes that
// value to the updater once and leaves the stored value unchanged.
TEST(StartupLogic, LocalSourceStored_LocalSelected_UpdateToldSo) {
    test::LogicHarness harness;
    harness.writeSettings("本地词库");
    harness.start(UpdateOutcome::LocalLibraryKept);
    EXPECT_TRUE(harness.view.sourceSelected(SourceButton::Local));
    EXPECT_FALSE(harness.view.sourceSelected(SourceButton::Online));
    EXPECT_EQ(harness.updaterSources, std::vector<std::string>{"本地词库"});
    EXPECT_EQ(harness.storedSource(), "本地词库");
}

// One row gives the library and version file contents and the update outcome, then the expected
// summary line, the attention flag and one line the tooltip must contain.
struct LibraryStateCase {
    const char* name;
    const char* library; // UTF-8; null for no file
    const char* version; // douyin_ver.txt; null for no file
    UpdateOutcome update;
    const char* line;
    bool attention;
    const char* detailsLine; // one line the tooltip must hold
};
using test::operator<<;

class LibraryStateShown : public testing::TestWithParam<LibraryStateCase> {};

// The harness's library file is removed first, so a null library means no file at all. The given
// texts are written in GBK, and the summary line is converted back to UTF-8 to compare with the
// row.
TEST_P(LibraryStateShown, LineDetailsAndColourFollowTheLibraryAndTheUpdate) {
    const LibraryStateCase& row = GetParam();
    test::LogicHarness harness;
    std::filesystem::remove(harness.dir / "douyin_ck.txt");
    if (row.library) {
        harness.dir.write("douyin_ck.txt", gbk(row.library));
    }
    if (row.version) {
        harness.dir.write("douyin_ver.txt", gbk(row.version));
    }
    harness.start(row.update);
    ASSERT_TRUE(harness.view.libraryState);
    EXPECT_EQ(test::utf8(GbkCodec::fromWide(harness.view.libraryState->line)), row.line);
    EXPECT_EQ(harness.view.libraryState->attention, row.attention);
    EXPECT_NE(harness.view.libraryState->details.find(wide(row.detailsLine)), WideText::npos)
        << test::utf8(GbkCodec::fromWide(harness.view.libraryState->details));
    // Only for a damaged or missing library: the red load error must still be the final status,
    // not replaced by the update's text.
    if (std::string_view(row.line).starts_with("词库有误")) {
        EXPECT_EQ(harness.view.lastStatus(), LibraryLoadErrorText()); // the load error stays in red
        EXPECT_EQ(harness.view.statuses.back().colour, kRed);
    }
}

// This library holds nine words on seven lines, yet the Damaged row expects a count of 8 and a
// warning that some categories have no words.
constexpr const char* kDamaged = "<不文明用语>|傻瓜|<\r\n<疑似欺骗>|保证|<\r\n<刺激消费>|秒杀|限时|<\r\n"
                                 "<歧视用语>|穷人|<\r\n<通用>|最|第一|<\r\n<化妆品>|祛斑|<\r\n<别的>|神器|<\r\n";

// Good shows the padded version trimmed. LongVersionCut shortens the line with an ellipsis while
// the tooltip keeps the whole version. A failed update adds a suffix and sets attention, and
// Missing counts 0 words.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryStateShown,
    testing::Values(LibraryStateCase{"Good", test::kTestLibrary.data(), " 2024-06 ", UpdateOutcome::Updated,
                                     "词库 9 词 · 版本 2024-06", false, "在线更新：成功"},
                    LibraryStateCase{"LongVersionCut", test::kTestLibrary.data(), "2024-06-01 第二十三版 夏季增补",
                                     UpdateOutcome::UpToDate, "词库 9 词 · 版本 2024-06-01 第二十三版 夏季…", false,
                                     "版本：2024-06-01 第二十三版 夏季增补"},
                    LibraryStateCase{"LocalLibraryKept", test::kTestLibrary.data(), nullptr,
                                     UpdateOutcome::LocalLibraryKept, "词库 9 词 · 版本 无", false,
                                     "在线更新：未进行（本地词库）"},
                    LibraryStateCase{"UpdateFailed", test::kTestLibrary.data(), nullptr, UpdateOutcome::Failed,
                                     "词库 9 词 · 版本 无 · 更新失败", true, "在线更新：失败，使用本地词库"},
                    LibraryStateCase{"Damaged", kDamaged, nullptr, UpdateOutcome::Updated, "词库有误 8 词 · 版本 无",
                                     true, "词库：文件有误，部分或全部分类没有词，检测结果不可靠"},
                    LibraryStateCase{"Missing", nullptr, nullptr, UpdateOutcome::Failed,
                                     "词库有误 0 词 · 版本 无 · 更新失败", true, "通用：0 个词"}),
    test::CaseName());

} // namespace
} // namespace qingtan
