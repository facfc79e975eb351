// The highlights' pure parts: where words stand in the box text, the ranges drawn, the tooltip and the colours.
#include "Highlights.h"

#include "ClaimRules.h"
#include "TestText.h"
#include "TitleCheck.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qingtan {
namespace {

WideText wide(std::string_view utf8) {
    return GbkCodec::utf8ToWide(utf8);
}

using Look = std::tuple<int, int, Category, HighlightLook>;

std::vector<Look> looks(const std::vector<HighlightRange>& ranges) {
    std::vector<Look> result;
    for (const HighlightRange& range : ranges) {
        result.emplace_back(range.start, range.end, range.category, range.look);
    }
    return result;
}

constexpr HighlightLook kWord = HighlightLook::Word;
constexpr HighlightLook kVariant = HighlightLook::Variant;
constexpr HighlightLook kClaim = HighlightLook::Claim;

// One range per stretch of one look: overlapping and touching words of a category are drawn as one; other
// categories, variants and claims keep ranges of their own.
TEST(Highlights, SameLookMerged_InTextOrder) {
    const std::vector<HighlightSpan> spans{
        {0, 2, Category::General, wide("最好")},
        {1, 3, Category::General, wide("好的")},
        {3, 4, Category::General, wide("第")},
        {5, 6, Category::General, wide("一")},
        {0, 2, Category::Goods, wide("最好")},
        {0, 3, Category::General, wide("最好的"), kVariant},
        {2, 4, Category::General, wide("的第"), kVariant, VariantKind::Homophone},
        {1, 5, Category::General, wide("承诺"), kClaim},
        {5, 6, Category::General, wide("承诺"), kClaim},
    };
    const HighlightLayout layout = LayOutHighlights(spans);
    auto ranges = looks(layout.ranges);
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<Look>{{0, 2, Category::Goods, kWord},
                                         {0, 4, Category::General, kWord},
                                         {0, 4, Category::General, kVariant},
                                         {1, 6, Category::General, kClaim},
                                         {5, 6, Category::General, kWord}}));
    EXPECT_EQ(layout.spansLeftOut, 0u);
    for (std::size_t index = 1; index < layout.ranges.size(); ++index) {
        EXPECT_LE(layout.ranges[index - 1].start, layout.ranges[index].start);
    }
}

// Fault mended: a title whose every character is a word made every key slow. Beyond the bound the first ones in
// the text are drawn, and the tooltip says how many are not, wherever the pointer is.
TEST(Highlights, DenseTitle_FirstRangesKept_TheRestCountedInTheTooltip) {
    std::vector<HighlightSpan> spans;
    const int words = static_cast<int>(kMostHighlightRanges) + 7;
    for (int index = words - 1; index >= 0; --index) { // not in text order
        spans.push_back({2 * index, 2 * index + 1, Category::General, wide("最")});
    }
    const HighlightLayout layout = LayOutHighlights(spans);
    ASSERT_EQ(layout.ranges.size(), kMostHighlightRanges);
    EXPECT_EQ(layout.ranges.back().start, 2 * static_cast<int>(kMostHighlightRanges - 1));
    EXPECT_EQ(layout.spansLeftOut, 7u);
    EXPECT_EQ(HighlightToolTip(spans, 1, layout.spansLeftOut),
              wide("另有 7 处未标出颜色（最多标出 500 处），全部违规词见检测报告"));
}

TEST(Highlights, ToolTip_NamesTheWordsAndTheirCategories_ThenTheVariantsByKind_ThenTheClaims) {
    const std::vector<HighlightSpan> spans{{0, 1, Category::General, wide("最")},
                                           {0, 2, Category::Goods, wide("最好")},
                                           {0, 6, Category::Goods, wide("瘦身承诺"), kClaim},
                                           {0, 2, Category::Cosmetics, wide("最好")},
                                           {0, 3, Category::General, wide("第一"), kVariant},
                                           {0, 3, Category::Goods, wide("第一"), kVariant},
                                           {2, 4, Category::General, wide("绝对"), kVariant, VariantKind::Homophone},
                                           {3, 5, Category::General, wide("最好"), kVariant, VariantKind::Pinyin}};
    EXPECT_EQ(HighlightToolTip(spans, 0),
              wide("最：通用\n最好：化妆品、普通商品\n疑似变体：第一\n疑似违规宣称：瘦身承诺（普通商品）"));
    EXPECT_EQ(HighlightToolTip(spans, 2), wide("疑似变体：第一\n疑似谐音：绝对\n疑似违规宣称：瘦身承诺（普通商品）"));
    EXPECT_EQ(HighlightToolTip(spans, 3),
              wide("疑似谐音：绝对\n疑似变体（拼音）：最好\n疑似违规宣称：瘦身承诺（普通商品）"));
    EXPECT_EQ(HighlightToolTip(spans, 6), WideText());
}

// Outside code page 936 and surrogate pairs: positions still land on the right characters.
TEST(Highlights, Spans_MapBytesBackToTheBoxText) {
    WordLibrary library;
    library[Category::General] = {test::gbk("第一")};
    const WordMatcher matcher(library);
    CheckState state;
    const std::u16string title = u"😀a€第一";
    ASSERT_TRUE(RunCheck(state, matcher, title, {}, [](const AnsiText&, ColorRef) {}));
    const auto spans = HighlightSpans(title, state, library);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].start, 4);
    EXPECT_EQ(spans[0].end, 6);
    EXPECT_EQ(spans[0].word, wide("第一"));
    EXPECT_TRUE(HighlightSpans(u"第一", CheckState{}, library).empty());
}

// Variants keep their kind and claims their rule's name, both mapped back to the box text like the words.
TEST(Highlights, Spans_CarryVariantKindsAndClaimRules) {
    WordLibrary library;
    library[Category::General] = {test::gbk("绝对")};
    ASSERT_FALSE(ParseClaimRules(test::gbk("<普通商品>|瘦身承诺|{数}|0|天|4|瘦|<\r\n"), library.claims).has_value());
    CheckState state;
    const std::u16string title = u"😀决对3天瘦";
    state.currentTitle = GbkCodec::fromWide(title); // 😀 is one "?"
    state.title = title;
    state.variants = {{Category::General, 0, 1, 5, VariantKind::Homophone}};
    state.claims = {{Category::Goods, 0, 5, 10}};
    const auto spans = HighlightSpans(title, state, library);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(std::tuple(spans[0].start, spans[0].end, spans[0].look, spans[0].kind, spans[0].word),
              std::tuple(2, 4, kVariant, VariantKind::Homophone, wide("绝对")));
    EXPECT_EQ(std::tuple(spans[1].start, spans[1].end, spans[1].look, spans[1].category, spans[1].word),
              std::tuple(4, 7, kClaim, Category::Goods, wide("瘦身承诺")));
}

TEST(Highlights, BlendOver_MixesEachChannel) {
    EXPECT_EQ(BlendOver(0xFF0000, 255, 0x00FF00), 0xFF0000u);
    EXPECT_EQ(BlendOver(0xFF0000, 0, 0x00FF00), 0x00FF00u);
    EXPECT_EQ(BlendOver(0x1E88E5, kHighlightOpacity, 0xFFFFFF), 0x9ECCF4u);
}

} // namespace
} // namespace qingtan
