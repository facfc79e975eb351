#include "GbkOffsets.h"

#include "FourCharacters.h"
#include "GbkCodec.h"
#include "TextUtilities.h"

namespace qingtan {

// Each code point of the title became one character of the GBK title ("?" for one that code page 936 lacks).
// Characters of the BMP take their length from the GBK bytes, four at a time where they are four of two bytes; the
// rest, which code page 936 never holds, are asked of the codec, which may give them one "?" or more.
void MapTitleToGbk(std::u16string_view title, std::string_view gbkTitle, std::vector<std::uint32_t>& offsets) {
    offsets.resize(title.size() + 1);
    const auto* const gbk = reinterpret_cast<const unsigned char*>(gbkTitle.data());
    const auto surrogate = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; };
    std::size_t pos = 0;
    for (std::size_t i = 0; i < title.size();) {
        if (i + 4 <= title.size() && pos + 8 <= gbkTitle.size() && !surrogate(title[i]) && !surrogate(title[i + 1]) &&
            !surrogate(title[i + 2]) && !surrogate(title[i + 3]) &&
            FourDoubleByteCharacters(LoadEightBytes(gbk + pos))) {
            for (std::size_t k = 0; k < 4; ++k) {
                offsets[i + k] = static_cast<std::uint32_t>(pos + 2 * k);
            }
            i += 4;
            pos += 8;
            continue;
        }
        const char16_t unit = title[i];
        offsets[i] = static_cast<std::uint32_t>(pos);
        if (surrogate(unit)) {
            const bool pair =
                unit <= 0xDBFF && i + 1 < title.size() && title[i + 1] >= 0xDC00 && title[i + 1] <= 0xDFFF;
            const std::size_t units = pair ? 2 : 1;
            if (pair) {
                offsets[i + 1] = static_cast<std::uint32_t>(pos);
            }
            pos += GbkCodec::fromWide(title.substr(i, units)).size();
            i += units;
        } else {
            pos += pos < gbkTitle.size() ? CharacterLength(gbkTitle, pos) : 1;
            ++i;
        }
    }
    offsets[title.size()] = static_cast<std::uint32_t>(pos);
}

} // namespace qingtan
