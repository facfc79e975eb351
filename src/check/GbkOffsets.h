#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qingtan {

// Per UTF-16 unit of `title`, and one past its last, the byte offset in `gbkTitle`, its form in code page 936, where
// the unit's character begins, into `offsets` (which keeps its capacity from title to title).
void MapTitleToGbk(std::u16string_view title, std::string_view gbkTitle, std::vector<std::uint32_t>& offsets);

} // namespace qingtan
