#pragma once

#include "CharacterClasses.h"
#include "TraditionalToSimplified.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qingtan {

// A text brought to the form in which variants of a word look alike, each symbol traced back to the original.
// The text is the first `length` members of symbols, from and to: the vectors keep their size from text to text, so
// that normalising allocates nothing once they have grown.
struct NormalizedText {
    std::size_t length = 0;
    std::vector<std::uint16_t> symbols; // UTF-16 units of the normalised characters; kBreak for a long separator run
    std::vector<std::uint32_t> from;    // per symbol, the UTF-16 index where its original character begins
    std::vector<std::uint32_t> to;      // per symbol, the UTF-16 index one past where it ends
    // Per symbol, kChanged where normalising changed the text: its character was converted or folded, or separators
    // stood between it and the character before; kContinues where it is not the first character its title
    // character folded to (⑴ gives "(1)", ㎏ "kg"): a variant neither begins nor ends inside one title character.
    std::vector<std::uint8_t> changed;
    static constexpr std::uint8_t kChanged = 1;
    static constexpr std::uint8_t kContinues = 2;

    std::u32string codePoints; // working memory

    std::vector<std::uint32_t> unitOf; // per code point (and one past the last), its UTF-16 index
    std::vector<ConvertedCharacter> converted;
};

// A word's own sign: punctuation or a symbol of the word, which its variants must hold in some written form (％ for
// %). `before`: how many symbols of the word's normal form stand before it.
struct WordSign {
    std::uint32_t before;
    char32_t folded;
};

// Where a variant's own signs are looked for: among the separators before its first character, between two of its
// characters, or after its last.
enum class SignPlace : std::uint8_t { Before, Between, After };

// The rules of variant forms. A text is converted from traditional to simplified characters (when a converter is
// given), compatibility forms become what they stand for (full-width forms ASCII, ① 1, ⑴ "(1)", ™ "tm"), Latin
// letters lower case, and separators (blanks, punctuation, symbols, emoji, zero-width and other invisible
// characters, never letters, digits or CJK characters) are dropped.
// More than three separators between two characters break the text there; the marks that join an emoji, a
// variation selector or the second half of a flag do not count as separators of their own. A word's own signs, its
// punctuation and symbols (not its blanks or invisible characters), are dropped from its normal form like any
// separator but must still stand in a variant of it, in their order and folded alike: among the separators between
// the same two characters, or within three separators of the variant's first or last character.
// A character that folds to letters or digits is those letters or digits, and its punctuation (the brackets of ⑴)
// separators. A symbol that spells several (™, ㎏, ㏠) is an abbreviation, a word of its own: its letters join
// neither the characters before nor those after, so that "™ Design" holds no "tmd".
class VariantNormalizer {
public:
    static constexpr std::uint16_t kBreak = 0xFFFF; // a noncharacter: no word holds it

    explicit VariantNormalizer(std::unique_ptr<const TraditionalToSimplified> traditional = nullptr);

    // False in a build without OpenCC (QINGTAN_VARIANTS off), whose normaliser finds no variants.
    static bool Available();

    bool convertsTraditional() const { return m_traditional != nullptr; }

    // Normalises `text` up to its first NUL into `out`.
    void normalize(std::u16string_view text, NormalizedText& out) const;

    // The own signs of `word`, whose normal form normalize() gave as `normalized`, in their order, into `out`.
    void signsOf(std::u16string_view word, const NormalizedText& normalized, std::vector<WordSign>& out) const;

    // Whether the separators text[begin, end), which stand at `place` of a variant, hold `signs` (folded, at least
    // one) in this order: where the first of them begins (Before), where the last ends (After), or `end` (Between);
    // nothing when they do not. Before and after, the signs nearest the variant count.
    std::optional<std::size_t> findSigns(std::u16string_view text, std::size_t begin, std::size_t end,
                                         std::span<const char32_t> signs, SignPlace place) const;

private:
    using Kind = CharacterKind;
    class SeparatorCount;
    class Writer;
    static Kind KindOf(char32_t codePoint);
    static bool IsSign(char32_t codePoint);

    // What a character folds to: where its characters are (in m_folded, or in `spare` beyond the BMP), and how many
    // of them are characters of a word.
    struct Folding {
        std::u32string_view characters;
        std::size_t wordCharacters;
    };
    struct FoldingAt {
        char32_t from;
        std::uint32_t offset;
        std::uint8_t length;
        std::uint8_t wordCharacters;
    };

    std::u32string simplified(std::u32string_view form, std::vector<ConvertedCharacter>& converted) const;
    Kind kindOf(char32_t codePoint) const;
    bool folds(char32_t codePoint) const;
    bool foldsToWord(char32_t codePoint) const;
    Folding folding(char32_t codePoint, FoldedForm& spare) const;
    // The one form in which a sign is compared: a sign folds to one character or stays as it is.
    char32_t signForm(char32_t codePoint) const;
    void writeFolded(Writer& writer, char32_t codePoint, Kind kind, std::uint32_t begin, std::uint32_t end) const;
    // A character of a word that normalising leaves as it is, whatever stands around it; never a surrogate.
    bool isPlain(char16_t unit) const { return (m_plain[unit >> 6] >> (unit & 63) & 1) != 0; }
    bool mayConvertAt(std::u16string_view text, std::size_t i) const;
    bool normalizeConverted(std::u16string_view text, NormalizedText& out) const;
    std::size_t regionBefore(std::u16string_view text, std::size_t begin, std::size_t end) const;

    std::unique_ptr<const TraditionalToSimplified> m_traditional;
    // Per BMP code point: its Kind, kFolds when folding changes it, kFoldsToWord when to characters of a word.
    std::vector<std::uint8_t> m_bmp;
    // The foldings of the BMP in code point order, and the characters they fold to.
    std::vector<FoldingAt> m_foldings;
    std::u32string m_folded;
    // Per BMP code point, a bit: whether it is plain. Most characters of a title are, and these 8 KiB stay in the
    // cache where m_bmp would not.
    std::vector<std::uint64_t> m_plain;
};

} // namespace qingtan
