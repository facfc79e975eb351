/*
 * Checks FindingStretches, which picks out of a report box's text the stretches to emphasise. Each
 * stretch is a heading from the given list together with the lines under it, ending before the
 * blank lines that close its section or at the end of the text. The texts use bare \r line ends.
 */
#include "ReportEmphasis.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

// Only headings that announce findings are listed. A heading that ends at 检测结果： with no finding
// note never matches.
const std::vector<std::u16string> kHeadings{u"通用用语检测结果：（发现违规词）", u"化妆品用语检测结果：（发现违规词）",
                                            u"疑似变体检测结果：（发现疑似变体）"};

TEST(ReportEmphasis, aFindingsHeadingAndItsWordLineStandOutAndNothingElse) {
    // The first section's heading is not in the list, so that section is skipped. The last stretch
    // reaches the end of the text with no blank lines after it and still ends there.
    const std::u16string box = u"疑似欺骗用语检测结果：\r未发现违规词\r\r\r"
                               u"通用用语检测结果：（发现违规词）\r最 | 第一\r\r\r"
                               u"化妆品用语检测结果：（发现违规词）\r美白";
    const std::vector<TextStretch> stretches = FindingStretches(box, kHeadings);
    ASSERT_EQ(stretches.size(), 2u);
    const auto text = [&box](const TextStretch& stretch) {
        return box.substr(static_cast<std::size_t>(stretch.start),
                          static_cast<std::size_t>(stretch.end - stretch.start));
    };
    // The stretch ends before the three \r that close the section, so those line ends are not
    // emphasised.
    EXPECT_EQ(text(stretches[0]), u"通用用语检测结果：（发现违规词）\r最 | 第一");
    EXPECT_EQ(text(stretches[1]), u"化妆品用语检测结果：（发现违规词）\r美白"); // the report's last line
}

TEST(ReportEmphasis, aDetailsSectionStandsOutWithAllItsLines) {
    // Both detail lines under the variant heading are part of the stretch. The 违规原因 section after
    // the blank lines is not, because its heading is not in the list.
    const std::u16string box =
        u"通用用语检测结果：\r未发现违规词\r\r\r"
        u"疑似变体检测结果：（发现疑似变体）\r通用：第一（第1-3字「第 一」）\r化妆品：美白（第4-5字「美白」）"
        u"\r\r\r违规原因：\r通用：…\r\r\r";
    const std::vector<TextStretch> stretches = FindingStretches(box, kHeadings);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(box.substr(static_cast<std::size_t>(stretches[0].start),
                         static_cast<std::size_t>(stretches[0].end - stretches[0].start)),
              u"疑似变体检测结果：（发现疑似变体）\r通用：第一（第1-3字「第 一」）\r化妆品：美白（第4-5字「美白」）");
}

TEST(ReportEmphasis, aReportWithoutFindingsHasNothingToEmphasise) {
    // Neither a report with no findings nor an empty text yields any stretch.
    EXPECT_TRUE(FindingStretches(u"通用用语检测结果：\r未发现违规词\r\r\r", kHeadings).empty());
    EXPECT_TRUE(FindingStretches(u"", kHeadings).empty());
}

} // namespace
} // namespace qingtan
