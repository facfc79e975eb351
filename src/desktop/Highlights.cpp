/*
 * Maps a check's findings from byte offsets in the GBK title back to UTF-16 positions of the title
 * box's text, and turns them into colours, drawable ranges and tooltips. HighlightSpans goes
 * first: it builds a byte-to-unit table and emits one span per word occurrence, variant and claim.
 * LayOutHighlights merges spans of one look and category that overlap or touch, then caps the
 * count drawn. HighlightToolTip reads the unmerged spans to say what stands under a pointer
 * position. CategoryColour and BlendOver supply the solid colour that a toolkit without
 * transparency paints.
 */
#include "Highlights.h"

#include "GbkCodec.h"
#include "WindowTexts.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace qingtan {
namespace {

// For each byte offset of the title in code page 936 where a character begins, the UTF-16 position of that
// character in the original text; one more entry for the end. Empty when the two do not correspond.
std::vector<int> unitOfEachByte(std::u16string_view title, std::size_t gbkSize) {
    std::vector<int> unitAt;
    unitAt.reserve(gbkSize + 1);
    // Example: u"a中" gives 'a' one entry for unit 0 and 中 two entries for unit 1, so the table is
    // [0,1,1]. The end entry then makes it [0,1,1,2].
    for (std::size_t unit = 0; unit < title.size();) {
        const char16_t first = title[unit];
        // A high surrogate followed by a low one is a single character of two units. A lone
        // surrogate counts as one unit.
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
    // A size mismatch means the box text no longer encodes to the GBK title the check read, so its
    // offsets would land on the wrong characters.
    if (unitAt.size() != gbkSize) {
        return {};
    }
    // The end entry lets a finding that ends at the title's last byte map to the text's length.
    unitAt.push_back(static_cast<int>(title.size()));
    return unitAt;
}

// A range to draw and how many spans it stands for.
struct CountedRange {
    HighlightRange range;
    std::size_t spans;
};

// Spans of one look that overlap or touch, merged; in text order.
std::vector<CountedRange> mergedRanges(const std::vector<HighlightSpan>& spans) {
    std::vector<const HighlightSpan*> byLook;
    byLook.reserve(spans.size());
    for (const HighlightSpan& span : spans) {
        byLook.push_back(&span);
    }
    // Spans are sorted by look, category and start, so that spans that can merge lie next to each
    // other.
    std::sort(byLook.begin(), byLook.end(), [](const HighlightSpan* a, const HighlightSpan* b) {
        return std::tie(a->look, a->category, a->start) < std::tie(b->look, b->category, b->start);
    });
    std::vector<CountedRange> ranges;
    for (const HighlightSpan* span : byLook) {
        HighlightRange* last = ranges.empty() ? nullptr : &ranges.back().range;
        // Touching spans also merge: [0,2) and [2,4) of one look and category become [0,4),
        // standing for 2 spans. [0,2) and [3,4) stay apart.
        if (last && last->look == span->look && last->category == span->category && span->start <= last->end) {
            last->end = std::max(last->end, span->end);
            ++ranges.back().spans;
        } else {
            ranges.push_back({{span->start, span->end, span->category, span->look}, 1});
        }
    }
    // This restores text order. The sort is stable, so ranges that start at the same place keep
    // their look-then-category order.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const CountedRange& a, const CountedRange& b) { return a.range.start < b.range.start; });
    return ranges;
}

bool standsAt(const HighlightSpan& span, int position) {
    return span.start <= position && position < span.end;
}

} // namespace

std::uint32_t CategoryColour(Category category) {
    static constexpr std::array<std::uint32_t, kCategoryCount> kPalette{
        0xE53935, // 不文明用语
        0xFB8C00, // 疑似欺骗
        0xFDD835, // 刺激消费
        0x8E24AA, // 歧视用语
        0x1E88E5, // 通用
        0xD81B60, // 化妆品
        0x43A047, // 普通商品
    };
    // The palette is indexed by IndexOf, so its entries must follow the category order the
    // comments give.
    return kPalette[IndexOf(category)];
}

std::uint32_t BlendOver(std::uint32_t rgb, std::uint8_t opacity, std::uint32_t background) {
    std::uint32_t blended = 0;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t over = (rgb >> shift) & 0xFFu;
        const std::uint32_t under = (background >> shift) & 0xFFu;
        // Each channel is blended separately, rounding to nearest. Example: over 0xE5 (229) at
        // opacity 110 on 0xFF gives (25190 + 36975 + 127) / 255 = 244. Bits above the lowest 24
        // are ignored.
        const std::uint32_t channel = (over * opacity + under * (255u - opacity) + 127u) / 255u;
        blended |= channel << shift;
    }
    return blended;
}

std::vector<HighlightSpan> HighlightSpans(std::u16string_view title, const CheckState& state,
                                          const WordLibrary& library) {
    std::vector<HighlightSpan> spans;
    // With no findings the function returns before encoding the title.
    if (state.occurrences.empty() && state.variants.empty() && state.claims.empty()) {
        return spans;
    }
    // The state's offsets are GBK byte offsets into currentTitle. unitAt turns each one into a
    // UTF-16 position of `title`.
    const std::vector<int> unitAt = unitOfEachByte(title, state.currentTitle.size());
    if (unitAt.empty()) {
        return spans;
    }
    for (const WordOccurrence& occurrence : state.occurrences) {
        const AnsiText& word = library[occurrence.category][occurrence.entry];
        spans.push_back({unitAt[occurrence.byteOffset], unitAt[occurrence.byteOffset + word.size()],
                         occurrence.category, GbkCodec::toWide(word)});
    }
    for (const VariantFinding& variant : state.variants) {
        // A variant or claim that ends past the title's last byte is dropped. A claim whose rule
        // index is past the library's rules is dropped too.
        if (variant.end < unitAt.size()) {
            spans.push_back({unitAt[variant.begin], unitAt[variant.end], variant.category,
                             GbkCodec::toWide(library[variant.category][variant.entry]), HighlightLook::Variant,
                             variant.kind});
        }
    }
    for (const ClaimFinding& claim : state.claims) {
        if (claim.end < unitAt.size() && claim.rule < library.claims.rules.size()) {
            spans.push_back({unitAt[claim.begin], unitAt[claim.end], claim.category,
                             GbkCodec::toWide(library.claims.rules[claim.rule].name), HighlightLook::Claim});
        }
    }
    return spans;
}

HighlightLayout LayOutHighlights(const std::vector<HighlightSpan>& spans) {
    const std::vector<CountedRange> ranges = mergedRanges(spans);
    HighlightLayout layout;
    // Example: with 502 ranges, the first 500 in text order are drawn. spansLeftOut then sums the
    // spans that the last 2 ranges stood for.
    const std::size_t shown = std::min(ranges.size(), kMostHighlightRanges);
    layout.ranges.reserve(shown);
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        if (index < shown) {
            layout.ranges.push_back(ranges[index].range);
        } else {
            layout.spansLeftOut += ranges[index].spans;
        }
    }
    return layout;
}

WideText HighlightToolTip(const std::vector<HighlightSpan>& spans, int position, std::size_t spansLeftOut) {
    // One line per word: the word and every category it stands in, in category order.
    std::vector<WideText> words;
    std::vector<std::array<bool, kCategoryCount>> categoriesOf;
    for (const HighlightSpan& span : spans) {
        if (span.look != HighlightLook::Word || !standsAt(span, position)) {
            continue;
        }
        // Words are grouped by their text, so a word listed in several categories becomes one line
        // that names each category.
        auto found = std::find(words.begin(), words.end(), span.word);
        if (found == words.end()) {
            words.push_back(span.word);
            categoriesOf.push_back({});
            // The iterator is set again after push_back, because push_back may move the vector's
            // storage.
            found = words.end() - 1;
        }
        categoriesOf[static_cast<std::size_t>(found - words.begin())][IndexOf(span.category)] = true;
    }
    std::vector<WideText> lines;
    for (std::size_t index = 0; index < words.size(); ++index) {
        std::vector<Category> categories;
        for (const Category category : kAllCategories) {
            if (categoriesOf[index][IndexOf(category)]) {
                categories.push_back(category);
            }
        }
        lines.push_back(WordToolTipLine(words[index], categories));
    }
    // Then the variants, and after them the claims: the spans of each in their order, each line once.
    for (const HighlightLook look : {HighlightLook::Variant, HighlightLook::Claim}) {
        for (const HighlightSpan& span : spans) {
            if (span.look != look || !standsAt(span, position)) {
                continue;
            }
            const WideText line = look == HighlightLook::Variant ? VariantToolTipLine(span.word, span.kind)
                                                                 : ClaimToolTipLine(span.word, span.category);
            // A line whose text was already added is kept only once, in the order first met.
            if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
                lines.push_back(line);
            }
        }
    }
    // This line is added wherever the pointer is, so the left-out count shows even over text with
    // no highlight.
    if (spansLeftOut > 0) {
        lines.push_back(HighlightsLeftOutText(spansLeftOut, kMostHighlightRanges));
    }
    WideText tip;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Lines are joined by \n with nothing before the first. The result is empty when no line
        // was made.
        tip += (index == 0 ? u"" : u"\n") + lines[index];
    }
    return tip;
}

} // namespace qingtan
