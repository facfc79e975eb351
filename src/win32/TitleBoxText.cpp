/*
 * Converts line ends between the RichEdit's CR form and the title's LF form.
 */
#include "TitleBoxText.h"

namespace qingtan {

WideText TitleFromBoxText(std::u16string_view boxText) {
    WideText title(boxText);
    for (char16_t& unit : title) {
        if (unit == u'\r') {
            unit = u'\n';
        }
    }
    return title;
}

WideText BoxTextFromTitle(std::u16string_view title) {
    WideText boxText;
    boxText.reserve(title.size());
    for (std::size_t index = 0; index < title.size(); ++index) {
        const char16_t unit = title[index];
        // Example: u"a\r\nb" becomes u"a\rb", 4 units to 3; a lone CR or lone LF also becomes one
        // CR.
        if (unit == u'\r' && index + 1 < title.size() && title[index + 1] == u'\n') {
            continue; // the LF that follows stands for both
        }
        boxText.push_back(unit == u'\n' ? u'\r' : unit);
    }
    return boxText;
}

} // namespace qingtan
