/*
 * FindDuplicateWords is checked here. Within one category, each word listed more than once is
 * reported once with its count, in the order it first appears. Equal words in different categories
 * do not count as copies.
 */
#include "DuplicateWords.h"

#include "TestText.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

using test::gbk;

TEST(DuplicateWords, EachWordListedTwiceInACategoryOnceWithItsCopies) {
    WordLibrary library;
    library[Category::General] = {gbk("最"), gbk("第一"), gbk("最"), "TOP1", gbk("第一"), gbk("最")};
    library[Category::Cosmetics] = {gbk("特效"), gbk("特效")};
    library[Category::Goods] = {gbk("最"), gbk("神器"), "top1"}; // in another category, or in another case: no copy
    EXPECT_EQ(FindDuplicateWords(library), (std::vector<DuplicateWord>{{Category::General, gbk("最"), 3},
                                                                       {Category::General, gbk("第一"), 2},
                                                                       {Category::Cosmetics, gbk("特效"), 2}}));
}

TEST(DuplicateWords, NoneInALibraryOfDistinctWords) {
    WordLibrary library;
    // Comparison is by exact bytes, so a prefix, a longer word or a leading blank each make a
    // distinct word.
    library[Category::General] = {gbk("最"), gbk("最好"), gbk(" 最")}; // blanks make another word
    EXPECT_TRUE(FindDuplicateWords(library).empty());
}

} // namespace
} // namespace qingtan
