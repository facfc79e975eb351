/*
 * Gives each character of a GBK title a 1-based number, stored at the byte offset where the
 * character begins.
 */
#include "CharacterNumbers.h"

#include "TextUtilities.h"

namespace qingtan {

// Offsets inside a character stay 0, and the end is one past the count; with characters of 1 and 2
// bytes this gives {1, 2, 0, 3}.
CharacterNumbers::CharacterNumbers(std::string_view gbkTitle) : m_numbers(gbkTitle.size() + 1, 0) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < gbkTitle.size(); pos += CharacterLength(gbkTitle, pos)) {
        m_numbers[pos] = ++count;
    }
    m_numbers[gbkTitle.size()] = count + 1;
}

} // namespace qingtan
