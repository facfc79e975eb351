// The exact check of a title allocates nothing once its scratch has grown: counted by replacing the global
// operator new of this test program.
#include "ClaimRules.h"
#include "GbkCodec.h"
#include "HanReadings.h"
#include "TestText.h"
#include "VariantNormalizer.h"
#include "WordMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <random>

namespace {
std::atomic<std::size_t> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Whatever new gave, malloc gave: GCC, seeing a string's memory freed after inlining, cannot tell.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace qingtan {
namespace {

// Each title checked twice by `check`, which gives its number of findings: the allocations of the second round, once
// the scratch has grown, and the findings in it.
struct RoundCount {
    std::size_t allocated = 0;
    std::size_t found = 0;
};

template <class Titles, class Check>
RoundCount CountOnceGrown(const Titles& titles, Check check) {
    RoundCount count;
    for (const bool counted : {false, true}) {
        for (const auto& title : titles) {
            const std::size_t before = allocations;
            const std::size_t found = check(title);
            if (counted) {
                count.allocated += allocations - before;
                count.found += found;
            }
        }
    }
    return count;
}

// Matches random titles twice with one scratch and counts what the second pass allocates; `exceptions` of them are
// drawn from the library's words with a character before, so that they cover findings.
void expectNoAllocationOnceGrown(std::size_t exceptions) {
    std::mt19937 random(936);
    const auto character = [&random] {
        return AnsiText{static_cast<char>(0xB0 + random() % 0x48), static_cast<char>(0xA1 + random() % 0x5E)};
    };
    WordLibrary library;
    for (std::size_t i = 0; i < 3000; ++i) {
        library.lists[i % kCategoryCount].push_back(character() + character() + (i % 3 == 0 ? "TOP" : ""));
    }
    for (std::size_t i = 0; i < exceptions; ++i) {
        library.exceptions.push_back(character() + library.lists[random() % kCategoryCount][random() % 400]);
    }
    std::vector<AnsiText> titles;
    for (std::size_t t = 0; t < 200; ++t) {
        AnsiText title;
        while (title.size() < 120) {
            if (exceptions != 0 && random() % 16 == 0) {
                title += library.exceptions[random() % exceptions];
            }
            title += random() % 8 == 0 ? library.lists[random() % kCategoryCount][random() % 400] : character();
        }
        titles.push_back(title);
    }
    const WordMatcher matcher(library);
    MatchScratch scratch;
    const RoundCount count = CountOnceGrown(titles, [&](const AnsiText& title) {
        matcher.match(title, scratch);
        return scratch.occurrences().size();
    });
    EXPECT_EQ(count.allocated, 0u);
    EXPECT_GT(count.found, titles.size()) << "the titles must hold words for the count to mean anything";
}

TEST(MatchAllocation, ExactMatchOfATitleAllocatesNothingOnceTheScratchHasGrown) {
    expectNoAllocationOnceGrown(0);
}

TEST(MatchAllocation, ExceptionsAllocateNothingOnceTheScratchHasGrown) {
    expectNoAllocationOnceGrown(400);
}

// Variants with sound-alikes on: the findings of `kind` among them.
RoundCount CountSoundAlikesOnceGrown(const WordLibrary& library,
                                     const std::vector<std::pair<WideText, AnsiText>>& titles, VariantKind kind) {
    const VariantNormalizer normalizer;
    const WordMatcher matcher(library, &normalizer, SoundAlikes::On);
    MatchScratch scratch;
    return CountOnceGrown(titles, [&](const std::pair<WideText, AnsiText>& title) {
        matcher.match(title.second, scratch);
        matcher.findVariants(title.first, title.second, scratch);
        return static_cast<std::size_t>(std::count_if(scratch.variants().begin(), scratch.variants().end(),
                                                      [kind](const VariantFinding& v) { return v.kind == kind; }));
    });
}

// Variants with sound-alikes on, over titles that hold words with a character written in pinyin.
TEST(MatchAllocation, PinyinAllocatesNothingOnceTheScratchHasGrown) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "this build finds no variants";
    }
    std::mt19937 random(936);
    const auto character = [&random] {
        return AnsiText{static_cast<char>(0xB0 + random() % 0x48), static_cast<char>(0xA1 + random() % 0x5E)};
    };
    WordLibrary library;
    for (std::size_t i = 0; i < 3000; ++i) {
        library.lists[i % kCategoryCount].push_back(character() + character() + character());
    }
    // A word with its first character in pinyin.
    const auto inPinyin = [&](const AnsiText& word) {
        const WideText wide = GbkCodec::toWide(word);
        return AnsiText(ReadingOf(wide[0])) + GbkCodec::fromWide(wide.substr(1));
    };
    std::vector<std::pair<WideText, AnsiText>> titles;
    for (std::size_t t = 0; t < 200; ++t) {
        AnsiText title;
        while (title.size() < 120) {
            const AnsiText& word = library.lists[random() % kCategoryCount][random() % 400];
            title += random() % 8 == 0 ? inPinyin(word) + character() : character();
        }
        titles.emplace_back(GbkCodec::toWide(title), title);
    }
    const RoundCount count = CountSoundAlikesOnceGrown(library, titles, VariantKind::Pinyin);
    EXPECT_EQ(count.allocated, 0u);
    EXPECT_GT(count.found, titles.size()) << "the titles must hold words in pinyin for the count to mean anything";
}

// Variants with sound-alikes on, over titles that hold words with a character replaced by one of the same sound.
TEST(MatchAllocation, HomophonesAllocateNothingOnceTheScratchHasGrown) {
    if (!VariantNormalizer::Available()) {
        GTEST_SKIP() << "this build finds no variants";
    }
    std::mt19937 random(936);
    const auto character = [&random] {
        return AnsiText{static_cast<char>(0xB0 + random() % 0x48), static_cast<char>(0xA1 + random() % 0x5E)};
    };
    // The characters of the same range by their reading.
    std::map<std::string_view, std::vector<char16_t>> sameSound;
    for (unsigned lead = 0xB0; lead < 0xF8; ++lead) {
        for (unsigned trail = 0xA1; trail < 0xFF; ++trail) {
            const WideText wide = GbkCodec::toWide(AnsiText{static_cast<char>(lead), static_cast<char>(trail)});
            if (wide.size() == 1 && !ReadingOf(wide[0]).empty()) {
                sameSound[ReadingOf(wide[0])].push_back(wide[0]);
            }
        }
    }
    WordLibrary library;
    for (std::size_t i = 0; i < 3000; ++i) {
        library.lists[i % kCategoryCount].push_back(character() + character() + character());
    }
    // A word with its last character replaced by another of the same sound, when there is one.
    const auto soundAlike = [&](const AnsiText& word) {
        WideText wide = GbkCodec::toWide(word);
        for (const char16_t other : sameSound[ReadingOf(wide.back())]) {
            if (other != wide.back()) {
                wide.back() = other;
                break;
            }
        }
        return GbkCodec::fromWide(wide);
    };
    std::vector<std::pair<WideText, AnsiText>> titles;
    for (std::size_t t = 0; t < 200; ++t) {
        AnsiText title;
        while (title.size() < 120) {
            const AnsiText& word = library.lists[random() % kCategoryCount][random() % 400];
            title += random() % 8 == 0 ? soundAlike(word) + "，" : character();
        }
        titles.emplace_back(GbkCodec::toWide(title), title);
    }
    const RoundCount count = CountSoundAlikesOnceGrown(library, titles, VariantKind::Homophone);
    EXPECT_EQ(count.allocated, 0u);
    EXPECT_GT(count.found, titles.size()) << "the titles must hold homophones for the count to mean anything";
}

// Claims, over titles that hold rules' words and numbers in every writing, some near an exception, each title longer
// or shorter than the one before.
TEST(MatchAllocation, ClaimsAllocateNothingOnceTheScratchHasGrown) {
    WordLibrary library;
    library[Category::General] = {test::gbk("第一")};
    library.exceptions = {test::gbk("防治咳嗽指南")};
    const std::optional<std::string> fault =
        ParseClaimRules(test::gbk("<{时间}>|天|个月|<\r\n<{病}>|咳嗽|失眠|<\r\n"
                                  "<通用>|减重|瘦/瘦了|2|{数}|0|斤|<\r\n<通用>|见效|{数}|0|{时间}|8|就好了|<\r\n"
                                  "<普通商品>|治病|治/告别|4|{病}|<\r\n"),
                        library.claims);
    ASSERT_EQ(fault, std::nullopt);
    std::mt19937 random(936);
    const std::vector<std::string_view> pieces{"瘦了", "3",    "三",   "十五", "斤",           "天",   "个月", "就好了",
                                               "治",   "告别", "咳嗽", "失眠", "防治咳嗽指南", "今天", "，",   "我们"};
    std::vector<AnsiText> titles;
    for (std::size_t t = 0; t < 200; ++t) {
        AnsiText title;
        const std::size_t length = 20 + random() % 300;
        while (title.size() < length) {
            title += test::gbk(pieces[random() % pieces.size()]);
        }
        titles.push_back(title);
    }
    const WordMatcher matcher(library);
    MatchScratch scratch;
    const RoundCount count = CountOnceGrown(titles, [&](const AnsiText& title) {
        matcher.findClaims(title, scratch);
        return scratch.claims().size();
    });
    EXPECT_EQ(count.allocated, 0u);
    EXPECT_GT(count.found, titles.size()) << "the titles must hold claims for the count to mean anything";
}

} // namespace
} // namespace qingtan
