#pragma once

#include "CharacterClasses.h"

namespace qingtan {

// The character classes of the variant rules as ICU gives them: the source of the table the program reads, and what
// a test holds that table to.
CharacterClass IcuClassOf(char32_t codePoint);

} // namespace qingtan
