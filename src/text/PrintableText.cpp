/*
 * Replaces each control unit in place, then encodes as UTF-8.
 */
#include "PrintableText.h"

#include "GbkCodec.h"

namespace qingtan {

std::string PrintableUtf8(std::u16string_view text) {
    constexpr char16_t kControlPictures = u'\u2400'; // ␀, followed by the pictures of U+0001 to U+001F
    std::u16string shown(text);
    for (char16_t& unit : shown) {
        if (unit < 0x20 && unit != u'\t') {
            // For example, a line feed 0x0A becomes 0x240A, ␊.
            unit = static_cast<char16_t>(kControlPictures + unit);
        } else if (unit == 0x7F) {
            unit = u'\u2421';
        } else if (unit >= 0x80 && unit <= 0x9F) {
            unit = u'\uFFFD';
        }
    }
    return GbkCodec::wideToUtf8(shown);
}

} // namespace qingtan
