/*
 * Derives each code point's CharacterClass from ICU properties. kindOf first decides between word
 * and separator by general category and the default-ignorable property. It then splits separators
 * by grapheme cluster break value into joiners, joining separators, regional indicators and plain
 * separators. IcuClassOf pairs that kind with a flag for punctuation and symbol categories.
 */
#include "IcuCharacterClasses.h"

#include <unicode/uchar.h>

namespace qingtan {
namespace {

// Categories not listed fall to false and so count as word characters unless default-ignorable.
// These include letters, numbers, nonspacing and spacing marks, private use and unassigned code
// points.
bool isSeparatorCategory(std::int8_t category) {
    switch (category) {
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_CONNECTOR_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
    case U_ENCLOSING_MARK: // the keycap of 1️⃣
        return true;
    default:
        return false;
    }
}

CharacterKind kindOf(UChar32 c) {
    if (!isSeparatorCategory(u_charType(c)) && !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
        return CharacterKind::Word;
    }
    switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_ZWJ:
        return CharacterKind::ZeroWidthJoiner;
    case U_GCB_EXTEND:
    case U_GCB_SPACING_MARK:
        return CharacterKind::JoiningSeparator;
    case U_GCB_REGIONAL_INDICATOR:
        return CharacterKind::RegionalIndicator;
    default:
        return CharacterKind::Separator;
    }
}

} // namespace

CharacterClass IcuClassOf(char32_t codePoint) {
    const auto c = static_cast<UChar32>(codePoint);
    // The flag covers only P and S categories. For example, '!' and '-' set it, while a space, a
    // control character or a Han letter do not, even though a space is a separator.
    return {kindOf(c), (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_S_MASK)) != 0};
}

} // namespace qingtan
