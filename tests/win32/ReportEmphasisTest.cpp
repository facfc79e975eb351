#include "ReportEmphasis.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

const std::vector<std::u16string> kHeadings{u"通用用语检测结果：（发现违规词）", u"化妆品用语检测结果：（发现违规词）"};

TEST(ReportEmphasis, aFindingsHeadingAndItsWordLineStandOutAndNothingElse) {
    const std::u16string box = u"疑似欺骗用语检测结果：\r未发现违规词\r\r\r"
                               u"通用用语检测结果：（发现违规词）\r最 | 第一\r\r\r"
                               u"化妆品用语检测结果：（发现违规词）\r美白";
    const std::vector<TextStretch> stretches = FindingStretches(box, kHeadings);
    ASSERT_EQ(stretches.size(), 2u);
    const auto text = [&box](const TextStretch& stretch) {
        return box.substr(static_cast<std::size_t>(stretch.start),
                          static_cast<std::size_t>(stretch.end - stretch.start));
    };
    EXPECT_EQ(text(stretches[0]), u"通用用语检测结果：（发现违规词）\r最 | 第一");
    EXPECT_EQ(text(stretches[1]), u"化妆品用语检测结果：（发现违规词）\r美白"); // the report's last line
}

TEST(ReportEmphasis, aReportWithoutFindingsHasNothingToEmphasise) {
    EXPECT_TRUE(FindingStretches(u"通用用语检测结果：\r未发现违规词\r\r\r", kHeadings).empty());
    EXPECT_TRUE(FindingStretches(u"", kHeadings).empty());
}

} // namespace
} // namespace qingtan
