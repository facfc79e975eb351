#pragma once

#include "Category.h"
#include "TextTypes.h"
#include "WordLibrary.h"

#include <cstddef>
#include <vector>

namespace qingtan {

// A word that one category lists more than once. The check matches and reports every copy, so a creator sees the
// word twice in the report; the publisher and the window say so beforehand.
struct DuplicateWord {
    Category category;
    AnsiText word;
    std::size_t copies; // how often the category lists it: two or more

    bool operator==(const DuplicateWord&) const = default;
};

// The words each category lists more than once, in category order and, within a category, in the order of their
// first copies. The same word in two categories is no duplicate.
std::vector<DuplicateWord> FindDuplicateWords(const WordLibrary& library);

} // namespace qingtan
