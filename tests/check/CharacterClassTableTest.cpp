#include "CharacterClasses.h"
#include "IcuCharacterClasses.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The table is what Windows reads, where no ICU exists: it must answer as ICU does here, for every code point, or
// the two systems would find different variants.
TEST(CharacterClassTable, givesIcusClassForEveryCodePoint) {
    std::size_t wrong = 0;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        const CharacterClass fromTable = ClassOfCharacter(c);
        const CharacterClass fromIcu = IcuClassOf(c);
        if (fromTable != fromIcu && ++wrong <= 10) {
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c) << ": table kind "
                          << static_cast<int>(fromTable.kind) << " sign " << fromTable.sign << ", ICU kind "
                          << static_cast<int>(fromIcu.kind) << " sign " << fromIcu.sign;
        }
    }
    EXPECT_EQ(wrong, 0u)
        << "regenerate the table: cmake --build --preset default --target regenerate-character-classes";
}

// FoldCharacter asks ICU's normaliser here; Windows reads the table's foldings instead. Every code point counts:
// the mathematical and enclosed alphanumerics lie beyond the BMP.
TEST(CharacterClassTable, foldsEveryCodePointAsIcu) {
    std::size_t wrong = 0;
    std::size_t expansions = 0;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        const FoldedForm fromTable = TableFoldCharacter(c);
        const FoldedForm fromIcu = FoldCharacter(c);
        expansions += fromIcu.length > 1 ? 1 : 0;
        if (fromTable.view() != fromIcu.view() && ++wrong <= 10) {
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c) << ": table folds to "
                          << fromTable.length << " characters from U+"
                          << static_cast<std::uint32_t>(fromTable.characters[0]) << ", ICU to " << fromIcu.length
                          << " from U+" << static_cast<std::uint32_t>(fromIcu.characters[0]);
        }
    }
    EXPECT_EQ(wrong, 0u)
        << "regenerate the table: cmake --build --preset default --target regenerate-character-classes";
    EXPECT_GT(expansions, 1000u) << "ICU's compatibility forms are missing";
}

struct Folding {
    char32_t from;
    std::u32string_view to;
};

TEST(CharacterClassTable, foldsCompatibilityForms) {
    const Folding cases[] = {
        {U'①', U"1"},   {U'⑴', U"(1)"}, {U'⒈', U"1."}, {U'Ⓐ', U"a"},   {U'²', U"2"},   {U'₂', U"2"},
        {U'™', U"tm"},  {U'㎏', U"kg"}, {U'ﬁ', U"fi"}, {U'Ｔ', U"t"},  {U'１', U"1"},  {U'㊀', U"一"},
        {U'㊝', U"優"}, {U'﹙', U"("},  {U'𝐓', U"t"},  {U'🄣', U"(t)"}, {U'Ⅻ', U"xii"}, {U'\u3000', U" "},
        {U'…', U"…"},   {U'第', U"第"}, {U'A', U"a"},
    };
    for (const Folding& f : cases) {
        EXPECT_EQ(TableFoldCharacter(f.from).view(), f.to) << "U+" << std::hex << static_cast<std::uint32_t>(f.from);
        EXPECT_EQ(FoldCharacter(f.from).view(), f.to) << "U+" << std::hex << static_cast<std::uint32_t>(f.from);
    }
}

} // namespace
} // namespace qingtan
