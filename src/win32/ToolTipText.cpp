/*
 * Puts a CR before each LF, so "a\nb" becomes "a\r\nb", one unit longer for each line end.
 */
#include "ToolTipText.h"

namespace qingtan {

WideText ToolTipText(std::u16string_view lines) {
    WideText text;
    text.reserve(lines.size());
    for (const char16_t unit : lines) {
        if (unit == u'\n') {
            text.push_back(u'\r');
        }
        text.push_back(unit);
    }
    return text;
}

} // namespace qingtan
