#include "CharacterNumbers.h"

#include "TestText.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

using test::gbk;

// € is one byte in code page 936, 中 and 文 two each.
TEST(CharacterNumbers, CountGbkCharactersForPlacesAndSpans) {
    const CharacterNumbers numbers(gbk("€中a文"));
    EXPECT_EQ(numbers.at(0), 1u);
    EXPECT_EQ(numbers.at(1), 2u);
    EXPECT_EQ(numbers.at(3), 3u);
    EXPECT_EQ(numbers.at(4), 4u);
    EXPECT_EQ(numbers.span(0, 1), (CharacterSpan{1, 1}));
    EXPECT_EQ(numbers.span(1, 4), (CharacterSpan{2, 3}));
    EXPECT_EQ(numbers.span(3, 6), (CharacterSpan{3, 4}));
    EXPECT_EQ(numbers.span(0, 6), (CharacterSpan{1, 4}));
}

} // namespace
} // namespace qingtan
