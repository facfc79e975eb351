#include "FindingDetails.h"

#include "ClaimRules.h"
#include "GbkCodec.h"
#include "LoadedNormalizer.h"
#include "TestText.h"
#include "TitleCheck.h"
#include "WordLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace qingtan {
namespace {

using test::gbk;

// 通用 holds the No. 1 family, 刺激消费 an own word after the library's.
enum GeneralEntry : std::size_t { kFirst, kWholeWebFirst, kTOP1, kTop1, ktop1, kTOPdot1, ktopdot1 };

WordLibrary testLibrary() {
    WordLibrary library;
    library[Category::Uncivil] = {gbk("SB")};
    library[Category::Consumption] = {gbk("秒杀"), gbk("顶流")};
    library.ownWordCounts[IndexOf(Category::Consumption)] = 1;
    library[Category::General] = {gbk("第一"), gbk("全网第一"), gbk("TOP1"), gbk("Top1"),
                                  gbk("top1"), gbk("TOP.1"),    gbk("top.1")};
    library[Category::Cosmetics] = {gbk("特效")};
    return library;
}

// A finding given by the title's text before it (and, for a variant, the text it covers), in UTF-8.
struct Exact {
    Category category;
    std::size_t entry;
    const char* before;
};
struct Variant {
    Category category;
    std::size_t entry;
    const char* before;
    const char* text;
    VariantKind kind = VariantKind::Form;
};

CheckState stateOf(const char* title, const std::vector<Exact>& exact, const std::vector<Variant>& variants) {
    CheckState state;
    state.currentTitle = gbk(title);
    for (const Exact& e : exact) {
        state.occurrences.push_back({e.category, e.entry, gbk(e.before).size()});
    }
    for (const Variant& v : variants) {
        const std::size_t begin = gbk(v.before).size();
        state.variants.push_back({v.category, v.entry, begin, begin + gbk(v.text).size(), v.kind});
    }
    std::sort(state.variants.begin(), state.variants.end()); // as the check leaves them
    return state;
}

std::string reasons(std::initializer_list<Category> categories) {
    std::string text = "违规原因：\r\n";
    for (const Category category : categories) {
        text += std::string(CategoryNameUtf8(category)) + "：" + std::string(CategoryReasonUtf8(category)) + "\r\n";
    }
    return text + "\r\n\r\n";
}

constexpr const char* kNoVariants = "疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n";
constexpr CategoryTicks kAllButConsumption{true, true, false, true, true, true, true};

struct LayoutCase {
    const char* name;
    const char* title;
    std::vector<Exact> exact;
    std::vector<Variant> variants;
    CategoryTicks ticked;
    std::string details;
    std::string summary;
};

class Layouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, DetailsAndSummary) {
    const LayoutCase& c = GetParam();
    const WordLibrary library = testLibrary();
    const WordMatcher matcher(library); // holds the library by reference
    const CheckState state = stateOf(c.title, c.exact, c.variants);
    EXPECT_EQ(FindingDetailsText(state, matcher, c.ticked), c.details);
    EXPECT_EQ(FindingSummaryText(state, c.ticked), c.summary);
    EXPECT_EQ(CountFindings(state, c.ticked).any(), c.summary != "检测结果：未发现违规词和疑似变体");
}

INSTANTIATE_TEST_SUITE_P(
    FindingDetails, Layouts,
    testing::Values(
        LayoutCase{"NothingFound", "散步", {}, {}, kAllTicked, kNoVariants, "检测结果：未发现违规词和疑似变体"},
        // Occurrences come in any order; each word is listed once, in word-list order, with its places in order.
        LayoutCase{"OnlyExact",
                   "第一全网第一",
                   {{Category::General, kFirst, "第一全网"},
                    {Category::General, kWholeWebFirst, "第一"},
                    {Category::General, kFirst, ""}},
                   {},
                   kAllTicked,
                   "违规词位置：（发现违规词）\r\n通用：第一（第1-2字、第5-6字）、全网第一（第3-6字）\r\n\r\n\r\n" +
                       std::string(kNoVariants) + reasons({Category::General}),
                   "检测结果：违规词 2 个，未发现疑似变体"},
        LayoutCase{"OnlyVariants",
                   "第 一",
                   {},
                   {{Category::General, kFirst, "", "第 一"}},
                   kAllTicked,
                   "疑似变体检测结果：（发现疑似变体）\r\n通用：第一（第1-3字「第 一」）\r\n\r\n\r\n" +
                       reasons({Category::General}),
                   "检测结果：未发现违规词，疑似变体 1 个"},
        // Two categories with exact words, one of them own, and a variant of a third; one-character places.
        LayoutCase{
            "BothWithOwnWord",
            "秒杀顶流特效ｓｂ",
            {{Category::Cosmetics, 0, "秒杀顶流"}, {Category::Consumption, 1, "秒杀"}, {Category::Consumption, 0, ""}},
            {{Category::Uncivil, 0, "秒杀顶流特效", "ｓｂ"}},
            kAllTicked,
            "违规词位置：（发现违规词）\r\n刺激消费：秒杀（第1-2字）、顶流（自定义）（第3-4字）\r\n"
            "化妆品：特效（第5-6字）\r\n\r\n\r\n"
            "疑似变体检测结果：（发现疑似变体）\r\n不文明用语：SB（第7-8字「ｓｂ」）\r\n\r\n\r\n" +
                reasons({Category::Uncivil, Category::Consumption, Category::Cosmetics}),
            "检测结果：违规词 3 个，疑似变体 1 个"},
        LayoutCase{"UntickedCategoryLeftOut",
                   "秒杀ｓｂ",
                   {{Category::Consumption, 0, ""}},
                   {{Category::Uncivil, 0, "秒杀", "ｓｂ"}, {Category::Consumption, 1, "", "秒杀"}},
                   kAllButConsumption,
                   "疑似变体检测结果：（发现疑似变体）\r\n不文明用语：SB（第3-4字「ｓｂ」）\r\n\r\n\r\n" +
                       reasons({Category::Uncivil}),
                   "检测结果：未发现违规词，疑似变体 1 个"},
        LayoutCase{"OneCharacterPlace",
                   "最好第一",
                   {{Category::General, kFirst, "最好"}},
                   {},
                   kAllTicked,
                   "违规词位置：（发现违规词）\r\n通用：第一（第3-4字）\r\n\r\n\r\n" + std::string(kNoVariants) +
                       reasons({Category::General}),
                   "检测结果：违规词 1 个，未发现疑似变体"}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// Several spellings of the library found at one place are one finding, listed under the first of them.
TEST(FindingDetails, SpellingsAtOnePlaceAreOneFinding) {
    const WordLibrary library = testLibrary();
    const WordMatcher matcher(library);
    const auto section = [&](const CheckState& state) {
        const std::string details = FindingDetailsText(state, matcher, kAllTicked);
        return details.substr(0, details.find("违规原因："));
    };
    const auto spellingsAt = [](const char* before, const char* text, std::vector<std::size_t> entries) {
        std::vector<Variant> variants;
        for (const std::size_t entry : entries) {
            variants.push_back({Category::General, entry, before, text});
        }
        return variants;
    };

    const CheckState fiveSpellings =
        stateOf("全网ＴＯＰ．１", {}, spellingsAt("全网", "ＴＯＰ．１", {kTOP1, kTop1, ktop1, kTOPdot1, ktopdot1}));
    EXPECT_EQ(section(fiveSpellings),
              "疑似变体检测结果：（发现疑似变体）\r\n"
              "通用：TOP1（又作Top1、top1、TOP.1、top.1）（第3-7字「ＴＯＰ．１」）\r\n\r\n\r\n");
    EXPECT_EQ(FindingSummaryText(fiveSpellings, kAllTicked), "检测结果：未发现违规词，疑似变体 1 个");

    std::vector<Variant> twoPlaces = spellingsAt("", "ＴＯＰ１", {kTOP1, kTop1});
    for (const Variant& v : spellingsAt("ＴＯＰ１和", "ｔｏｐ１", {kTOP1, ktop1})) {
        twoPlaces.push_back(v);
    }
    const CheckState atTwoPlaces = stateOf("ＴＯＰ１和ｔｏｐ１", {}, twoPlaces);
    EXPECT_EQ(section(atTwoPlaces),
              "疑似变体检测结果：（发现疑似变体）\r\n"
              "通用：TOP1（又作Top1、top1）（第1-4字「ＴＯＰ１」、第6-9字「ｔｏｐ１」）\r\n\r\n\r\n");
    EXPECT_EQ(FindingSummaryText(atTwoPlaces, kAllTicked), "检测结果：未发现违规词，疑似变体 2 个");

    // Where TOP1 stands exactly it is no variant of itself, so Top1 keeps that place as a line of its own.
    std::vector<Variant> extraPlace = spellingsAt("", "ＴＯＰ１", {kTOP1, kTop1, ktop1});
    for (const Variant& v : spellingsAt("ＴＯＰ１和", "TOP1", {kTop1, ktop1})) {
        extraPlace.push_back(v);
    }
    const CheckState withExtraPlace = stateOf("ＴＯＰ１和TOP1", {{Category::General, kTOP1, "ＴＯＰ１和"}}, extraPlace);
    EXPECT_EQ(section(withExtraPlace), "违规词位置：（发现违规词）\r\n通用：TOP1（第6-9字）\r\n\r\n\r\n"
                                       "疑似变体检测结果：（发现疑似变体）\r\n"
                                       "通用：TOP1（又作Top1、top1）（第1-4字「ＴＯＰ１」）\r\n"
                                       "通用：Top1（又作top1）（第6-9字「TOP1」）\r\n\r\n\r\n");
    EXPECT_EQ(FindingSummaryText(withExtraPlace, kAllTicked), "检测结果：违规词 1 个，疑似变体 2 个");
}

// The variant section quotes the title as it was written: a character that code page 936 lacks (an emoji, a
// surrogate pair in UTF-16; a circled letter) stands there, not the "?" of the GBK title.
TEST(FindingDetails, QuotesTheTitleAsWritten) {
    const WordLibrary library = testLibrary();
    const WordMatcher matcher(library);
    CheckState state = stateOf(
        "秒?杀Ⓐ第?一", {}, {{Category::Consumption, 0, "", "秒?杀"}, {Category::General, kFirst, "秒?杀Ⓐ", "第?一"}});
    state.currentTitle = GbkCodec::fromWide(u"秒🔥杀Ⓐ第\U0001F525一");
    state.title = u"秒🔥杀Ⓐ第\U0001F525一";
    const std::string details = FindingDetailsText(state, matcher, kAllTicked);
    EXPECT_NE(details.find("刺激消费：秒杀（第1-3字「秒🔥杀」）"), std::string::npos) << details;
    EXPECT_NE(details.find("通用：第一（第5-7字「第🔥一」）"), std::string::npos) << details;
}

// Pinyin and homophones are variants of their own kind: a line each, marked after the word, counted with the
// variants; several spellings at one place are still one finding per kind.
TEST(FindingDetails, SoundAlikesHaveALinePerKind) {
    const WordLibrary library = testLibrary();
    const WordMatcher matcher(library);
    const CheckState state = stateOf("弟一di一第 一ｔｏｐ1", {},
                                     {{Category::General, kFirst, "", "弟一", VariantKind::Homophone},
                                      {Category::General, kFirst, "弟一", "di一", VariantKind::Pinyin},
                                      {Category::General, kFirst, "弟一di一", "第 一"},
                                      {Category::General, kTOP1, "弟一di一第 一", "ｔｏｐ1", VariantKind::Pinyin},
                                      {Category::General, ktop1, "弟一di一第 一", "ｔｏｐ1", VariantKind::Pinyin}});
    EXPECT_EQ(FindingDetailsText(state, matcher, kAllTicked),
              "疑似变体检测结果：（发现疑似变体）\r\n"
              "通用：第一（第6-8字「第 一」）\r\n"
              "通用：第一（拼音）（第3-5字「di一」）\r\n"
              "通用：第一（疑似谐音）（第1-2字「弟一」）\r\n"
              "通用：TOP1（拼音）（又作top1）（第9-12字「ｔｏｐ1」）\r\n\r\n\r\n" +
                  reasons({Category::General}));
    EXPECT_EQ(FindingSummaryText(state, kAllTicked), "检测结果：未发现违规词，疑似变体 4 个");
}

// The check's own pinyin and homophone findings reach the details with their kind, the title quoted as written.
TEST(FindingDetails, SoundAlikesOfTheCheckAreMarked) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    WordLibrary library;
    library[Category::General] = {gbk("最好"), gbk("绝对")};
    const WordMatcher matcher(library, &normalizer(), SoundAlikes::On);
    CheckState state;
    ASSERT_TRUE(RunCheck(state, matcher, u"ZUI好的决对", {}, [](const AnsiText&, ColorRef) {}));
    EXPECT_EQ(FindingDetailsText(state, matcher, kAllTicked), "疑似变体检测结果：（发现疑似变体）\r\n"
                                                              "通用：最好（拼音）（第1-4字「ZUI好」）\r\n"
                                                              "通用：绝对（疑似谐音）（第6-7字「决对」）\r\n\r\n\r\n" +
                                                                  reasons({Category::General}));
    EXPECT_EQ(FindingSummaryText(state, kAllTicked), "检测结果：未发现违规词，疑似变体 2 个");
}

// A library with claim rules: 普通商品 holds a weight-loss promise, 疑似欺骗 a sure profit.
class ClaimDetails : public testing::Test {
protected:
    static WordLibrary libraryWithRules() {
        WordLibrary library = testLibrary();
        const std::optional<std::string> fault = ParseClaimRules(
            gbk("<普通商品>|瘦身承诺|{数}|0|天|4|瘦|4|{数}|0|斤|<\r\n<疑似欺骗>|稳赚承诺|稳赚|<\r\n"), library.claims);
        EXPECT_FALSE(fault.has_value()) << *fault;
        return library;
    }

    std::string details(const CheckState& state, const CategoryTicks& ticked = kAllTicked) const {
        return FindingDetailsText(state, matcher, ticked);
    }

    static CheckState withClaims(const char* title, const std::vector<ClaimFinding>& claims) {
        CheckState state = stateOf(title, {}, {});
        state.claims = claims;
        return state;
    }

    static constexpr std::size_t kSlimming = 0;
    static constexpr std::size_t kSureProfit = 1;
    const WordLibrary library = libraryWithRules();
    const WordMatcher matcher{library}; // holds the library by reference
};

TEST_F(ClaimDetails, ClaimOnlyTitleIsNeverClean) {
    const CheckState state = withClaims("7天瘦10斤", {{Category::Goods, kSlimming, 0, gbk("7天瘦10斤").size()}});
    EXPECT_EQ(details(state), std::string(kNoVariants) +
                                  "疑似违规宣称检测结果：（发现疑似违规宣称）\r\n"
                                  "普通商品：瘦身承诺（第1-6字「7天瘦10斤」）\r\n\r\n\r\n" +
                                  reasons({Category::Goods}));
    EXPECT_EQ(FindingSummaryText(state, kAllTicked), "检测结果：未发现违规词，未发现疑似变体，疑似违规宣称 1 个");
    EXPECT_TRUE(CountFindings(state, kAllTicked).any());
}

// Places of one rule share its line in order, rules follow category and rule order, the text quoted as written, and
// an unticked category's claims are left out of every part.
TEST_F(ClaimDetails, PlacesGroupPerRule) {
    CheckState state = withClaims(
        "稳赚！3天瘦5斤，稳赚",
        {{Category::Deception, kSureProfit, gbk("稳赚！3天瘦5斤，").size(), gbk("稳赚！3天瘦5斤，稳赚").size()},
         {Category::Goods, kSlimming, gbk("稳赚！").size(), gbk("稳赚！3天瘦5斤").size()},
         {Category::Deception, kSureProfit, 0, gbk("稳赚").size()}});
    state.title = u"稳赚！3天瘦5斤，稳赚";
    EXPECT_EQ(details(state), std::string(kNoVariants) +
                                  "疑似违规宣称检测结果：（发现疑似违规宣称）\r\n"
                                  "疑似欺骗：稳赚承诺（第1-2字「稳赚」、第10-11字「稳赚」）\r\n"
                                  "普通商品：瘦身承诺（第4-8字「3天瘦5斤」）\r\n\r\n\r\n" +
                                  reasons({Category::Deception, Category::Goods}));
    EXPECT_EQ(FindingSummaryText(state, kAllTicked), "检测结果：未发现违规词，未发现疑似变体，疑似违规宣称 3 个");

    CategoryTicks onlyGoods{};
    onlyGoods[IndexOf(Category::Goods)] = true;
    EXPECT_EQ(details(state, onlyGoods), std::string(kNoVariants) +
                                             "疑似违规宣称检测结果：（发现疑似违规宣称）\r\n"
                                             "普通商品：瘦身承诺（第4-8字「3天瘦5斤」）\r\n\r\n\r\n" +
                                             reasons({Category::Goods}));
    EXPECT_EQ(FindingSummaryText(state, onlyGoods), "检测结果：未发现违规词，未发现疑似变体，疑似违规宣称 1 个");
}

// With rules, a title they do not hold in says so; without rules the section is not there at all (the other tests).
TEST_F(ClaimDetails, NoClaimFoundIsSaid) {
    EXPECT_EQ(details(withClaims("散步", {})),
              std::string(kNoVariants) + "疑似违规宣称检测结果：\r\n未发现疑似违规宣称\r\n\r\n\r\n");
    EXPECT_EQ(FindingSummaryText(withClaims("散步", {}), kAllTicked), "检测结果：未发现违规词和疑似变体");
}

// Each line is one line of plain Chinese naming where the rule comes from.
TEST(FindingDetails, EveryCategoryHasOneReasonLine) {
    for (const Category category : kAllCategories) {
        const std::string_view reason = CategoryReasonUtf8(category);
        EXPECT_FALSE(reason.empty()) << CategoryNameUtf8(category);
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string_view::npos) << reason;
        EXPECT_EQ(reason.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos)
            << reason;
    }
}

} // namespace
} // namespace qingtan
