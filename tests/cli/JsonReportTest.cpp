#include "JsonReport.h"

#include "ClaimRules.h"
#include "FindingDetails.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qingtan {
namespace {

using test::gbk;

CategoryTicks only(std::initializer_list<Category> categories) {
    CategoryTicks ticked{};
    for (const Category category : categories) {
        ticked[IndexOf(category)] = true;
    }
    return ticked;
}

std::string reasonOf(Category category) {
    return "\"" + std::string(CategoryNameUtf8(category)) + "\":\"" + std::string(CategoryReasonUtf8(category)) + "\"";
}

// 通用 holds 第一 and 绝对; the rules a weight-loss promise in 普通商品.
class JsonReportTest : public testing::Test {
protected:
    JsonReportTest() { library[Category::General] = {gbk("第一"), gbk("绝对")}; }

    void addRules() {
        const std::optional<std::string> fault =
            ParseClaimRules(gbk("<普通商品>|瘦身承诺|{数}|0|天|4|瘦|4|{数}|0|斤|<\r\n"), library.claims);
        ASSERT_FALSE(fault.has_value()) << *fault;
    }

    static CheckState stateOf(const char* title) {
        CheckState state;
        state.currentTitle = gbk(title);
        return state;
    }

    WordLibrary library;
};

// Pinyin and homophone entries name their kind; other forms keep their entry as it was.
TEST_F(JsonReportTest, SoundAlikesNameTheirKind) {
    const WordMatcher matcher(library);
    CheckState state = stateOf("di一决对第 一");
    state.variants = {{Category::General, 0, 0, 4, VariantKind::Pinyin},
                      {Category::General, 0, 8, 13, VariantKind::Form},
                      {Category::General, 1, 4, 8, VariantKind::Homophone}};
    EXPECT_EQ(JsonReportLine("di一决对第 一", state, matcher, only({Category::General})),
              R"({"title":"di一决对第 一","categories":{"通用":[]},"variants":{"通用":[)"
              R"({"word":"第一","spans":[[6,8]]},{"word":"第一","spans":[[1,3]],"kind":"pinyin"},)"
              R"({"word":"绝对","spans":[[4,5]],"kind":"homophone"}]},"reason":{)" +
                  reasonOf(Category::General) + "}}");
}

// With rules, each ticked category has its claims, the rule with its places and their texts; a claim alone gives the
// category its reason. Without rules there is no "claims" key at all.
TEST_F(JsonReportTest, ClaimsOnlyWithRules) {
    const CheckState clean = stateOf("散步");
    {
        const WordMatcher matcher(library);
        EXPECT_EQ(JsonReportLine("散步", clean, matcher, only({Category::Goods})),
                  R"({"title":"散步","categories":{"普通商品":[]},"variants":{"普通商品":[]}})");
    }
    addRules();
    const WordMatcher matcher(library);
    EXPECT_EQ(JsonReportLine("散步", clean, matcher, only({Category::General, Category::Goods})),
              R"({"title":"散步","categories":{"通用":[],"普通商品":[]},"variants":{"通用":[],"普通商品":[]},)"
              R"("claims":{"通用":[],"普通商品":[]}})");

    CheckState state = stateOf("7天瘦10斤，3天瘦5斤");
    state.title = u"7天瘦10斤，3天瘦5斤";
    state.claims = {{Category::Goods, 0, 0, 9}, {Category::Goods, 0, 11, 19}};
    EXPECT_EQ(JsonReportLine("7天瘦10斤，3天瘦5斤", state, matcher, only({Category::Goods})),
              R"({"title":"7天瘦10斤，3天瘦5斤","categories":{"普通商品":[]},"variants":{"普通商品":[]},)"
              R"("claims":{"普通商品":[{"rule":"瘦身承诺","spans":[[1,6],[8,12]],"texts":["7天瘦10斤","3天瘦5斤"]}]},)"
              R"("reason":{)" +
                  reasonOf(Category::Goods) + "}}");
    // An unticked category's claims are not there.
    EXPECT_EQ(
        JsonReportLine("7天瘦10斤，3天瘦5斤", state, matcher, only({Category::General})),
        R"({"title":"7天瘦10斤，3天瘦5斤","categories":{"通用":[]},"variants":{"通用":[]},"claims":{"通用":[]}})");
}

} // namespace
} // namespace qingtan
