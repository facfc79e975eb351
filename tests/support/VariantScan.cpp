/*
 * Finds places in a title where a library word appears written otherwise. Its characters may be
 * folded by NFKC with Latin letters lower-cased, turned from traditional to simplified through
 * OpenCC when asked, or split by up to three counted separators. Title and word both go through
 * foldedCharacters, which gives one Item per code point and a run of Folded word characters that
 * remember their code point and the separators before them. ScanVariants slides the word's run
 * over the title's, checks that the word's own signs appear in the gaps and maps each match to GBK
 * byte offsets. It drops places that an exact occurrence of the word already covers and returns
 * the rest sorted without repeats.
 */
#include "VariantScan.h"

#include "GbkCodec.h"
#include "TextUtilities.h"
#include "WordScan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <opencc/SimpleConverter.hpp>
#include <optional>
#include <string>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

namespace qingtan::test {
namespace {

struct CodePoint {
    char32_t value;
    std::size_t unit;  // where it begins in the UTF-16 text
    std::size_t units; // 1 or 2
};

// Unpaired surrogates become U+FFFD but keep their one unit, so unit offsets stay exact. Example:
// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, two units.
std::vector<CodePoint> codePoints(std::u16string_view text) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            out.push_back({0x10000 + ((u - 0xD800u) << 10) + (text[i + 1] - 0xDC00u), i, 2});
            i += 2;
        } else {
            out.push_back({(u >= 0xD800 && u < 0xE000) ? char32_t{0xFFFD} : char32_t{u}, i, 1});
            i += 1;
        }
    }
    return out;
}

std::string utf8Of(const std::vector<CodePoint>& text) {
    std::u16string wide;
    for (const CodePoint& c : text) {
        if (c.value >= 0x10000) {
            // 0xD7C0 + (v >> 10) equals 0xD800 + ((v - 0x10000) >> 10): for 0x1F600, 0xD7C0 + 0x7D
            // = 0xD83D.
            wide += static_cast<char16_t>(0xD7C0 + (c.value >> 10));
            wide += static_cast<char16_t>(0xDC00 | (c.value & 0x3FF));
        } else {
            wide += static_cast<char16_t>(c.value);
        }
    }
    return GbkCodec::wideToUtf8(wide);
}

// OpenCC's conversion, one converted character per character of the text (as Debian's dictionaries give).
std::vector<char32_t> traditionalToSimplified(const std::vector<CodePoint>& text) {
    static const opencc::SimpleConverter converter("t2s.json");
    const std::vector<CodePoint> converted = codePoints(GbkCodec::utf8ToWide(converter.Convert(utf8Of(text))));
    // Callers pair each converted value with the code point at the same index, so a conversion
    // that merges or splits characters ends the run.
    if (converted.size() != text.size()) {
        std::fprintf(stderr, "ScanVariants: OpenCC changed the number of characters\n");
        std::abort();
    }
    std::vector<char32_t> out;
    for (const CodePoint& c : converted) {
        out.push_back(c.value);
    }
    return out;
}

// Separators are whitespace, controls, format characters, enclosing marks, all punctuation and
// symbols, and default-ignorable code points. Letters, digits and other marks are word characters.
bool isSeparator(char32_t c) {
    const auto u = static_cast<UChar32>(c);
    const std::int8_t type = u_charType(u);
    const bool separatorType = type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
                               type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_ENCLOSING_MARK ||
                               (U_GET_GC_MASK(u) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
    return separatorType || u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

char32_t lowerCaseIfLatin(char32_t c) {
    UErrorCode error = U_ZERO_ERROR;
    const bool latin = uscript_getScript(static_cast<UChar32>(c), &error) == USCRIPT_LATIN;
    return latin ? static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)) : c;
}

// The character's NFKC form, Latin letters in lower case; itself when that form is several characters without a
// letter or digit.
std::u32string folded(char32_t c) {
    UErrorCode error = U_ZERO_ERROR;
    const icu::UnicodeString normal =
        icu::Normalizer2::getNFKCInstance(error)->normalize(icu::UnicodeString(static_cast<UChar32>(c)), error);
    std::u32string out;
    bool letters = false;
    for (int32_t i = 0; i < normal.length(); i += U16_LENGTH(normal.char32At(i))) {
        const UChar32 f = normal.char32At(i);
        out += lowerCaseIfLatin(static_cast<char32_t>(f));
        letters = letters || (U_GET_GC_MASK(f) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
    }
    // The single character is kept when normalising fails or when the form is several characters
    // without a letter or digit. U+2026 therefore stays itself rather than becoming three full
    // stops, while U+338F still folds to kg.
    if (U_FAILURE(error) || out.empty() || (out.size() > 1 && !letters)) {
        return std::u32string(1, lowerCaseIfLatin(c));
    }
    return out;
}

// A compatibility form in simplified characters, when OpenCC keeps its length.
std::u32string simplifiedForm(char32_t c, const std::u32string& form) {
    if (form.size() == 1 && form.front() == c) {
        return form;
    }
    std::vector<CodePoint> points;
    for (const char32_t f : form) {
        points.push_back({f, 0, f >= 0x10000 ? 2u : 1u});
    }
    static const opencc::SimpleConverter converter("t2s.json");
    const std::vector<CodePoint> converted = codePoints(GbkCodec::utf8ToWide(converter.Convert(utf8Of(points))));
    if (converted.size() != form.size()) {
        return form;
    }
    std::u32string out;
    for (const CodePoint& p : converted) {
        out += p.value;
    }
    return out;
}

// Narrower than isSeparator: spaces, controls and format characters are not signs, so only a
// word's punctuation and symbols must be found again in the title.
bool isSign(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

// A code point of a word or title as the comparison sees it: converted and folded, and for a separator whether it
// counts.
struct Item {
    char32_t value;
    bool separator;
    // Whether the separator adds to the count. Extend, SpacingMark and ZWJ characters, a character
    // after a ZWJ, and the second of a regional-indicator pair do not.
    bool counts;
};

// A character of a word or title that is no separator, with the number of separators before it since the previous
// such character.
struct Folded {
    char32_t value;
    std::size_t origin; // index of the code point (and item) it came from
    std::size_t separatorsBefore;
    bool firstOfOrigin; // the first character its code point folded to
    bool lastOfOrigin;
    bool apart; // of a symbol that folds to several characters of a word
};

struct Characters {
    std::vector<Item> items; // one per code point
    std::vector<Folded> folded;
};

Characters foldedCharacters(std::u16string_view text, bool traditional, std::vector<CodePoint>& points) {
    // Text from the first NUL on is ignored; points is filled so the caller can map code points
    // back to UTF-16 units.
    points = codePoints(text.substr(0, text.find(u'\0')));
    std::vector<char32_t> values;
    for (const CodePoint& c : points) {
        values.push_back(c.value);
    }
    if (traditional) {
        values = traditionalToSimplified(points);
    }
    Characters out;
    std::size_t separators = 0;
    bool afterJoiner = false;
    bool halfFlag = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const char32_t c = values[i];
        // Under traditional, the folded form is converted again, since folding comes after the
        // first conversion.
        const std::u32string form = traditional ? simplifiedForm(c, folded(c)) : folded(c);
        const auto wordCharacters = static_cast<std::size_t>(
            std::count_if(form.begin(), form.end(), [](char32_t f) { return !isSeparator(f); }));
        // A separator that folds to letters or digits, such as U+338F to kg, is taken as word
        // characters, and its item is marked as no separator.
        if (!isSeparator(c) || wordCharacters > 0) {
            // Letters or digits: each character of the form, its punctuation separators.
            out.items.push_back({form.front(), false, false});
            // apart marks every character of such a symbol when it yields more than one word
            // character, as U+338F does.
            const bool apart = isSeparator(c) && wordCharacters > 1;
            const std::size_t firstFolded = out.folded.size();
            for (const char32_t f : form) {
                if (isSeparator(f)) {
                    const auto gcb = u_getIntPropertyValue(static_cast<UChar32>(f), UCHAR_GRAPHEME_CLUSTER_BREAK);
                    const bool regional = gcb == U_GCB_REGIONAL_INDICATOR;
                    separators += (gcb == U_GCB_EXTEND || gcb == U_GCB_SPACING_MARK || gcb == U_GCB_ZWJ ||
                                   afterJoiner || (regional && halfFlag))
                                      ? 0
                                      : 1;
                    halfFlag = regional && !halfFlag;
                    afterJoiner = gcb == U_GCB_ZWJ;
                    continue;
                }
                // Each word character takes the count gathered since the previous one; the count
                // and the joining state then start again.
                out.folded.push_back({f, i, separators, out.folded.size() == firstFolded, false, apart});
                separators = 0;
                afterJoiner = false;
                halfFlag = false;
            }
            // Both ends are marked so the matcher can refuse a place that starts or ends inside
            // one code point's form.
            out.folded.back().lastOfOrigin = true;
            continue;
        }
        const auto gcb = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
        const bool regional = gcb == U_GCB_REGIONAL_INDICATOR;
        // Example: 秒, two regional indicators, 杀 gives 杀 one separator before it. The first
        // indicator adds one and sets halfFlag; the second joins and clears it.
        const bool joins = gcb == U_GCB_EXTEND || gcb == U_GCB_SPACING_MARK || gcb == U_GCB_ZWJ || afterJoiner ||
                           (regional && halfFlag);
        out.items.push_back({form.front(), true, !joins});
        separators += joins ? 0 : 1;
        halfFlag = regional && !halfFlag;
        afterJoiner = gcb == U_GCB_ZWJ;
    }
    return out;
}

// A word's own sign: punctuation or a symbol, folded, after `before` of the word's characters.
struct Sign {
    std::size_t before;
    char32_t value;
};

// Whether items[begin, end) hold `signs` in this order.
bool holds(const std::vector<Item>& items, std::size_t begin, std::size_t end, const std::vector<char32_t>& signs) {
    // Greedy in-order subsequence test: other items may lie between the signs, and an empty list
    // always holds.
    std::size_t k = 0;
    for (std::size_t i = begin; i < end && k < signs.size(); ++i) {
        k += items[i].value == signs[k] ? 1 : 0;
    }
    return k == signs.size();
}

// The item where the signs begin nearest the separators' end, within three separators of it.
std::optional<std::size_t> signsBefore(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                                       const std::vector<char32_t>& signs) {
    // Walks left from end. The limit is tested after the increment, so the item that would be the
    // fourth counted separator is never examined, while joining items cost nothing.
    std::size_t counted = 0;
    for (std::size_t p = end; p > begin; --p) {
        counted += items[p - 1].counts ? 1 : 0;
        if (counted > 3) {
            break;
        }
        if (items[p - 1].value == signs.front() && holds(items, p - 1, end, signs)) {
            return p - 1;
        }
    }
    return std::nullopt;
}

// The item where the signs end nearest the separators' beginning, within three separators of it.
std::optional<std::size_t> signsAfter(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                                      const std::vector<char32_t>& signs) {
    std::size_t counted = 0;
    for (std::size_t q = begin; q < end; ++q) {
        counted += items[q].counts ? 1 : 0;
        if (counted > 3) {
            break;
        }
        if (items[q].value == signs.back() && holds(items, begin, q + 1, signs)) {
            return q;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<VariantFinding> ScanVariants(const WordLibrary& library, std::u16string_view title, bool traditional) {
    std::vector<CodePoint> points;
    const Characters characters = foldedCharacters(title, traditional, points);
    const std::vector<Item>& items = characters.items;
    const std::vector<Folded>& text = characters.folded;
    const AnsiText gbkTitle = WideToOemText(title);
    // gbkStart[k] is the GBK byte offset of code point k, each encoded alone; for 最-好 it is {0, 2,
    // 3, 5}.
    std::vector<std::size_t> gbkStart{0}; // per code point, and one past the last
    for (const CodePoint& c : points) {
        gbkStart.push_back(gbkStart.back() + GbkCodec::fromWide(title.substr(c.unit, c.units)).size());
    }
    const std::vector<bool> starts = CharacterStarts(gbkTitle);

    std::vector<VariantFinding> found;
    for (const Category category : kAllCategories) {
        const WordList& words = library[category];
        for (std::size_t entry = 0; entry < words.size(); ++entry) {
            const AnsiText& word = words[entry];
            if (word.empty()) {
                continue;
            }
            std::vector<CodePoint> wordPoints;
            // The word is folded with the same traditional setting as the title, so both sides
            // compare in one form.
            const Characters wordCharacters = foldedCharacters(GbkCodec::toWide(word), traditional, wordPoints);
            const std::vector<Folded>& pattern = wordCharacters.folded;
            // A word is skipped when it has more than three counted separators between two of its
            // characters, or has no word character at all. The first character's own count is not
            // tested.
            const bool longRun = std::any_of(pattern.begin() + (pattern.empty() ? 0 : 1), pattern.end(),
                                             [](const Folded& f) { return f.separatorsBefore > 3; });
            if (pattern.empty() || longRun) {
                continue;
            }
            // The word's own signs, grouped by the number of its characters before them.
            std::vector<std::vector<char32_t>> signs(pattern.size() + 1);
            std::size_t charactersBefore = 0;
            for (std::size_t i = 0; i < wordCharacters.items.size(); ++i) {
                const Item& item = wordCharacters.items[i];
                if (!item.separator) {
                    ++charactersBefore;
                } else if (isSign(item.value)) {
                    signs[charactersBefore].push_back(item.value);
                }
            }
            const std::size_t n = pattern.size();
            for (std::size_t i = 0; i + n <= text.size(); ++i) {
                bool same = true;
                for (std::size_t k = 0; k < n && same; ++k) {
                    // Each character must match, and each after the first may have at most three
                    // counted separators before it in the title.
                    same = text[i + k].value == pattern[k].value && (k == 0 || text[i + k].separatorsBefore <= 3);
                }
                for (std::size_t k = 1; k < n && same; ++k) {
                    // Inner signs must appear in order among the title items between consecutive
                    // matched code points. When two characters share one code point that range is
                    // empty, so only an empty list holds.
                    same = holds(items, text[i + k - 1].origin + 1, text[i + k].origin, signs[k]);
                }
                // A place takes all its code points folded to, and a symbol's several letters alone.
                same = same && text[i].firstOfOrigin && text[i + n - 1].lastOfOrigin;
                for (std::size_t k = 0; k < n && same; ++k) {
                    // Example: in 5㎏ the word 5kg fails, because k and g are apart and the place
                    // spans two code points, while the word kg matches.
                    same = !text[i + k].apart || text[i].origin == text[i + n - 1].origin;
                }
                std::size_t first = text[i].origin;
                std::size_t last = text[i + n - 1].origin;
                if (same && !signs.front().empty()) {
                    // Leading signs are sought back to the previous word character's code point
                    // and move first to where they begin; trailing signs below move last the same
                    // way.
                    const std::size_t runBegin = i == 0 ? 0 : text[i - 1].origin + 1;
                    const auto at = signsBefore(items, runBegin, first, signs.front());
                    same = at.has_value();
                    first = at.value_or(first);
                }
                if (same && !signs.back().empty()) {
                    const std::size_t runEnd = i + n < text.size() ? text[i + n].origin : items.size();
                    const auto at = signsAfter(items, last + 1, runEnd, signs.back());
                    same = at.has_value();
                    last = at.value_or(last);
                }
                if (!same) {
                    continue;
                }
                // Each code point has exactly one item, so item indices index gbkStart and give
                // the byte range [begin, end).
                const std::size_t begin = gbkStart[first];
                const std::size_t end = gbkStart[last + 1];
                bool exact = false;
                for (std::size_t at = gbkTitle.find(word); at != std::string::npos && !exact;
                     at = gbkTitle.find(word, at + 1)) {
                    // A place covered by an exact occurrence of the word at a marked character
                    // start is not a variant and is not reported.
                    exact = starts[at] && at <= begin && at + word.size() >= end;
                }
                if (!exact) {
                    found.push_back({category, entry, begin, end});
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace qingtan::test
