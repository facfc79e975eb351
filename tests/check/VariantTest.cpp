#include "CharacterNumbers.h"
#include "CheckReport.h"
#include "LoadedNormalizer.h"
#include "NamedCase.h"
#include "RandomLibrary.h"
#include "TestText.h"
#include "TextUtilities.h"
#include "TitleCheck.h"
#include "VariantScan.h"
#include "WordLibrary.h"
#include "WordScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unicode/uchar.h>

namespace qingtan {
namespace {

using test::operator<<;

using test::gbk;

// Spans are byte offsets of the GBK title: € is one byte there, 中 and the full-width letters two, 😀 one "?".
TEST(VariantFinding, SpansAreByteOffsetsOfTheGbkTitle) {
    WordLibrary library;
    library[Category::Uncivil] = {"tmd"};
    const WordMatcher matcher(library, &normalizer());
    const std::vector<std::pair<const char*, std::pair<std::size_t, std::size_t>>> cases{
        {"€TMD", {1, 4}}, {"中ＴＭＤ", {2, 8}}, {"😀T M D", {1, 6}}, {"中文\U000E0001tmD", {5, 8}}};
    for (const auto& [title, span] : cases) {
        CheckState state;
        ASSERT_TRUE(RunCheck(state, matcher, GbkCodec::utf8ToWide(title), {}, [](const AnsiText&, ColorRef) {}));
        ASSERT_EQ(state.variants.size(), 1u) << title;
        EXPECT_EQ(std::make_pair(state.variants[0].begin, state.variants[0].end), span) << title;
    }
}

// Spans are traced to code page 936 on this: every character of the BMP (surrogates aside) becomes one character
// there, whatever stands around it.
TEST(VariantFinding, EveryBmpCharacterIsOneGbkCharacter) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) {
            continue;
        }
        const std::u16string text{u'a', static_cast<char16_t>(c), u'a'};
        const AnsiText converted = WideToOemText(text);
        ASSERT_TRUE(converted.size() >= 3 && converted.front() == 'a' && converted.back() == 'a' &&
                    converted.size() == 2 + CharacterLength(converted, 1))
            << "U+" << std::hex << static_cast<unsigned>(c) << ": " << test::hex(converted);
    }
}

// The default library holds words with signs of their own: 100% is no variant in every title with 100 in it, and
// TOP.1 none in TOP1. Each finding as its word and the text of its span.
TEST(VariantFinding, DefaultLibraryWordsKeepTheirOwnSigns) {
    WordLibrary library;
    TextArray lines;
    ASSERT_TRUE(LoadWordLibraryFile(QINGTAN_DEFAULT_LIBRARY, library, lines, [](const AnsiText&, ColorRef) {}));
    const WordMatcher matcher(library, &normalizer());
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"倒计时100天", {}},
        {"100块钱的耳机", {}},
        {"100 %有效", {"100%「100 %」", "100%有效「100 %有效」"}},
        {"１００％", {"100%「１００％」"}},
        {"TOP1", {"Top1「TOP1」", "top1「TOP1」"}},
        {"TOP．1", {"TOP1「TOP．1」", "Top1「TOP．1」", "top1「TOP．1」", "TOP.1「TOP．1」", "top.1「TOP．1」"}},
    };
    for (const auto& [title, expected] : cases) {
        CheckState state;
        ASSERT_TRUE(RunCheck(state, matcher, GbkCodec::utf8ToWide(title), {}, [](const AnsiText&, ColorRef) {}));
        std::vector<std::string> found;
        for (const VariantFinding& v : state.variants) {
            found.push_back(test::utf8(library[v.category][v.entry]) + "「" +
                            test::utf8(state.currentTitle.substr(v.begin, v.end - v.begin)) + "」");
        }
        EXPECT_EQ(found, expected) << title;
    }
}

// The matcher reads a variant's signs in the title as written, and the reference after converting: the converter
// must leave punctuation and symbols alone, and make none.
TEST(VariantFinding, TraditionalConversionLeavesSignsAlone) {
    const std::unique_ptr<TraditionalToSimplified> converter = TraditionalToSimplified::Load();
    ASSERT_NE(converter, nullptr);
    const auto sign = [](char32_t c) {
        return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
    };
    std::vector<ConvertedCharacter> converted;
    for (char32_t c = 1; c < 0x30000; ++c) {
        if (!converter->touches(c)) {
            continue;
        }
        ASSERT_FALSE(sign(c)) << "U+" << std::hex << static_cast<unsigned>(c);
        const std::u32string text{c};
        if (converter->convert(text, converted)) {
            for (const ConvertedCharacter& out : converted) {
                ASSERT_FALSE(sign(out.codePoint)) << "U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
}

TEST(VariantFinding, OnlyTheCheckedCategoriesAndEachEntryOfTheWord) {
    WordLibrary library;
    library[Category::General] = {"tmd", gbk("第一"), "tmd"};
    library[Category::Uncivil] = {"TMD"};
    library[Category::Goods] = {"tmd"};
    CategorySelection selection{false, {}};
    selection.ticked[IndexOf(Category::General)] = true;
    selection.ticked[IndexOf(Category::Uncivil)] = true;
    CheckState state;
    ASSERT_TRUE(
        RunCheck(state, WordMatcher(library, &normalizer()), u"Tmd", selection, [](const AnsiText&, ColorRef) {}));
    EXPECT_EQ(state.variants,
              (std::vector<VariantFinding>{
                  {Category::Uncivil, 0, 0, 3}, {Category::General, 0, 0, 3}, {Category::General, 2, 0, 3}}));
    ResetCheckState(state);
    EXPECT_TRUE(state.variants.empty());
}

// Characters drawn so that words and their variants meet often: letters in both cases and widths, separators of
// every kind, signs in both widths, traditional characters and the phrases that decide them, characters outside code
// page 936.
const std::vector<std::u16string> kPieces{
    u"a",      u"B",      u"ｂ",     u"Ａ",   u"1",  u"１", u" ",  u"　", u"-",  u"．", u"*",  u"😀",
    u"\u200b", u"\u200d", u"\ufe0f", u"🏻", u"🇨",  u"第", u"一", u"网", u"網", u"乾", u"隆", u"干",
    u"瞭",     u"解",     u"了",     u"著",   u"名", u"𠀀", u"€",  u"?",  u"%",  u"％", u".",  u"①",
    u"⑴",      u"⒈",      u"⑩",      u"Ⓑ",    u"™",  u"㎏", u"ﬁ",  u"²",  u"㊀", u"…",  u"𝐁",  u"﹪"};

TEST(VariantMatcher, AgreesWithTheReferenceOnRandomLibrariesAndTitles) {
    std::mt19937 random(20261212);
    for (int round = 0; round < 150; ++round) {
        const WordLibrary library = test::RandomLibrary(random, 4, [&](WordList& list) {
            list.push_back(GbkCodec::fromWide(test::RandomText(random, kPieces, 4)));
        });
        const WordMatcher matcher(library, &normalizer());
        MatchScratch scratch;
        for (int t = 0; t < 20; ++t) {
            const std::u16string title = test::RandomText(random, kPieces, 16);
            const AnsiText gbkTitle = WideToOemText(title);
            matcher.match(gbkTitle, scratch);
            matcher.findVariants(title, gbkTitle, scratch);
            ASSERT_EQ(scratch.variants(), test::ScanVariants(library, title, true))
                << "title " << GbkCodec::wideToUtf8(title);
        }
    }
}

// With exceptions, the reference's variants of the words less those inside a place where an exception stands: exactly
// (where a character of the GBK title begins) or as the reference finds its variants.
TEST(VariantMatcher, ExceptionsDropWhatTheReferenceFindsInsideTheirPlaces) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 150; ++round) {
        WordLibrary library = test::RandomLibrary(random, 4, [&](WordList& list) {
            list.push_back(GbkCodec::fromWide(test::RandomText(random, kPieces, 3)));
        });
        WordLibrary exceptions;
        for (std::size_t n = 1 + random() % 3; n > 0; --n) {
            exceptions.lists[0].push_back(GbkCodec::fromWide(test::RandomText(random, kPieces, 5)));
        }
        const WordLibrary withoutExceptions = library;
        library.exceptions = exceptions.lists[0];
        const WordMatcher matcher(library, &normalizer());
        MatchScratch scratch;
        for (int t = 0; t < 20; ++t) {
            const std::u16string title = test::RandomText(random, kPieces, 16);
            const AnsiText gbkTitle = WideToOemText(title);
            std::vector<std::pair<std::size_t, std::size_t>> places;
            const std::vector<bool> starts = CharacterStarts(gbkTitle);
            for (const AnsiText& exception : library.exceptions) {
                for (std::size_t at = 0; at + exception.size() <= gbkTitle.size(); ++at) {
                    if (starts[at] && gbkTitle.compare(at, exception.size(), exception) == 0) {
                        places.emplace_back(at, at + exception.size());
                    }
                }
            }
            for (const VariantFinding& place : test::ScanVariants(exceptions, title, true)) {
                places.emplace_back(place.begin, place.end);
            }
            std::vector<VariantFinding> expected = test::ScanVariants(withoutExceptions, title, true);
            std::erase_if(expected, [&](const VariantFinding& v) {
                return std::any_of(places.begin(), places.end(),
                                   [&](const auto& place) { return place.first <= v.begin && v.end <= place.second; });
            });
            matcher.match(gbkTitle, scratch);
            matcher.findVariants(title, gbkTitle, scratch);
            ASSERT_EQ(scratch.variants(), expected) << "title " << GbkCodec::wideToUtf8(title);
        }
    }
}

} // namespace
} // namespace qingtan
