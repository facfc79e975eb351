// The highlights' pure parts: where words stand in the box text, the ranges drawn, the tooltip and the colours.
#include "Highlights.h"

#include "TestText.h"
#include "TitleCheck.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qingtan {
namespace {

WideText wide(std::string_view utf8) {
    return GbkCodec::utf8ToWide(utf8);
}

std::vector<std::tuple<int, int, Category, bool>> looks(const std::vector<HighlightRange>& ranges) {
    std::vector<std::tuple<int, int, Category, bool>> result;
    for (const HighlightRange& range : ranges) {
        result.emplace_back(range.start, range.end, range.category, range.variant);
    }
    return result;
}

// One range per stretch of one look: overlapping and touching words of a category are drawn as one; other
// categories and variants keep ranges of their own.
TEST(Highlights, SameLookMerged_InTextOrder) {
    const std::vector<HighlightSpan> spans{
        {0, 2, Category::General, wide("最好")},       {1, 3, Category::General, wide("好的")},
        {3, 4, Category::General, wide("第")},         {5, 6, Category::General, wide("一")},
        {0, 2, Category::Goods, wide("最好")},         {0, 3, Category::General, wide("最好的"), true},
        {2, 4, Category::General, wide("的第"), true},
    };
    const HighlightLayout layout = LayOutHighlights(spans);
    auto ranges = looks(layout.ranges);
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<std::tuple<int, int, Category, bool>>{{0, 2, Category::Goods, false},
                                                                         {0, 4, Category::General, false},
                                                                         {0, 4, Category::General, true},
                                                                         {5, 6, Category::General, false}}));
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

TEST(Highlights, ToolTip_NamesTheWordsAndTheirCategories_ThenTheVariants) {
    const std::vector<HighlightSpan> spans{{0, 1, Category::General, wide("最")},
                                           {0, 2, Category::Goods, wide("最好")},
                                           {0, 2, Category::Cosmetics, wide("最好")},
                                           {0, 3, Category::General, wide("第一"), true},
                                           {0, 3, Category::Goods, wide("第一"), true}};
    EXPECT_EQ(HighlightToolTip(spans, 0), wide("最：通用\n最好：化妆品、普通商品\n疑似变体：第一"));
    EXPECT_EQ(HighlightToolTip(spans, 2), wide("疑似变体：第一"));
    EXPECT_EQ(HighlightToolTip(spans, 3), WideText());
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

TEST(Highlights, BlendOver_MixesEachChannel) {
    EXPECT_EQ(BlendOver(0xFF0000, 255, 0x00FF00), 0xFF0000u);
    EXPECT_EQ(BlendOver(0xFF0000, 0, 0x00FF00), 0x00FF00u);
    EXPECT_EQ(BlendOver(0x1E88E5, kHighlightOpacity, 0xFFFFFF), 0x9ECCF4u);
}

} // namespace
} // namespace qingtan
