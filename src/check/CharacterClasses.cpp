#include "CharacterClasses.h"

#include <algorithm>

namespace qingtan {

CharacterClass ClassOfCharacter(char32_t codePoint) {
    const std::span<const std::uint32_t> ranges = CharacterClassRanges();
    // The last range that begins at or before the code point; the first begins at U+0000.
    const auto range = std::upper_bound(ranges.begin(), ranges.end(), std::uint32_t{codePoint} << 4 | 0xF) - 1;
    return {static_cast<CharacterKind>(*range >> 1 & 0x7), (*range & 1) != 0};
}

char32_t FoldCharacter(char32_t codePoint) {
    const std::span<const FoldedCharacter> folds = FoldedCharacters();
    const auto fold = std::lower_bound(folds.begin(), folds.end(), codePoint,
                                       [](const FoldedCharacter& f, char32_t c) { return f.from < c; });
    return fold != folds.end() && fold->from == codePoint ? fold->to : codePoint;
}

} // namespace qingtan
