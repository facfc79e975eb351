/*
 * Checks homophone detection. Each case puts one word in 通用 and 好物 in 普通商品, runs the check with
 * sound-alikes on, and compares the character spans of the homophone findings with the expected
 * ones. It then checks the same title with sound-alikes off and requires the same non-homophone
 * variants, the same exact occurrences and the same composed report. So turning sound-alikes on
 * may only add homophone findings.
 */
#include "CharacterNumbers.h"
#include "CheckReport.h"
#include "LoadedNormalizer.h"
#include "NamedCase.h"
#include "TestText.h"
#include "TitleCheck.h"
#include "WordLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

// Words written with characters of the same sound, alike on every system.
namespace qingtan {
namespace {

using test::operator<<;

using test::gbk;

struct HomophoneCase {
    const char* name;
    const char* word;      // UTF-8, stands in 通用
    const char* title;     // UTF-8
    // Read through its first byte, so it must be an empty string rather than null when there is no
    // exception.
    const char* exception; // UTF-8, or empty for none
    // Expected spans in finding order, as first and last one-based character numbers. For example,
    // "ab😀顶极" gives {4, 5}: a, b and the "?" of the emoji are characters 1 to 3.
    std::vector<CharacterSpan> homophones;
};

class Homophones : public testing::TestWithParam<HomophoneCase> {};

// The homophone findings of the word, and with sound-alikes Off exactly the findings of today: the same variants of
// other forms, the same report.
TEST_P(Homophones, SpansOfTheWordWhereItIsWrittenBySound) {
    const HomophoneCase& c = GetParam();
    // Cases such as 頂極面膜 depend on traditional characters being converted, so a missing dictionary
    // must stop the test rather than fail the cases one by one.
    ASSERT_TRUE(normalizer().convertsTraditional()) << "OpenCC's t2s.json did not load";
    WordLibrary library;
    library[Category::General] = {gbk(c.word)};
    library[Category::Goods] = {gbk("好物")};
    if (*c.exception != '\0') {
        library.exceptions = {gbk(c.exception)};
    }
    // The title goes in as written in UTF-16; RunCheck also leaves its GBK form in currentTitle,
    // which the spans below are measured on.
    const std::u16string title = GbkCodec::utf8ToWide(c.title);
    const auto ignore = [](const AnsiText&, ColorRef) {};

    CheckState on;
    ASSERT_TRUE(RunCheck(on, WordMatcher(library, &normalizer(), SoundAlikes::On), title, {}, ignore));
    std::vector<CharacterSpan> spans;
    std::vector<VariantFinding> otherForms;
    for (const VariantFinding& v : on.variants) {
        if (v.kind == VariantKind::Homophone) {
            EXPECT_EQ(v.category, Category::General);
            EXPECT_EQ(v.entry, 0u);
            // A finding's begin and end are byte offsets into the GBK currentTitle;
            // CharacterNumbers turns them into character numbers.
            spans.push_back(CharacterNumbers(on.currentTitle).span(v.begin, v.end));
        } else {
            otherForms.push_back(v);
        }
    }
    EXPECT_EQ(spans, c.homophones);
    // Homophone findings merged in must keep the variant list in the sorted order the check leaves
    // it.
    EXPECT_TRUE(std::is_sorted(on.variants.begin(), on.variants.end()));

    CheckState off;
    ASSERT_TRUE(RunCheck(off, WordMatcher(library, &normalizer(), SoundAlikes::Off), title, {}, ignore));
    // otherForms keeps the order of the run with sound-alikes on, so the other run must yield
    // these variants in the same order, not just the same set.
    EXPECT_EQ(off.variants, otherForms);
    EXPECT_EQ(off.occurrences, on.occurrences);
    // The report callback is ignored; only the composed checkReport text is compared.
    ComposeReport(on, kAllTicked, ignore);
    ComposeReport(off, kAllTicked, ignore);
    EXPECT_EQ(off.checkReport, on.checkReport);
}

// 😀 has no place in code page 936: one "?" and one character position.
INSTANTIATE_TEST_SUITE_P(
    HomophoneTable, Homophones,
    testing::Values(HomophoneCase{"TwoCharacters", "顶级", "顶极面膜 敷完脸嫩到发光", "", {{1, 2}}},
                    HomophoneCase{"FirstCharacterReplaced", "绝对", "一个动作 决对有用", "", {{6, 7}}},
                    HomophoneCase{"ThreeCharacters", "降血压", "降血鸭的小偏方", "", {{1, 3}}},
                    HomophoneCase{"FourCharactersTwoOwn", "一夜暴富", "一夜爆付是什么感觉", "", {{1, 4}}},
                    HomophoneCase{"FourCharactersThreeOwn", "无副作用", "孕妇能用 无负作用", "", {{6, 9}}},
                    HomophoneCase{"FewerThanHalfOwn", "一夜暴富", "医夜爆付", "", {}},
                    HomophoneCase{"NoOwnCharacter", "绝对", "爵队", "", {}},
                    HomophoneCase{"AnOrdinaryWordIsNoHomophone", "公事", "公式推导", "", {}},
                    HomophoneCase{"RunInsideALongerWordIsOrdinary", "顶峰", "顶风出发", "", {}},
        HomophoneCase{"OrdinaryWordInsideALongerRun", "高效", "这个学校是高校", "", {}},
                    HomophoneCase{"ReplacedCharacterInAWordAroundTheRun", "国歌", "全国各地的特色早餐", "", {}},
                    HomophoneCase{"ReplacedCharacterInTheNextWord", "生肌", "男生基础护肤", "", {}},
                    HomophoneCase{"OwnCharacterInTheNextWordLeavesIt", "顶级", "顶极面膜", "", {{1, 2}}},
                    HomophoneCase{"AllOwnIsTheWordItself", "顶级", "顶级面膜", "", {}},
                    HomophoneCase{"SeveralPlaces", "顶级", "顶极 好物 顶集", "", {{1, 2}, {7, 8}}},
                    HomophoneCase{"TraditionalOwnCharacterCounts", "顶级", "頂極面膜", "", {{1, 2}}},
                    HomophoneCase{"TraditionalOfTheWordIsAnotherForm", "绝对", "絕對有用", "", {}},
                    HomophoneCase{"SeparatorsEndARun", "顶级", "顶 极面膜", "", {}},
                    HomophoneCase{"RunEndsAtLatin", "一夜暴富", "一夜爆a富", "", {}},
                    HomophoneCase{"GbkSpanAfterLatinAndEmoji", "顶级", "ab😀顶极", "", {{4, 5}}},
                    HomophoneCase{"GbkSpanAfterFullWidth", "顶级", "ＴＯＰ顶极", "", {{4, 5}}},
                    HomophoneCase{"OverlapWithTheExactWordIsNoSecondFinding", "依依", "依依衣", "", {}},
                    HomophoneCase{"NextToTheExactWordItCounts", "依依", "依依 依衣", "", {{4, 5}}},
                    HomophoneCase{"ExceptionCoversIt", "顶级", "顶极棒", "顶极棒", {}},
                    HomophoneCase{"ExceptionElsewhereLeavesIt", "顶级", "顶极棒 顶极", "顶极棒", {{5, 6}}}),
    test::CaseName());

} // namespace
} // namespace qingtan
