#include "ChineseWords.h"
#include "GbkCodec.h"
#include "IcuChineseWords.h"
#include "LoadedNormalizer.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace qingtan {
namespace {

// The table is what every system reads, Windows without ICU: it must hold exactly the dictionary's words in the form
// it keeps them, and the runs inside them, or the guard against ordinary words would differ from ICU here and
// between systems.
class ChineseWordTable : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_words = new std::vector<std::u16string>(IcuDictionaryWords());
        s_kept = new std::unordered_set<std::u16string>;
        s_within = new std::unordered_set<std::u16string>;
        NormalizedText scratch;
        for (const std::u16string& word : *s_words) {
            if (std::optional<std::u16string> form = TableFormOf(word, normalizer(), scratch)) {
                for (std::size_t length = 2; length <= form->size(); ++length) {
                    for (std::size_t at = 0; at + length <= form->size(); ++at) {
                        s_within->insert(form->substr(at, length));
                    }
                }
                s_kept->insert(std::move(*form));
            }
        }
    }
    static void TearDownTestSuite() {
        delete s_words;
        delete s_kept;
        delete s_within;
    }

    // Whether the table answers for `text` as the dictionary does; reports the first few that it does not.
    static bool answersAsIcu(const std::u16string& text, std::size_t& wrong) {
        const bool word = IsChineseWord(text) == (s_kept->count(text) != 0);
        const bool within = IsWithinChineseWord(text) == (s_within->count(text) != 0);
        if ((!word || !within) && ++wrong <= 10) {
            ADD_FAILURE() << GbkCodec::wideToUtf8(text) << (word ? "" : ": word wrong")
                          << (within ? "" : ": part wrong");
        }
        return word && within;
    }

    static std::vector<std::u16string>* s_words;
    static std::unordered_set<std::u16string>* s_kept;
    static std::unordered_set<std::u16string>* s_within;
};

std::vector<std::u16string>* ChineseWordTable::s_words = nullptr;
std::unordered_set<std::u16string>* ChineseWordTable::s_kept = nullptr;
std::unordered_set<std::u16string>* ChineseWordTable::s_within = nullptr;

constexpr const char* kRegenerate =
    "regenerate the table: cmake --build --preset default --target regenerate-chinese-words";

// Every word the dictionary gives in simplified form, and every run of two or more characters inside one.
TEST_F(ChineseWordTable, holdsEveryWordOfIcusDictionaryAndTheRunsInside) {
    ASSERT_TRUE(normalizer().convertsTraditional()) << "OpenCC's t2s.json did not load";
    ASSERT_GT(s_kept->size(), 200000u) << "ICU's dictionary cjdict is missing or was read wrongly";
    std::size_t wrong = 0;
    for (const std::u16string& text : *s_within) {
        answersAsIcu(text, wrong);
    }
    EXPECT_EQ(wrong, 0u) << kRegenerate;
    EXPECT_TRUE(IsChineseWord(u"原装")) << "the dictionary writes it 原裝 alone";
    EXPECT_TRUE(IsWithinChineseWord(u"顶风")) << "顶风冒雨";
    EXPECT_FALSE(IsChineseWord(u"顶风"));
}

// Every dictionary word as written there that it keeps in no form (one character, kana, characters code page 936
// lacks, traditional forms), and made-up neighbours of its words (each with its last character replaced by the next
// word's), are neither words nor inside one unless the dictionary says so.
TEST_F(ChineseWordTable, holdsNothingElse) {
    std::size_t wrong = 0;
    std::size_t leftOut = 0;
    for (const std::u16string& word : *s_words) {
        if (!s_kept->count(word)) {
            ++leftOut;
            answersAsIcu(word, wrong);
        }
    }
    std::size_t madeUp = 0;
    for (std::size_t i = 0; i + 1 < s_words->size(); i += 7) {
        std::u16string word = (*s_words)[i];
        if (!word.empty()) {
            word.back() = (*s_words)[i + 1].back();
            madeUp += s_within->count(word) == 0 ? 1 : 0;
            answersAsIcu(word, wrong);
        }
    }
    EXPECT_GT(leftOut, 1000u);
    EXPECT_GT(madeUp, 10000u);
    EXPECT_EQ(wrong, 0u) << kRegenerate;
    EXPECT_FALSE(IsChineseWord(u""));
    EXPECT_FALSE(IsWithinChineseWord(u"公"));
    EXPECT_FALSE(IsWithinChineseWord(std::u16string(40, u'公')));
    EXPECT_FALSE(IsChineseWord(u"原裝")) << "titles are looked up simplified";
}

} // namespace
} // namespace qingtan
