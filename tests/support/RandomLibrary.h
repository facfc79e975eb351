#pragma once

#include "WordLibrary.h"

#include <cstddef>
#include <random>
#include <vector>

namespace qingtan::test {

// 1 to maxLength pieces drawn from `pieces`, joined: titles and words for the differential tests, from an alphabet
// chosen so that words overlap, nest and repeat often.
template <typename Text>
Text RandomText(std::mt19937& random, const std::vector<Text>& pieces, std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(1, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    Text text;
    for (std::size_t n = length(random); n > 0; --n) {
        text += pieces[pick(random)];
    }
    return text;
}

// A library of 0 to maxWords words a category; addWord(list) appends each.
template <typename AddWord>
WordLibrary RandomLibrary(std::mt19937& random, std::size_t maxWords, AddWord addWord) {
    WordLibrary library;
    for (WordList& list : library.lists) {
        for (std::size_t n = random() % (maxWords + 1); n > 0; --n) {
            addWord(list);
        }
    }
    return library;
}

} // namespace qingtan::test
