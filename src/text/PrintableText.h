#pragma once

#include <string>
#include <string_view>

namespace qingtan {

// Text echoed in the plain report, as UTF-8 that a terminal shows as it stands: each control character but tab
// becomes its control picture (␀ to ␟, ␡ for DEL), or U+FFFD for the C1 controls, which have none. What was not
// well-formed became U+FFFD when the text was decoded, so the result is always well-formed UTF-8.
std::string PrintableUtf8(std::u16string_view text);

} // namespace qingtan
