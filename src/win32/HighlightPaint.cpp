/*
 * Turns overlapping highlight ranges into flat, non-overlapping paint stretches. Every range start
 * and end becomes an edge, and each gap between two neighbouring edges is judged by the ranges
 * that cover it whole. Gaps that no range covers are dropped, and a gap that touches the previous
 * stretch and looks the same as it is merged into that stretch. For example, an exact word at 0–5
 * and a variant at 3–8 give 0–3 background, 3–5 background with a broken underline, and 5–8
 * underline only.
 */
#include "HighlightPaint.h"

#include "Highlights.h"

#include <algorithm>

namespace qingtan {
namespace {

// Two backgrounds that are both absent count as equal, so stretches with underlines only can
// merge.
bool sameLook(const HighlightPaint& left, const HighlightPaint& right) {
    return left.background == right.background && left.variantUnderline == right.variantUnderline &&
           left.claimUnderline == right.claimUnderline;
}

} // namespace

std::vector<HighlightPaint> PaintHighlights(const std::vector<HighlightRange>& ranges, std::uint32_t boxBackground) {
    std::vector<int> edges;
    edges.reserve(ranges.size() * 2);
    for (const HighlightRange& range : ranges) {
        edges.push_back(range.start);
        edges.push_back(range.end);
    }
    // Removing duplicate edges keeps zero-width gaps out, and drops the extra edge of any empty
    // range.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<HighlightPaint> paints;
    for (std::size_t index = 0; index + 1 < edges.size(); ++index) {
        HighlightPaint paint{edges[index], edges[index + 1], std::nullopt, false, false};
        std::uint32_t background = boxBackground;
        for (const HighlightRange& range : ranges) {
            // Each gap lies between two neighbouring edges, so a range either covers it whole or
            // misses it completely; a partial cover cannot occur.
            if (range.start > paint.start || range.end < paint.end) {
                continue;
            }
            if (range.look == HighlightLook::Variant) {
                paint.variantUnderline = true;
            } else if (range.look == HighlightLook::Claim) {
                paint.claimUnderline = true;
            } else {
                // Colours build up in the order the ranges come, each laid over the result of the
                // ones before it.
                background = BlendOver(CategoryColour(range.category), kHighlightOpacity, background);
                paint.background = background;
            }
        }
        if (!paint.background && !paint.variantUnderline && !paint.claimUnderline) {
            continue;
        }
        if (!paints.empty() && paints.back().end == paint.start && sameLook(paints.back(), paint)) {
            paints.back().end = paint.end;
        } else {
            paints.push_back(paint);
        }
    }
    return paints;
}

} // namespace qingtan
