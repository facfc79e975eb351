/*
 * Finds a character's class and its folding by binary search in sorted tables.
 */
#include "CharacterClasses.h"

#include <algorithm>

namespace qingtan {

CharacterClass ClassOfCharacter(char32_t codePoint) {
    const std::span<const std::uint32_t> ranges = CharacterClassRanges();
    // The last range that begins at or before the code point; the first begins at U+0000.
    const auto range = std::upper_bound(ranges.begin(), ranges.end(), std::uint32_t{codePoint} << 4 | 0xF) - 1;
    // Bits 1 to 3 hold the kind and bit 0 the sign flag.
    return {static_cast<CharacterKind>(*range >> 1 & 0x7), (*range & 1) != 0};
}

FoldedForm TableFoldCharacter(char32_t codePoint) {
    const std::span<const FoldedCharacter> folds = FoldedCharacters();
    const auto fold = std::lower_bound(folds.begin(), folds.end(), codePoint,
                                       [](const FoldedCharacter& f, char32_t c) { return f.from < c; });
    FoldedForm out;
    // A character that is not in the table folds to itself.
    if (fold == folds.end() || fold->from != codePoint) {
        out.append(codePoint);
        return out;
    }
    for (const char32_t* c = fold->to; *c != 0; ++c) {
        out.append(*c);
    }
    return out;
}

} // namespace qingtan
