#include "CheckCommand.h"

#include "CheckLibrary.h"
#include "CommandOutput.h"
#include "FileHelpers.h"
#include "FindingDetails.h"
#include "LibraryFiles.h"
#include "TempDir.h"
#include "TestText.h"
#include "VariantNormalizer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

namespace qingtan {
namespace {

using test::gbk;
using namespace std::string_literals;

class CheckCommandTest : public testing::Test, protected test::CommandOutput {
protected:
    CheckCommandTest() {
        // Seven lines: 通用 holds 最|第一, 化妆品 holds 特效, the rest one word each.
        dir.write("douyin_ck.txt", gbk("<不文明用语>|SB|<\r\n<疑似欺骗>|祖传|<\r\n<刺激消费>|秒杀|<\r\n"
                                       "<歧视用语>|瞎子|<\r\n<通用>|最|第一|<\r\n<化妆品>|特效|<\r\n"
                                       "<普通商品>|神器|<\r\n"));
    }

    int run(std::vector<std::string> args, const std::string& input = "", const InputWaitFn& waitForInput = {}) {
        std::istringstream in(input);
        const FilesDirectoryFn filesDirectory = [this] {
            ++directoryAsked;
            return files;
        };
        return capture([&](std::ostream& o, std::ostream& e) {
            return RunCheckCommand(args, in, o, e, filesDirectory, waitForInput);
        });
    }

    test::TempDir dir;
    FilesDirectory files{dir.path(), {}, {}}; // what the directory seam gives
    int directoryAsked = 0;
};

constexpr const char* kNothingFound = "不文明用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                                      "疑似欺骗用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                                      "刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                                      "歧视用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                                      "通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                                      "化妆品用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                                      "普通商品用语检测结果：\r\n未发现违规词\r\n\r\n\r\n";

// The "reason" member that ends a JSON line with findings, for these categories.
std::string jsonReasons(std::initializer_list<Category> categories) {
    std::string text = R"(,"reason":{)";
    for (const Category category : categories) {
        text += (text.back() == '{' ? "\"" : ",\"") + std::string(CategoryNameUtf8(category)) + "\":\"" +
                std::string(CategoryReasonUtf8(category)) + "\"";
    }
    return text + "}";
}

// The reason section that ends the finding details, for these categories.
std::string reasonSection(std::initializer_list<Category> categories) {
    std::string text = "违规原因：\r\n";
    for (const Category category : categories) {
        text += std::string(CategoryNameUtf8(category)) + "：" + std::string(CategoryReasonUtf8(category)) + "\r\n";
    }
    return text + "\r\n\r\n";
}

TEST_F(CheckCommandTest, SingleTitlePrintsTheReportAloneInUtf8) {
    EXPECT_EQ(run({"散步"}), kExitClean);
    EXPECT_EQ(out, kNothingFound);
    EXPECT_EQ(err, "");
}

TEST_F(CheckCommandTest, CategoriesStandForTickedBoxes) {
    EXPECT_EQ(run({"--category", "通用", "--category", "化妆品", "最好的特效秒杀"}), kExitViolations);
    EXPECT_EQ(out, "通用用语检测结果：（发现违规词）\r\n最\r\n\r\n\r\n"
                   "化妆品用语检测结果：（发现违规词）\r\n特效\r\n\r\n\r\n");
}

// Only the first --category unticks the others: naming one again keeps those ticked since.
TEST_F(CheckCommandTest, RepeatedCategoryKeepsTheOthersTicked) {
    EXPECT_EQ(run({"--category", "通用", "--category", "化妆品", "--category", "通用", "最好的特效"}), kExitViolations);
    EXPECT_EQ(out, "通用用语检测结果：（发现违规词）\r\n最\r\n\r\n\r\n"
                   "化妆品用语检测结果：（发现违规词）\r\n特效\r\n\r\n\r\n");
}

TEST_F(CheckCommandTest, SeveralTitlesEachPrecededByItsName) {
    EXPECT_EQ(run({"--category", "通用", "第一", "散步"}), kExitViolations);
    EXPECT_EQ(out, "标题：第一\r\n通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n"
                   "标题：散步\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
}

// The title line used to pass title bytes through raw: ill-formed UTF-8 and terminal control sequences reached the
// terminal. Tab stays; other control characters show as their pictures (C1 ones, which have none, as U+FFFD).
TEST_F(CheckCommandTest, EchoedTitlesAreWellFormedUtf8WithoutControlCharacters) {
    EXPECT_EQ(run({"--category", "通用", "a\x1b[2J第一\t",
                   "b\xff\xc0\x80"
                   "c\x7f\xc2\x9b\r"}),
              kExitViolations);
    EXPECT_EQ(out, "标题：a␛[2J第一\t\r\n通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n"
                   "标题：b\uFFFD\uFFFD\uFFFDc␡\uFFFD␍\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
}

// A NUL ended the title for the check, so 秒杀 after it was never looked at and the report said 未发现违规词.
TEST_F(CheckCommandTest, TitleWithNulIsRefusedRatherThanCheckedInPart) {
    EXPECT_EQ(run({"--category", "刺激消费"}, "散步\n第一\0秒杀\n散步\n"s), kExitUsage);
    EXPECT_EQ(out, "标题：散步\r\n刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
    EXPECT_EQ(err, "qingtan-check: a title holds a NUL character, which ends it for the check: 第一␀秒杀\n");
}

TEST_F(CheckCommandTest, TitlesFromStandardInputSkipEmptyLines) {
    EXPECT_EQ(run({"--category", "刺激消费"}, "秒杀\r\n\n散步\n"), kExitViolations);
    EXPECT_EQ(out, "标题：秒杀\r\n刺激消费用语检测结果：（发现违规词）\r\n秒杀\r\n\r\n\r\n"
                   "标题：散步\r\n刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
}

// A lone title piped in keeps its plain report: the end of the input, come in time, tells there is no second one.
TEST_F(CheckCommandTest, LoneTitleFromInputIsNotNamed) {
    int waits = 0;
    const InputWaitFn endComesAtOnce = [&waits](std::chrono::milliseconds) { return ++waits > 0; };
    EXPECT_EQ(run({"--category", "刺激消费"}, "散步\n\n", endComesAtOnce), kExitClean);
    EXPECT_EQ(out, "刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
    EXPECT_EQ(waits, 1); // only with a report due: the first title itself is simply awaited
}

// Input that stays quiet after a title (someone typing, a writer pausing) gets the title answered at once, named,
// since more may follow.
TEST_F(CheckCommandTest, TitleFollowedByQuietInputIsAnsweredNamed) {
    const InputWaitFn nothingComes = [](std::chrono::milliseconds) { return false; };
    EXPECT_EQ(run({"--category", "刺激消费"}, "散步\n秒杀\n", nothingComes), kExitViolations);
    EXPECT_EQ(out, "标题：散步\r\n刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                   "标题：秒杀\r\n刺激消费用语检测结果：（发现违规词）\r\n秒杀\r\n\r\n\r\n");
}

// Output that cannot be written (a full disk, a closed pipe) used to end with the status of the check, as if the
// reports had been read.
TEST_F(CheckCommandTest, FailedOutputIsSaidAndExitsTwo) {
    struct RefusingBuffer : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } refusing;
    std::ostream unwritable(&refusing);
    std::istringstream in("散步\n");
    std::ostringstream errors;
    EXPECT_EQ(RunCheckCommand({"--library", (dir / "douyin_ck.txt").string()}, in, unwritable, errors, {}), kExitUsage);
    EXPECT_EQ(errors.str(), "qingtan-check: the report cannot be written\n");
}

TEST_F(CheckCommandTest, OtherLibraryFileIsUsed) {
    dir.write("other.txt", gbk("<通用>|散步|<\r\n<a>|<\r\n<b>|<\r\n<c>|<\r\n<d>|<\r\n<e>|<\r\n<f>|<\r\n"));
    EXPECT_EQ(run({"--library", (dir / "other.txt").string(), "--category", "通用", "散步"}), kExitViolations);
    EXPECT_EQ(out, "通用用语检测结果：（发现违规词）\r\n散步\r\n\r\n\r\n");
}

TEST_F(CheckCommandTest, RefusalsAndBadArgumentsExitTwo) {
    EXPECT_EQ(run({""}), kExitUsage);
    EXPECT_EQ(err, "错误提示：尚未输入内容！\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(run({"--category", "通用 "}), kExitUsage);
    EXPECT_NE(err.find("unknown category"), std::string::npos);
    EXPECT_EQ(run({"--library"}), kExitUsage);
    EXPECT_EQ(run({"--frobnicate", "x"}), kExitUsage);
}

// The seam is asked only for the default library; a data folder that cannot be made is said, and nothing is checked.
TEST_F(CheckCommandTest, DefaultLibraryIsInTheFilesDirectoryAskedForOnlyWhenNeeded) {
    EXPECT_EQ(run({"--library", (dir / "douyin_ck.txt").string(), "--version", "第一"}), kExitClean);
    EXPECT_EQ(run({"--library", (dir / "douyin_ck.txt").string(), "第一"}), kExitViolations);
    EXPECT_EQ(directoryAsked, 0);
    EXPECT_EQ(run({"--category", "通用", "第一"}), kExitViolations);
    EXPECT_EQ(out, "通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n");
    EXPECT_EQ(directoryAsked, 1);

    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    files = FilesDirectory{dir / "data", dir / "data", denied};
    EXPECT_EQ(run({"第一"}), kExitUsage);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "qingtan-check: the data folder " + (dir / "data").string() + " cannot be prepared (" +
                       (dir / "data").string() + ": " + denied.message() + ")\n");
}

TEST_F(CheckCommandTest, UnloadableLibraryExitsTwoWithTheLoaderText) {
    EXPECT_EQ(run({"--library", (dir / "missing.txt").string(), "x"}), kExitUsage);
    EXPECT_EQ(err.rfind("加载词库可能出错，请联系作者，Q群：", 0), 0u);
}

// A directory opened as a file used to be read with a size of 2^63 and end the program with std::bad_alloc; a device
// such as /dev/zero, read as a stream, would never end.
TEST_F(CheckCommandTest, DirectoriesAndDevicesInPlaceOfFilesExitTwo) {
    std::filesystem::create_directory(dir / "library-dir");
    std::vector<std::string> refused{(dir / "library-dir").string()};
#ifndef _WIN32
    refused.insert(refused.end(), {"/dev/zero", "/dev/null"});
#endif
    for (const std::string& path : refused) {
        EXPECT_EQ(run({"--library", path, "x"}), kExitUsage) << path;
        EXPECT_EQ(err.rfind("加载词库可能出错，请联系作者，Q群：", 0), 0u) << err;
        EXPECT_EQ(run({"--library", (dir / "douyin_ck.txt").string(), "--titles", path}), kExitUsage) << path;
        EXPECT_EQ(err, "qingtan-check: cannot read " + path + "\n");
    }
}

TEST_F(CheckCommandTest, DamagedLibraryChecksWithWhatLoadedAndSaysSo) {
    dir.write("damaged.txt", gbk("<不文明用语>|SB|<\r\n<疑似欺骗>|祖传|<\r\n<刺激消费>|秒杀|<\r\n<歧视用语>|瞎子|<\r\n"
                                 "<通 用>|最|<\r\n<化妆品>|特效|<\r\n<普通商品>|神器|<\r\n"));
    EXPECT_EQ(run({"--library", (dir / "damaged.txt").string(), "--category", "刺激消费", "秒杀"}), kExitViolations);
    EXPECT_EQ(out, "刺激消费用语检测结果：（发现违规词）\r\n秒杀\r\n\r\n\r\n");
    EXPECT_EQ(err.rfind("加载词库可能出错，请联系作者，Q群：", 0), 0u) << err;
    EXPECT_NE(err.find("line 5 names \"通 用\""), std::string::npos) << err;
}

TEST_F(CheckCommandTest, EuroSignIsOneCharacter) {
    // Taken as a lead byte, 0x80 joined the first byte of 第 into a character the title does not hold.
    EXPECT_EQ(run({"--json", "--category", "通用", "€第一"}), kExitViolations);
    EXPECT_EQ(out,
              R"({"title":"€第一","categories":{"通用":[{"word":"第一","positions":[2]}]},"variants":{"通用":[]})" +
                  jsonReasons({Category::General}) + "}\n");
}

TEST_F(CheckCommandTest, JsonLinesGiveWordsAndCharacterPositions) {
    EXPECT_EQ(run({"--json", "--category", "通用", "--category", "刺激消费", "最好第一a最😀秒杀"}), kExitViolations);
    // 😀 has no place in code page 936 and counts as one character, "?".
    EXPECT_EQ(out, R"({"title":"最好第一a最😀秒杀","categories":{"刺激消费":[{"word":"秒杀","positions":[8]}],)"
                   R"("通用":[{"word":"最","positions":[1,6]},{"word":"第一","positions":[3]}]},)"
                   R"("variants":{"刺激消费":[],"通用":[]})" +
                       jsonReasons({Category::Consumption, Category::General}) + "}\n");
    EXPECT_EQ(run({"--json", "--category", "通用", "散步"}), kExitClean);
    EXPECT_EQ(out, "{\"title\":\"散步\",\"categories\":{\"通用\":[]},\"variants\":{\"通用\":[]}}\n");
}

TEST_F(CheckCommandTest, JsonVariantsGiveFirstAndLastCharacterOfEachSpan) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    // 😀 is one character, "?"; the exact 第一 at 7 is no variant of itself.
    EXPECT_EQ(run({"--json", "--category", "通用", "😀第-一最第一ｓｂ"}), kExitViolations);
    EXPECT_EQ(out, R"({"title":"😀第-一最第一ｓｂ","categories":{"通用":[{"word":"最","positions":[5]},)"
                   R"({"word":"第一","positions":[6]}]},"variants":{"通用":[{"word":"第一","spans":[[2,4]]}]})" +
                       jsonReasons({Category::General}) + "}\n");
}

// Sound-alikes are found unless switched off, and then the output is what it was before they existed.
TEST_F(CheckCommandTest, SoundAlikesFoundUnlessSwitchedOff) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    const std::string categories = R"({"title":"di一名","categories":{"通用":[]},"variants":{"通用":)";
    EXPECT_EQ(run({"--json", "--category", "通用", "di一名"}), kExitClean);
    EXPECT_EQ(out, categories + R"([{"word":"第一","spans":[[1,3]],"kind":"pinyin"}]})" +
                       jsonReasons({Category::General}) + "}\n");
    EXPECT_EQ(run({"--json", "--no-sound-alikes", "--category", "通用", "di一名"}), kExitClean);
    EXPECT_EQ(out, categories + "[]}}\n");
}

TEST_F(CheckCommandTest, VariantsFollowTheReportAndCountOnlyWhenAskedFor) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    EXPECT_EQ(run({"--category", "通用", "第 一"}), kExitClean);
    EXPECT_EQ(out, "通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n") << "without --variants, as before";
    EXPECT_EQ(run({"--variants", "--category", "通用", "--category", "不文明用语", "第 一最第*一ｓＢ"}),
              kExitViolations);
    EXPECT_EQ(out, "不文明用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                   "通用用语检测结果：（发现违规词）\r\n最\r\n\r\n\r\n"
                   "违规词位置：（发现违规词）\r\n通用：最（第4字）\r\n\r\n\r\n"
                   "疑似变体检测结果：（发现疑似变体）\r\n"
                   "不文明用语：SB（第8-9字「ｓＢ」）\r\n"
                   "通用：第一（第1-3字「第 一」、第5-7字「第*一」）\r\n\r\n\r\n" +
                       reasonSection({Category::Uncivil, Category::General}));
    EXPECT_EQ(run({"--variants", "--category", "通用", "散步"}), kExitClean);
    EXPECT_EQ(out, "通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n");
}

// ＴＯＰ．１ is a variant of each of the five spellings, and one finding: in the text and in JSON alike.
TEST_F(CheckCommandTest, SpellingsOfOneWordAtOnePlaceAreOneFinding) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    dir.write("top.txt",
              gbk("<不文明用语>|SB|<\r\n<疑似欺骗>|祖传|<\r\n<刺激消费>|秒杀|<\r\n<歧视用语>|瞎子|<\r\n"
                  "<通用>|第一|全网第一|TOP1|Top1|top1|TOP.1|top.1|<\r\n<化妆品>|特效|<\r\n<普通商品>|神器|<\r\n"));
    const std::string library = (dir / "top.txt").string();
    EXPECT_EQ(run({"--library", library, "--variants", "--category", "通用", "全网第一的ＴＯＰ．１"}), kExitViolations);
    EXPECT_EQ(out, "通用用语检测结果：（发现违规词）\r\n第一 | 全网第一\r\n\r\n\r\n"
                   "违规词位置：（发现违规词）\r\n通用：第一（第3-4字）、全网第一（第1-4字）\r\n\r\n\r\n"
                   "疑似变体检测结果：（发现疑似变体）\r\n"
                   "通用：TOP1（又作Top1、top1、TOP.1、top.1）（第6-10字「ＴＯＰ．１」）\r\n\r\n\r\n" +
                       reasonSection({Category::General}));
    EXPECT_EQ(run({"--library", library, "--json", "--category", "通用", "全网第一的ＴＯＰ．１"}), kExitViolations);
    EXPECT_EQ(out, R"({"title":"全网第一的ＴＯＰ．１","categories":{"通用":[{"word":"第一","positions":[3]},)"
                   R"({"word":"全网第一","positions":[1]}]},"variants":{"通用":[{"word":"TOP1","spans":[[6,10]],)"
                   R"("spellings":["TOP1","Top1","top1","TOP.1","top.1"]}]})" +
                       jsonReasons({Category::General}) + "}\n");
}

// The variant section echoes the title's text (and the word) as the title line does.
TEST_F(CheckCommandTest, VariantSectionShowsControlCharactersAsPictures) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    dir.write("control.txt", gbk("<不文明用语>|A\x1b"
                                 "B|<\r\n<疑似欺骗>|<\r\n<刺激消费>|<\r\n<歧视用语>|<\r\n<通用>|<\r\n"
                                 "<化妆品>|<\r\n<普通商品>|<\r\n"));
    EXPECT_EQ(run({"--library", (dir / "control.txt").string(), "--variants", "--category", "不文明用语",
                   "a\x1b"
                   "b"}),
              kExitViolations);
    EXPECT_EQ(out, "不文明用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                   "疑似变体检测结果：（发现疑似变体）\r\n不文明用语：A␛B（第1-3字「a␛b」）\r\n\r\n\r\n" +
                       reasonSection({Category::Uncivil}));
}

// Claims show where variants do, with --variants and --json, and count for the exit status only with --variants; the
// plain report stays as it is.
TEST_F(CheckCommandTest, ClaimsShownAndCountedAsVariantsAre) {
    dir.write("claims.txt", gbk("<普通商品>|瘦身承诺|{数}|0|天|4|瘦|4|{数}|0|斤|<\r\n"));
    const std::string rules = Utf8FromPath(dir.path() / "claims.txt");
    const std::string report = "普通商品用语检测结果：\r\n未发现违规词\r\n\r\n\r\n";
    EXPECT_EQ(run({"--claims", rules, "--category", "普通商品", "3天瘦5斤"}), kExitClean);
    EXPECT_EQ(out, report);
    EXPECT_EQ(run({"--claims", rules, "--variants", "--category", "普通商品", "3天瘦5斤"}), kExitViolations);
    EXPECT_EQ(
        out, report +
                 "疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n"
                 "疑似违规宣称检测结果：（发现疑似违规宣称）\r\n普通商品：瘦身承诺（第1-5字「3天瘦5斤」）\r\n\r\n\r\n" +
                 reasonSection({Category::Goods}));
    EXPECT_EQ(run({"--claims", rules, "--json", "--category", "普通商品", "3天瘦5斤"}), kExitClean);
    EXPECT_EQ(out, R"({"title":"3天瘦5斤","categories":{"普通商品":[]},"variants":{"普通商品":[]},)"
                   R"("claims":{"普通商品":[{"rule":"瘦身承诺","spans":[[1,5]],"texts":["3天瘦5斤"]}]})" +
                       jsonReasons({Category::Goods}) + "}\n");
    // Where no rule holds the claim section says so, and the title is clean.
    EXPECT_EQ(run({"--claims", rules, "--variants", "--category", "普通商品", "一周穿搭"}), kExitClean);
    EXPECT_EQ(out, report + "疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n"
                            "疑似违规宣称检测结果：\r\n未发现疑似违规宣称\r\n\r\n\r\n");
}

TEST_F(CheckCommandTest, TitlesFileAddsItsLines) {
    dir.write("titles.txt", "秒杀\r\n\r\n散步\n");
    EXPECT_EQ(run({"--titles", (dir / "titles.txt").string(), "--category", "刺激消费"}, "ignored\n"), kExitViolations);
    EXPECT_EQ(out, "标题：秒杀\r\n刺激消费用语检测结果：（发现违规词）\r\n秒杀\r\n\r\n\r\n"
                   "标题：散步\r\n刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
    EXPECT_EQ(run({"--titles", (dir / "none.txt").string()}), kExitUsage);
}

// After "--" every argument is a title, and a lone "-" is a title anywhere.
TEST_F(CheckCommandTest, OptionEndAndLoneHyphenGiveTitles) {
    EXPECT_EQ(run({"--category", "通用", "-", "--", "--json", "-x", "第一"}), kExitViolations);
    EXPECT_EQ(out, "标题：-\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                   "标题：--json\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                   "标题：-x\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n"
                   "标题：第一\r\n通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n");
}

TEST_F(CheckCommandTest, LastLibraryGivenIsUsed) {
    EXPECT_EQ(run({"--library", (dir / "missing.txt").string(), "--library", (dir / "douyin_ck.txt").string(),
                   "--category", "通用", "第一"}),
              kExitViolations)
        << err;
}

// The data folder's exceptions (最近) and own words (顶流 in 刺激消费, and the own exception 第一次).
class CheckAdditionsTest : public CheckCommandTest {
protected:
    CheckAdditionsTest() {
        dir.write("douyin_allow.txt", gbk("<例外词>|最近|<\r\n"));
        WriteWholeFile(dir.path() / OwnWordsFileName(), gbk("<刺激消费>|顶流|<\r\n<例外词>|第一次|<\r\n"));
    }

    // UTF-8, as the arguments are given: 自定义词库.txt has no place in a Windows code page but 936.
    std::string path(const std::filesystem::path& name) const { return Utf8FromPath(dir.path() / name); }
};

constexpr const char* kBothCategories[] = {"--category", "通用", "--category", "刺激消费"};

std::vector<std::string> withCategories(std::vector<std::string> args) {
    args.insert(args.begin(), std::begin(kBothCategories), std::end(kBothCategories));
    return args;
}

TEST_F(CheckAdditionsTest, DefaultLibraryTakesTheFolderExceptionsAndOwnWords) {
    EXPECT_EQ(run(withCategories({"最近第一次顶流最"})), kExitViolations);
    EXPECT_EQ(
        out,
        "刺激消费用语检测结果：（发现违规词）\r\n顶流\r\n\r\n\r\n通用用语检测结果：（发现违规词）\r\n最\r\n\r\n\r\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(run(withCategories({"最近第一次"})), kExitClean);
}

TEST_F(CheckAdditionsTest, NamedLibraryTakesOnlyTheFilesNamed) {
    const std::string library = path("douyin_ck.txt");
    EXPECT_EQ(run(withCategories({"--library", library, "最近顶流"})), kExitViolations);
    EXPECT_EQ(out,
              "刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n通用用语检测结果：（发现违规词）\r\n最\r\n\r\n\r\n");
    EXPECT_EQ(run(withCategories({"--library", library, "--exceptions", path("douyin_allow.txt"), "最近顶流"})),
              kExitClean);
    EXPECT_EQ(run(withCategories({"--library", library, "--own-words", path(OwnWordsFileName()), "第一次顶流"})),
              kExitViolations);
    EXPECT_EQ(out,
              "刺激消费用语检测结果：（发现违规词）\r\n顶流\r\n\r\n\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
    EXPECT_EQ(err, "");
}

TEST_F(CheckAdditionsTest, NamedFileReplacesTheFolderFileOfItsKind) {
    dir.write("other-allow.txt", gbk("<例外词>|第一名|<\r\n"));
    dir.write("other-own.txt", gbk("<刺激消费>|网红|<\r\n"));
    // The folder's 最近 is replaced, its own words stay.
    EXPECT_EQ(run(withCategories({"--exceptions", path("other-allow.txt"), "最近第一名顶流"})), kExitViolations);
    EXPECT_EQ(
        out,
        "刺激消费用语检测结果：（发现违规词）\r\n顶流\r\n\r\n\r\n通用用语检测结果：（发现违规词）\r\n最\r\n\r\n\r\n");
    // The folder's own words and own exception are replaced, its exceptions stay.
    EXPECT_EQ(run(withCategories({"--own-words", path("other-own.txt"), "最近第一次顶流网红"})), kExitViolations);
    EXPECT_EQ(
        out,
        "刺激消费用语检测结果：（发现违规词）\r\n网红\r\n\r\n\r\n通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n");
}

// As an editor saves it: UTF-8 with LF line ends, and a damaged line.
TEST_F(CheckAdditionsTest, OwnWordsInUtf8AreReadToo) {
    WriteWholeFile(dir.path() / OwnWordsFileName(), "<刺激消费>|网红|<\n<例外词>|网红店|<\n<刺激消费|顶流|<\n");
    EXPECT_EQ(run(withCategories({"网红网红店"})), kExitViolations);
    EXPECT_EQ(out,
              "刺激消费用语检测结果：（发现违规词）\r\n网红\r\n\r\n\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
    EXPECT_EQ(run({"--json", "--category", "刺激消费", "网红店"}), kExitClean);
    EXPECT_NE(err.find("自定义词库.txt有误"), std::string::npos) << err;
}

TEST_F(CheckAdditionsTest, DamagedFilesAreSaidAndTheirWholeLinesUsed) {
    dir.write("douyin_allow.txt", gbk("<例外词>|最近|<\r\n<例外词|第一次|<\r\n"));
    WriteWholeFile(dir.path() / OwnWordsFileName(), gbk("<刺激消费>|顶流|<\r\n<通 用>|散步|<\r\n"));
    EXPECT_EQ(run(withCategories({"最近顶流散步"})), kExitViolations);
    EXPECT_EQ(out,
              "刺激消费用语检测结果：（发现违规词）\r\n顶流\r\n\r\n\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
    const std::string allowWarning = "qingtan-check: warning: " + path("douyin_allow.txt") + ": ";
    const std::string ownWarning = "qingtan-check: warning: " + path(OwnWordsFileName()) + ": ";
    EXPECT_EQ(err.rfind("例外词文件douyin_allow.txt有误，只用了其中完好的行\n" + allowWarning, 0), 0u) << err;
    EXPECT_NE(err.find("自定义词库.txt有误，只用了其中完好的行，请检查修正\n" + ownWarning + "line 2 names \"通 用\""),
              std::string::npos)
        << err;

    // Named, a file is named by its path alone: the window's text would name the folder's.
    EXPECT_EQ(
        run(withCategories({"--library", path("douyin_ck.txt"), "--exceptions", path("douyin_allow.txt"), "最近顶流"})),
        kExitClean);
    EXPECT_EQ(err.rfind(allowWarning, 0), 0u) << err;
    EXPECT_NE(err.find("; only its whole lines are used\n"), std::string::npos) << err;
}

// The folder's own file unread would pass for an empty one: said, and the check goes on without it.
TEST_F(CheckAdditionsTest, FolderFileThatCannotBeReadIsSaid) {
    std::filesystem::remove(dir.path() / OwnWordsFileName());
    std::filesystem::create_directory(dir.path() / OwnWordsFileName());
    EXPECT_EQ(run(withCategories({"最近第一次顶流"})), kExitViolations);
    EXPECT_EQ(out,
              "刺激消费用语检测结果：\r\n未发现违规词\r\n\r\n\r\n通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n");
    EXPECT_EQ(err, "qingtan-check: warning: cannot read " + path(OwnWordsFileName()) + ", so it is not used\n");
}

TEST_F(CheckAdditionsTest, NamedFileThatCannotBeReadExitsTwo) {
    std::filesystem::create_directory(dir / "a-dir");
    std::vector<std::string> unreadable{path("missing.txt"), path("a-dir")};
#ifndef _WIN32
    unreadable.push_back("/dev/null");
#endif
    for (const char* option : {"--exceptions", "--claims", "--own-words"}) {
        for (const std::string& file : unreadable) {
            EXPECT_EQ(run({option, file, "第一"}), kExitUsage) << option << " " << file;
            EXPECT_EQ(err, "qingtan-check: cannot read " + file + "\n");
            EXPECT_EQ(out, "");
        }
    }
}

// The rules travel as the exceptions do: the folder's with its library, a named file instead, none with a named
// library unless named too; a damaged file is said and its whole rules kept.
TEST_F(CheckAdditionsTest, ClaimRulesComeFromTheFolderOrTheFileNamed) {
    dir.write("douyin_claims.txt", gbk("<{病症}>|咳嗽|<\r\n<普通商品>|治病|治|0|{病症}|<\r\n"));
    dir.write("other-claims.txt", "<通用>|包过|包过|<\n"); // UTF-8, as an editor saves it
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> ruleNames;
    };
    const std::vector<Case> cases{
        {{}, {"治病"}},
        {{"--claims", path("other-claims.txt")}, {"包过"}},
        {{"--library", path("douyin_ck.txt")}, {}},
        {{"--library", path("douyin_ck.txt"), "--claims", path("douyin_claims.txt")}, {"治病"}},
    };
    for (const Case& c : cases) {
        CheckLibraryFiles named;
        for (std::size_t i = 0; i + 1 < c.args.size(); i += 2) {
            (c.args[i] == "--library" ? named.library : named.claims) = c.args[i + 1];
        }
        std::ostringstream errors;
        WordLibrary library;
        ASSERT_TRUE(LoadCheckLibrary(
            named, [this] { return files; }, errors, library));
        std::vector<std::string> names;
        for (const ClaimRule& rule : library.claims.rules) {
            names.push_back(test::utf8(rule.name));
        }
        EXPECT_EQ(names, c.ruleNames) << testing::PrintToString(c.args);
        EXPECT_EQ(errors.str(), "");
        // The exceptions come as before: the folder's with its library.
        EXPECT_EQ(library.exceptions.empty(), named.library.has_value()) << testing::PrintToString(c.args);
    }

    dir.write("douyin_claims.txt", gbk("<通用>|包过|包过|<\r\n<普通商品>|治病|治|0|{病症}|<\r\n"));
    EXPECT_EQ(run(withCategories({"散步"})), kExitClean);
    EXPECT_EQ(err, "规则文件douyin_claims.txt有误，只用了其中完好的规则\nqingtan-check: warning: " +
                       path("douyin_claims.txt") +
                       ": line 2 names the list \"{病症}\", which no line above it defines; only its whole lines are "
                       "used\n");
    WordLibrary library;
    std::ostringstream errors;
    ASSERT_TRUE(LoadCheckLibrary(
        {}, [this] { return files; }, errors, library));
    ASSERT_EQ(library.claims.rules.size(), 1u);
    EXPECT_EQ(test::utf8(library.claims.rules[0].name), "包过");
}

TEST_F(CheckAdditionsTest, JsonMarksOwnWords) {
    EXPECT_EQ(run({"--json", "--category", "刺激消费", "顶流秒杀"}), kExitViolations);
    EXPECT_EQ(out, R"({"title":"顶流秒杀","categories":{"刺激消费":[{"word":"秒杀","positions":[3]},)"
                   R"({"word":"顶流","positions":[1],"own":true}]},"variants":{"刺激消费":[]})" +
                       jsonReasons({Category::Consumption}) + "}\n");
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    EXPECT_EQ(run({"--json", "--category", "刺激消费", "顶 流秒*杀"}), kExitClean);
    EXPECT_EQ(out, R"({"title":"顶 流秒*杀","categories":{"刺激消费":[]},"variants":{"刺激消费":[)"
                   R"({"word":"秒杀","spans":[[4,6]]},{"word":"顶流","spans":[[1,3]],"own":true}]})" +
                       jsonReasons({Category::Consumption}) + "}\n");
}

TEST_F(CheckCommandTest, HelpExplainsUsage) {
    EXPECT_EQ(run({"--help"}), kExitClean);
    EXPECT_NE(out.find("--category NAME"), std::string::npos);
}

} // namespace
} // namespace qingtan
