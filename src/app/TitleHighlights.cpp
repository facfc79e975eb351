/*
 * Maps what a check found, given as byte offsets in the GBK title, back to UTF-16 positions in the
 * title box, then draws them in the box and builds the tooltip for one pointer position.
 * HighlightSpans builds the spans through the per-byte table from unitOfEachByte. ApplyHighlights
 * merges spans of one look with mergedRanges, caps the ranges at kMostHighlightRanges and returns
 * how many spans were left out. HighlightToolTip takes that count for its last line. Only the
 * box's extra selections are replaced; its text is never edited.
 */
#include "TitleHighlights.h"

#include "AppTexts.h"
#include "GbkCodec.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <tuple>

namespace qingtan {
namespace {

constexpr int kOpacity = 110;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// For each byte offset of the title in code page 936 where a character begins, the UTF-16 position of that
// character in the original text; one more entry for the end. Empty when the two do not correspond.
std::vector<int> unitOfEachByte(std::u16string_view title, std::size_t gbkSize) {
    // Every byte of a character gets that character's first unit, so an offset inside a character
    // also maps to its start; for example, "a" of 1 byte then a character of 2 bytes gives {0, 1,
    // 1} before the end entry.
    std::vector<int> unitAt;
    unitAt.reserve(gbkSize + 1);
    for (std::size_t unit = 0; unit < title.size();) {
        const char16_t first = title[unit];
        // A high surrogate followed by a low one is one character of two units; a lone surrogate
        // counts as one unit.
        const bool pair = first >= 0xD800 && first <= 0xDBFF && unit + 1 < title.size() && title[unit + 1] >= 0xDC00 &&
                          title[unit + 1] <= 0xDFFF;
        const std::size_t units = pair ? 2 : 1;
        // ASCII is one byte; any other character takes the bytes the codec gives it ("?" for one GBK lacks).
        const std::size_t bytes = first < 0x80 ? 1 : GbkCodec::fromWide(title.substr(unit, units)).size();
        for (std::size_t b = 0; b < bytes; ++b) {
            unitAt.push_back(static_cast<int>(unit));
        }
        unit += units;
    }
    // If the bytes counted differ from the size of the encoded title, offsets would land on the
    // wrong characters, so no table is returned and nothing is highlighted.
    if (unitAt.size() != gbkSize) {
        return {};
    }
    // The extra end entry lets a word that ends at the title's last byte map to title.size().
    unitAt.push_back(static_cast<int>(title.size()));
    return unitAt;
}

// One format range: a stretch of text in one look, and how many spans it stands for.
struct Range {
    int start;
    int end;
    Category category;
    bool variant;
    // How many spans were merged into this range, so a range dropped by the cap can be counted in
    // spans.
    std::size_t spans;
};

// Spans of one look that overlap or touch, merged; in text order.
std::vector<Range> mergedRanges(const std::vector<HighlightSpan>& spans) {
    std::vector<const HighlightSpan*> byLook;
    byLook.reserve(spans.size());
    for (const HighlightSpan& span : spans) {
        byLook.push_back(&span);
    }
    // Sorting by variant flag, category, then start puts spans of one look next to each other in
    // text order, so merging only has to compare with the last range; for example, [0,2) and [2,4)
    // of one look touch (2 <= 2) and become [0,4) with 2 spans.
    std::sort(byLook.begin(), byLook.end(), [](const HighlightSpan* a, const HighlightSpan* b) {
        return std::tie(a->variant, a->category, a->start) < std::tie(b->variant, b->category, b->start);
    });
    std::vector<Range> ranges;
    for (const HighlightSpan* span : byLook) {
        Range* last = ranges.empty() ? nullptr : &ranges.back();
        if (last && last->variant == span->variant && last->category == span->category && span->start <= last->end) {
            last->end = std::max(last->end, span->end);
            ++last->spans;
        } else {
            ranges.push_back({span->start, span->end, span->category, span->variant, 1});
        }
    }
    // Ranges of different looks go back into text order, which decides which ones fall inside the
    // cap; at equal starts, the stable sort keeps exact ranges before variant ones.
    std::stable_sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.start < b.start; });
    return ranges;
}

} // namespace

QColor CategoryColour(Category category) {
    static constexpr std::array<QRgb, kCategoryCount> kPalette{
        0xE53935, // 不文明用语
        0xFB8C00, // 疑似欺骗
        0xFDD835, // 刺激消费
        0x8E24AA, // 歧视用语
        0x1E88E5, // 通用
        0xD81B60, // 化妆品
        0x43A047, // 普通商品
    };
    // One colour per category, indexed by IndexOf; the alpha makes backgrounds see-through where
    // words overlap.
    QColor colour(kPalette[IndexOf(category)]);
    colour.setAlpha(kOpacity);
    return colour;
}

std::vector<HighlightSpan> HighlightSpans(std::u16string_view title, const CheckState& state,
                                          const WordLibrary& library) {
    std::vector<HighlightSpan> spans;
    // With nothing found, the title is never encoded.
    if (state.occurrences.empty() && state.variants.empty()) {
        return spans;
    }
    // The table must cover exactly the byte size of the title the check encoded.
    const std::vector<int> unitAt = unitOfEachByte(title, state.currentTitle.size());
    if (unitAt.empty()) {
        return spans;
    }
    for (const WordOccurrence& occurrence : state.occurrences) {
        const AnsiText& word = library[occurrence.category][occurrence.entry];
        // The word's byte length gives its end offset; its text is converted for the tooltip.
        spans.push_back({unitAt[occurrence.byteOffset], unitAt[occurrence.byteOffset + word.size()],
                         occurrence.category, fromUtf8(GbkCodec::toUtf8(word))});
    }
    for (const VariantFinding& variant : state.variants) {
        // A variant whose end lies past the table is skipped; an end equal to the last entry still
        // maps.
        if (variant.end < unitAt.size()) {
            spans.push_back({unitAt[variant.begin], unitAt[variant.end], variant.category,
                             fromUtf8(GbkCodec::toUtf8(library[variant.category][variant.entry])), true});
        }
    }
    return spans;
}

QTextCharFormat HighlightFormat(Category category, bool variant) {
    QTextCharFormat format;
    if (variant) {
        QColor line = CategoryColour(category);
        // The underline is drawn at full opacity, unlike the see-through background.
        line.setAlpha(255);
        format.setUnderlineStyle(QTextCharFormat::DashUnderline);
        format.setUnderlineColor(line);
    } else {
        format.setBackground(CategoryColour(category));
    }
    return format;
}

HighlightsShown ApplyHighlights(QPlainTextEdit& box, const std::vector<HighlightSpan>& spans) {
    const std::vector<Range> ranges = mergedRanges(spans);
    HighlightsShown shown;
    // Only the first kMostHighlightRanges ranges in text order are drawn, and the spans of the
    // rest are added up; for example, 502 ranges whose last two hold 1 and 3 spans give 500 ranges
    // and 4 left out.
    shown.ranges = std::min(ranges.size(), kMostHighlightRanges);
    for (std::size_t index = shown.ranges; index < ranges.size(); ++index) {
        shown.spansLeftOut += ranges[index].spans;
    }
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(static_cast<qsizetype>(shown.ranges));
    for (std::size_t index = 0; index < shown.ranges; ++index) {
        const Range& range = ranges[index];
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(box.document());
        selection.cursor.setPosition(range.start);
        selection.cursor.setPosition(range.end, QTextCursor::KeepAnchor);
        selection.format = HighlightFormat(range.category, range.variant);
        selections.append(selection);
    }
    // This replaces every earlier highlight, so an empty list clears them.
    box.setExtraSelections(selections);
    return shown;
}

QString HighlightToolTip(const std::vector<HighlightSpan>& spans, int position, std::size_t spansLeftOut) {
    // One line per word: the word and every category it stands in, in category order.
    QStringList words;
    std::vector<std::array<bool, kCategoryCount>> categoriesOf;
    for (const HighlightSpan& span : spans) {
        // Only exact spans with start <= position < end count here; variants get their own lines
        // below.
        if (span.variant || !(span.start <= position && position < span.end)) {
            continue;
        }
        // A word found in several categories gets one line, and its row in categoriesOf stays
        // parallel to words.
        qsizetype index = words.indexOf(span.word);
        if (index < 0) {
            words.append(span.word);
            categoriesOf.push_back({});
            index = words.size() - 1;
        }
        categoriesOf[static_cast<std::size_t>(index)][IndexOf(span.category)] = true;
    }
    QStringList lines;
    for (qsizetype i = 0; i < words.size(); ++i) {
        QStringList names;
        for (const Category category : kAllCategories) {
            if (categoriesOf[static_cast<std::size_t>(i)][IndexOf(category)]) {
                names.append(fromUtf8(CategoryNameUtf8(category)));
            }
        }
        // For example, a word in two categories gives "word：first、second", with the names in
        // kAllCategories order.
        lines.append(words[i] + QStringLiteral("：") + names.join(QStringLiteral("、")));
    }
    for (const HighlightSpan& span : spans) {
        const QString line = QStringLiteral("疑似变体：") + span.word;
        // Variant lines come after the exact ones, and each variant word appears only once.
        if (span.variant && span.start <= position && position < span.end && !lines.contains(line)) {
            lines.append(line);
        }
    }
    // The line about spans left out is added wherever the pointer is.
    if (spansLeftOut > 0) {
        lines.append(HighlightsLeftOutText(spansLeftOut, kMostHighlightRanges));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace qingtan
