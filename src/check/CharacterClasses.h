#pragma once

#include <cstdint>
#include <span>

namespace qingtan {

// What the variant rules make of one character.
enum class CharacterKind : std::uint8_t { Word, Separator, JoiningSeparator, ZeroWidthJoiner, RegionalIndicator };

// The class of a character for the variant rules: its kind, and whether it is punctuation or a symbol (a sign a word
// may hold). The same on every system: read from a table made from one Unicode database.
struct CharacterClass {
    CharacterKind kind;
    bool sign;

    bool operator==(const CharacterClass&) const = default;
};

CharacterClass ClassOfCharacter(char32_t codePoint);

// Full-width forms of ASCII become ASCII, and Latin letters are folded to lower case; anything else stays.
char32_t FoldCharacter(char32_t codePoint);

// The table: ranges of code points of one class, each `first << 4 | kind << 1 | sign`, in order from U+0000; and
// each character that folding changes, `{from, to}`, in order.
struct FoldedCharacter {
    char32_t from;
    char32_t to;
};
std::span<const std::uint32_t> CharacterClassRanges();
std::span<const FoldedCharacter> FoldedCharacters();

} // namespace qingtan
