/*
 * Checks the two conversions between a title and its edit box's text. Box to title turns each CR
 * into an LF, so length and positions stay the same. Title to box turns each CR LF pair, lone LF
 * and lone CR into one CR.
 */
#include "TitleBoxText.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

TEST(TitleBoxText, theBoxsLineEndsReadAsLineFeedsAtTheSamePositions) {
    const std::u16string boxText = u"全网\r第一\r\r最好";
    const WideText title = TitleFromBoxText(boxText);
    EXPECT_EQ(title, u"全网\n第一\n\n最好");
    // Equal lengths let an offset found in one text index the other, as the next check shows for
    // one word.
    ASSERT_EQ(title.size(), boxText.size());
    EXPECT_EQ(title.find(u"最好"), boxText.find(u"最好")); // a highlight lands where the word stands
}

TEST(TitleBoxText, everyLineEndBecomesTheBoxsOneCarriageReturn) {
    EXPECT_EQ(BoxTextFromTitle(u"a\r\nb\nc\rd\r\n"), u"a\rb\rc\rd\r");
    EXPECT_EQ(BoxTextFromTitle(u"\r\r\n\n"), u"\r\r\r");
    EXPECT_EQ(BoxTextFromTitle(u"最好"), u"最好");
}

TEST(TitleBoxText, aTitleSetAndReadBackIsTheTitleWithLineFeeds) {
    EXPECT_EQ(TitleFromBoxText(BoxTextFromTitle(u"第一\r\n第二\n第三")), u"第一\n第二\n第三");
}

} // namespace
} // namespace qingtan
