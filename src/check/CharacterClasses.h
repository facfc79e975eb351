#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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

// The characters one character folds to. U+FDFA's compatibility form is the longest, at 18.
struct FoldedForm {
    static constexpr std::size_t kLongest = 18;
    std::array<char32_t, kLongest> characters{};
    std::size_t length = 0;

    std::u32string_view view() const { return {characters.data(), length}; }
    void append(char32_t c) { characters[length++] = c; }
};

// A character's compatibility form (NFKC: ① is 1, ⑴ is "(1)", ™ is "TM", full-width forms are ASCII), with Latin
// letters in lower case. A form of several characters without a letter or digit (… is "...") says nothing a
// creator would hide a word in, and the character stays itself. On Linux ICU folds; elsewhere the table made from
// it does.
FoldedForm FoldCharacter(char32_t codePoint);

// The table: ranges of code points of one class, each `first << 4 | kind << 1 | sign`, in order from U+0000; and
// each character that folding changes, `{from, to}` with `to` ending in U+0000, in order.
struct FoldedCharacter {
    char32_t from;
    const char32_t* to;
};
std::span<const std::uint32_t> CharacterClassRanges();
std::span<const FoldedCharacter> FoldedCharacters();

// The folding as the table holds it, which is FoldCharacter where ICU is missing.
FoldedForm TableFoldCharacter(char32_t codePoint);

} // namespace qingtan
