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

TEST(CharacterClassTable, foldsEveryCodePointAsIcu) {
    std::size_t wrong = 0;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (FoldCharacter(c) != IcuFold(c) && ++wrong <= 10) {
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c)
                          << ": table folds to U+" << static_cast<std::uint32_t>(FoldCharacter(c)) << ", ICU to U+"
                          << static_cast<std::uint32_t>(IcuFold(c));
        }
    }
    EXPECT_EQ(wrong, 0u)
        << "regenerate the table: cmake --build --preset default --target regenerate-character-classes";
}

} // namespace
} // namespace qingtan
