#include "DuplicateWords.h"

#include <memory_resource>
#include <string_view>
#include <unordered_map>

namespace qingtan {

std::vector<DuplicateWord> FindDuplicateWords(const WordLibrary& library) {
    std::vector<DuplicateWord> duplicates;
    for (const Category category : kAllCategories) {
        const WordList& words = library[category];
        // Per word, its copies so far and, once it has two, where it stands in `duplicates`.
        struct Seen {
            std::size_t copies = 0;
            std::size_t duplicate = 0;
        };
        // One block for all the nodes: a node apiece from the heap would cost more than the hashing.
        std::pmr::monotonic_buffer_resource nodes;
        std::pmr::unordered_map<std::string_view, Seen> seen(&nodes);
        seen.reserve(words.size());
        for (const AnsiText& word : words) {
            Seen& s = seen[word];
            if (++s.copies == 2) {
                s.duplicate = duplicates.size();
                duplicates.push_back({category, word, 0});
            }
            if (s.copies >= 2) {
                duplicates[s.duplicate].copies = s.copies;
            }
        }
    }
    return duplicates;
}

} // namespace qingtan
