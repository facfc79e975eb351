#include "VariantNormalizer.h"

#include "CharacterClasses.h"

#include <algorithm>
#include <array>

namespace qingtan {
namespace {

constexpr std::uint8_t kKindMask = 0x3F;
constexpr std::uint8_t kFolds = 0x80;
constexpr std::uint8_t kFoldsToWord = 0x40; // folds to characters of a word: read as them even when a separator
constexpr std::size_t kMostSeparators = 3;

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

VariantNormalizer::Kind VariantNormalizer::KindOf(char32_t codePoint) {
    return ClassOfCharacter(codePoint).kind;
}

bool VariantNormalizer::IsSign(char32_t codePoint) {
    return ClassOfCharacter(codePoint).sign;
}

bool VariantNormalizer::Available() {
    return true;
}

VariantNormalizer::VariantNormalizer(std::unique_ptr<const TraditionalToSimplified> traditional)
    : m_traditional(std::move(traditional)), m_bmp(0x10000), m_plain(0x10000 / 64) {
    std::vector<ConvertedCharacter> converted;
    for (char32_t c = 0; c < 0x10000; ++c) {
        const FoldedForm folded = FoldCharacter(c);
        const bool changes = folded.view() != std::u32string_view(&c, 1);
        if (changes) {
            std::size_t wordCharacters = 0;
            for (const char32_t f : folded.view()) {
                wordCharacters += KindOf(f) == Kind::Word ? 1 : 0;
            }
            m_foldings.push_back({c, static_cast<std::uint32_t>(m_folded.size()),
                                  static_cast<std::uint8_t>(folded.length), static_cast<std::uint8_t>(wordCharacters)});
            m_folded += simplified(folded.view(), converted);
        }
        m_bmp[c] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(KindOf(c)) | (changes ? kFolds : 0) |
                                             (changes && m_foldings.back().wordCharacters != 0 ? kFoldsToWord : 0));
        const bool converts = m_traditional != nullptr && m_traditional->touches(c);
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (m_bmp[c] == static_cast<std::uint8_t>(Kind::Word) && !converts && !surrogate) {
            m_plain[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
}

// A compatibility form in simplified characters (㊝ stands for 優, which is 优), when converting keeps its length.
std::u32string VariantNormalizer::simplified(std::u32string_view form,
                                             std::vector<ConvertedCharacter>& converted) const {
    std::u32string out(form);
    if (m_traditional != nullptr && m_traditional->convert(form, converted) && converted.size() == form.size()) {
        for (std::size_t i = 0; i < form.size(); ++i) {
            out[i] = converted[i].codePoint;
        }
    }
    return out;
}

VariantNormalizer::Kind VariantNormalizer::kindOf(char32_t codePoint) const {
    return codePoint < 0x10000 ? static_cast<Kind>(m_bmp[codePoint] & kKindMask) : KindOf(codePoint);
}

bool VariantNormalizer::folds(char32_t codePoint) const {
    if (codePoint < 0x10000) {
        return (m_bmp[codePoint] & kFolds) != 0;
    }
    const FoldedForm folded = FoldCharacter(codePoint);
    return folded.view() != std::u32string_view(&codePoint, 1);
}

bool VariantNormalizer::foldsToWord(char32_t codePoint) const {
    if (codePoint < 0x10000) {
        return (m_bmp[codePoint] & kFoldsToWord) != 0;
    }
    FoldedForm spare;
    return folds(codePoint) && folding(codePoint, spare).wordCharacters != 0;
}

VariantNormalizer::Folding VariantNormalizer::folding(char32_t codePoint, FoldedForm& spare) const {
    if (codePoint < 0x10000) {
        const auto at = std::lower_bound(m_foldings.begin(), m_foldings.end(), codePoint,
                                         [](const FoldingAt& f, char32_t c) { return f.from < c; });
        if (at == m_foldings.end() || at->from != codePoint) {
            return {std::u32string_view(), 0};
        }
        return {std::u32string_view(m_folded).substr(at->offset, at->length), at->wordCharacters};
    }
    spare = FoldCharacter(codePoint);
    std::size_t wordCharacters = 0;
    for (const char32_t f : spare.view()) {
        wordCharacters += kindOf(f) == Kind::Word ? 1 : 0;
    }
    return {spare.view(), wordCharacters};
}

char32_t VariantNormalizer::signForm(char32_t codePoint) const {
    if (!folds(codePoint)) {
        return codePoint;
    }
    FoldedForm spare;
    const Folding f = folding(codePoint, spare);
    return f.characters.size() == 1 ? f.characters[0] : codePoint;
}

namespace {

template <typename T>
T* atLeast(std::vector<T>& v, std::size_t size) {
    if (v.size() < size) {
        v.resize(size);
    }
    return v.data();
}

struct CodePoint {
    char32_t value;
    std::size_t units;
};

// The code point that begins at text[i]; a lone surrogate is U+FFFD, "?" in code page 936.
CodePoint codePointAt(std::u16string_view text, std::size_t i) {
    const char32_t c = text[i];
    if (c < 0xD800 || c > 0xDFFF) {
        return {c, 1};
    }
    if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        return {0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u), 2};
    }
    return {kReplacement, 1};
}

} // namespace

// Counts the separators of a run as they are read: the marks that join an emoji, a variation selector or the second
// half of a flag join the one before and do not count.
class VariantNormalizer::SeparatorCount {
public:
    // Whether this separator, the next of the run, counts.
    bool counts(Kind kind) {
        const bool joins = kind == Kind::JoiningSeparator || kind == Kind::ZeroWidthJoiner ||
                           m_previous == Kind::ZeroWidthJoiner || (kind == Kind::RegionalIndicator && m_flagHalf);
        m_flagHalf = kind == Kind::RegionalIndicator && !m_flagHalf;
        m_previous = kind;
        return !joins;
    }

private:
    Kind m_previous = Kind::Word;
    bool m_flagHalf = false; // a regional indicator that waits for its partner
};

// Writes the normal form character by character: each character of a word as it becomes, traced back to the UTF-16
// units it came from, and a break where more separators than allowed stand between two of them.
class VariantNormalizer::Writer {
public:
    // `characters`: at most how many the text has. A character gives at most two units, and a break may come before
    // it; a compatibility form may give more, and the room grows then.
    Writer(NormalizedText& out, std::size_t characters)
        : m_out(out), m_symbols(atLeast(out.symbols, 3 * characters)), m_from(atLeast(out.from, 3 * characters)),
          m_to(atLeast(out.to, 3 * characters)), m_changed(atLeast(out.changed, 3 * characters)),
          m_capacity(out.symbols.size()) {}

    // A character of a word, already folded, from units [begin, end); changedHere when converting or folding changed
    // it; continues when it is not the first character its title character folded to.
    void word(char32_t folded, std::uint32_t begin, std::uint32_t end, bool changedHere, bool continues = false) {
        reserve(m_length + 3);
        if (m_wordSeen && (m_separators > kMostSeparators || m_breakNext)) {
            append(kBreak, begin, begin, NormalizedText::kChanged);
        }
        const auto changed = static_cast<std::uint8_t>(((changedHere || m_separated) ? NormalizedText::kChanged : 0) |
                                                       (continues ? NormalizedText::kContinues : 0));
        if (folded < 0x10000) {
            append(static_cast<std::uint16_t>(folded), begin, end, changed);
        } else {
            append(static_cast<std::uint16_t>(0xD7C0 + (folded >> 10)), begin, end, changed);
            append(static_cast<std::uint16_t>(0xDC00 | (folded & 0x3FF)), begin, end, changed);
        }
        m_wordSeen = true;
        m_separators = 0;
        m_separated = false;
        m_breakNext = false;
        m_count = SeparatorCount();
    }

    // The characters of a word that come next, or came last, stand apart from those around them.
    void standApart() { m_breakNext = true; }

    // A separator: it counts unless it joins the one before.
    void separator(Kind kind) {
        m_separated = true;
        if (m_count.counts(kind)) {
            ++m_separators;
        }
    }

    // Plain units after a character of a word: each one character, as it is, with nothing between.
    void plainRun(std::u16string_view text, std::size_t begin, std::size_t end) {
        reserve(m_length + (end - begin));
        for (std::size_t i = begin; i < end; ++i) {
            append(text[i], static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1), 0);
        }
    }

    void finish() { m_out.length = m_length; }

private:
    // Room for `length` symbols. A title character gives one or two, and a break before; a compatibility form more.
    void reserve(std::size_t length) {
        if (length <= m_capacity) {
            return;
        }
        m_capacity = std::max(length, 2 * m_capacity);
        m_symbols = atLeast(m_out.symbols, m_capacity);
        m_from = atLeast(m_out.from, m_capacity);
        m_to = atLeast(m_out.to, m_capacity);
        m_changed = atLeast(m_out.changed, m_capacity);
    }

    // Room must be reserved.
    void append(std::uint16_t symbol, std::uint32_t begin, std::uint32_t end, std::uint8_t changed) {
        m_symbols[m_length] = symbol;
        m_from[m_length] = begin;
        m_to[m_length] = end;
        m_changed[m_length] = changed;
        ++m_length;
    }

    NormalizedText& m_out;
    std::uint16_t* m_symbols;
    std::uint32_t* m_from;
    std::uint32_t* m_to;
    std::uint8_t* m_changed;
    std::size_t m_capacity;
    std::size_t m_length = 0;
    bool m_wordSeen = false;
    std::size_t m_separators = 0; // since the last character of a word
    bool m_separated = false;     // by anything, joining marks too
    bool m_breakNext = false;     // the next character of a word stands apart from the last
    SeparatorCount m_count;
};

// Whether the converter may change the text where the character at text[i] stands.
bool VariantNormalizer::mayConvertAt(std::u16string_view text, std::size_t i) const {
    const CodePoint c = codePointAt(text, i);
    const std::size_t next = i + c.units;
    return m_traditional->mayChangeAt(c.value, next < text.size() ? codePointAt(text, next).value : 0);
}

void VariantNormalizer::normalize(std::u16string_view text, NormalizedText& out) const {
    text = text.substr(0, text.find(u'\0'));
    // Read unit by unit: plain characters, the most, are decided from the bitmap alone. The converter is asked only
    // at the first character it may change; most titles have none.
    bool askConverter = m_traditional != nullptr;
    Writer writer(out, text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto begin = static_cast<std::uint32_t>(i);
        if (isPlain(text[i])) {
            writer.word(text[i], begin, begin + 1, false);
            std::size_t end = i + 1;
            while (end < text.size() && isPlain(text[end])) {
                ++end;
            }
            writer.plainRun(text, i + 1, end);
            i = end;
            continue;
        }
        const CodePoint c = codePointAt(text, i);
        if (askConverter && mayConvertAt(text, i)) {
            if (normalizeConverted(text, out)) {
                return; // all of it written anew, without this writer
            }
            askConverter = false; // the converter leaves this text as it is
        }
        i += c.units;
        const Kind kind = kindOf(c.value);
        // A separator folds to another (，to ,) that counts alike: only one that folds to letters is read anew.
        if (kind == Kind::Word ? folds(c.value) : foldsToWord(c.value)) {
            writeFolded(writer, c.value, kind, begin, static_cast<std::uint32_t>(i));
        } else if (kind == Kind::Word) {
            writer.word(c.value, begin, static_cast<std::uint32_t>(i), false);
        } else {
            writer.separator(kind);
        }
    }
    writer.finish();
}

// A character that folding changes, from units [begin, end): a separator stays one, unless it folds to letters or
// digits, which are written as they come, with the punctuation among them as separators.
void VariantNormalizer::writeFolded(Writer& writer, char32_t codePoint, Kind kind, std::uint32_t begin,
                                    std::uint32_t end) const {
    FoldedForm spare;
    const Folding folded = folding(codePoint, spare);
    if (kind != Kind::Word && folded.wordCharacters == 0) {
        writer.separator(kind);
        return;
    }
    const bool apart = kind != Kind::Word && folded.wordCharacters > 1;
    if (apart) {
        writer.standApart();
    }
    bool first = true;
    for (const char32_t c : folded.characters) {
        const Kind part = kindOf(c);
        if (part == Kind::Word) {
            writer.word(c, begin, end, true, !first);
            first = false;
        } else {
            writer.separator(part);
        }
    }
    if (apart) {
        writer.standApart();
    }
}

// Normalises the text as the converter gives it and returns true; returns false, writing nothing, when the
// converter leaves the text as it is.
bool VariantNormalizer::normalizeConverted(std::u16string_view text, NormalizedText& out) const {
    if (out.codePoints.size() < text.size()) {
        out.codePoints.resize(text.size());
    }
    char32_t* const codePoints = out.codePoints.data();
    std::uint32_t* const unitOf = atLeast(out.unitOf, text.size() + 1);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const CodePoint c = codePointAt(text, i);
        codePoints[count] = c.value;
        unitOf[count] = static_cast<std::uint32_t>(i);
        i += c.units;
    }
    unitOf[count] = static_cast<std::uint32_t>(text.size());
    if (!m_traditional->convert(std::u32string_view(codePoints, count), out.converted)) {
        return false;
    }

    Writer writer(out, out.converted.size());
    for (const ConvertedCharacter& character : out.converted) {
        const char32_t c = character.codePoint;
        const Kind kind = kindOf(c);
        if (kind == Kind::Word ? folds(c) : foldsToWord(c)) {
            writeFolded(writer, c, kind, unitOf[character.first], unitOf[character.last]);
        } else if (kind == Kind::Word) {
            const bool convertedHere = character.last - character.first != 1 || c != codePoints[character.first];
            writer.word(c, unitOf[character.first], unitOf[character.last], convertedHere);
        } else {
            writer.separator(kind);
        }
    }
    writer.finish();
    return true;
}

// The converter leaves punctuation and symbols as they are and makes none, so a word's signs are read in the word
// as written, and a title's in the title.
void VariantNormalizer::signsOf(std::u16string_view word, const NormalizedText& normalized,
                                std::vector<WordSign>& out) const {
    out.clear();
    word = word.substr(0, word.find(u'\0'));
    std::uint32_t before = 0;
    for (std::size_t i = 0; i < word.size();) {
        while (before < normalized.length && normalized.from[before] < i) {
            ++before;
        }
        const CodePoint c = codePointAt(word, i);
        if (IsSign(c.value) && !foldsToWord(c.value)) {
            out.push_back({before, signForm(c.value)});
        }
        i += c.units;
    }
}

// Where the separators text[begin, end) before a variant's first character come within three of it: just after the
// fourth-last separator that counts, or at `begin` when there are no more than three.
std::size_t VariantNormalizer::regionBefore(std::u16string_view text, std::size_t begin, std::size_t end) const {
    std::array<std::size_t, kMostSeparators + 1> afterCounting{}; // the last four, round
    std::size_t counting = 0;
    SeparatorCount count;
    for (std::size_t i = begin; i < end;) {
        const CodePoint c = codePointAt(text, i);
        i += c.units;
        if (count.counts(kindOf(c.value))) {
            afterCounting[counting++ % afterCounting.size()] = i;
        }
    }
    return counting > kMostSeparators ? afterCounting[counting % afterCounting.size()] : begin;
}

std::optional<std::size_t> VariantNormalizer::findSigns(std::u16string_view text, std::size_t begin, std::size_t end,
                                                        std::span<const char32_t> signs, SignPlace place) const {
    if (place == SignPlace::Before) {
        // The latest place of the signs, matched from the last back, is the one nearest the variant.
        const std::size_t floor = regionBefore(text, begin, end);
        std::size_t k = signs.size();
        for (std::size_t i = end; i > floor;) {
            std::size_t units = 1;
            if (i - floor >= 2 && text[i - 1] >= 0xDC00 && text[i - 1] <= 0xDFFF && text[i - 2] >= 0xD800 &&
                text[i - 2] <= 0xDBFF) {
                units = 2;
            }
            i -= units;
            if (signForm(codePointAt(text, i).value) == signs[k - 1] && --k == 0) {
                return i;
            }
        }
        return std::nullopt;
    }
    // Between two characters the whole run counts, which holds no more than three separators; after the last, the
    // signs must end within three of it.
    std::size_t k = 0;
    std::size_t counted = 0;
    SeparatorCount count;
    for (std::size_t i = begin; i < end;) {
        const CodePoint c = codePointAt(text, i);
        i += c.units;
        counted += count.counts(kindOf(c.value)) ? 1 : 0;
        if (place == SignPlace::After && counted > kMostSeparators) {
            return std::nullopt;
        }
        if (signForm(c.value) == signs[k] && ++k == signs.size()) {
            return place == SignPlace::After ? i : end;
        }
    }
    return std::nullopt;
}

} // namespace qingtan
