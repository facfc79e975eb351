/*
 * Finds a character's reading in one of two ways: by direct index when it lies in the dense range,
 * or else by binary search of the code-point-sorted sparse list.
 */
#include "HanReadings.h"

#include <algorithm>

namespace qingtan {

std::string_view ReadingOf(char32_t character) {
    const HanReadingTable& table = HanReadings();
    // The char32_t subtraction wraps below denseFirst to a huge value, so one comparison tests
    // both ends of the range.
    if (character - table.denseFirst < table.dense.size()) {
        return table.readings[table.dense[character - table.denseFirst]];
    }
    if (character > 0xFFFF) {
        return {};
    }
    const auto it = std::lower_bound(table.sparse.begin(), table.sparse.end(), character,
                                     [](const SparseReading& r, char32_t c) { return r.character < c; });
    return it != table.sparse.end() && it->character == character ? table.readings[it->reading] : std::string_view{};
}

} // namespace qingtan
