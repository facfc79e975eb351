#pragma once

#include "MainView.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qingtan {

// One stretch of the title box in one look, for a control that draws no see-through colours: the backgrounds of
// the exact words standing there laid over the box's background one after another (so overlapping words of two
// categories show both), whether a variant stands there (a broken underline) and whether a claim does (a solid one,
// which a variant inside the claim's place breaks there).
struct HighlightPaint {
    int start;
    int end;                                 // one past the last position
    std::optional<std::uint32_t> background; // 0xRRGGBB; none where no exact word stands
    bool variantUnderline = false;
    bool claimUnderline = false;
};

// The stretches to draw for `ranges` over a box whose background is `boxBackground` (0xRRGGBB), in text order;
// stretches of the same look that touch are one, and places with no highlight have none.
std::vector<HighlightPaint> PaintHighlights(const std::vector<HighlightRange>& ranges, std::uint32_t boxBackground);

} // namespace qingtan
