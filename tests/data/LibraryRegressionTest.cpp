#include "GbkCodec.h"
#include "LibraryAdditions.h"
#include "TitleCheck.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"
#include "WordMatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace qingtan {
namespace {

// One line of the regression set: what a reviewer would say of the title, and the half it belongs to (A is the one
// the library may be tuned on, B is held out).
struct RegressionTitle {
    bool violating = false;
    std::string half;
    std::string title; // UTF-8
};

std::vector<RegressionTitle> readTitles(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<RegressionTitle> titles;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string verdict;
        std::string domain;
        RegressionTitle title;
        std::getline(fields, verdict, '\t');
        std::getline(fields, title.half, '\t');
        std::getline(fields, domain, '\t');
        std::getline(fields, title.title);
        EXPECT_TRUE(verdict == "violating" || verdict == "clean") << line;
        EXPECT_TRUE(title.half == "A" || title.half == "B") << line;
        title.violating = verdict == "violating";
        titles.push_back(std::move(title));
    }
    return titles;
}

// The words a check found, exact ones by category and variants marked, for the lists of misses and false alarms.
std::string foundWords(const CheckState& state, const WordLibrary& library) {
    std::string words;
    for (const Category category : kAllCategories) {
        if (!state.findingSet(category).empty()) {
            words += " " + GbkCodec::toUtf8(state.findingSet(category));
        }
    }
    for (const VariantFinding& variant : state.variants) {
        words += " ~" + GbkCodec::toUtf8(library[variant.category][variant.entry]);
    }
    return words;
}

struct Tally {
    int violatingFound = 0;
    int violatingTotal = 0;
    int cleanFlagged = 0;
    int cleanTotal = 0;
    std::string misses;
    std::string falseAlarms;

    void add(const Tally& other) {
        violatingFound += other.violatingFound;
        violatingTotal += other.violatingTotal;
        cleanFlagged += other.cleanFlagged;
        cleanTotal += other.cleanTotal;
    }
};

// The default library and exceptions against the regression set, every category checked and variants counted, as
// the window shows them: prints what each half finds and misses, and holds the whole set to 9 in 10 violating titles
// found and at most 1 in 20 clean titles flagged.
TEST(LibraryRegression, DefaultLibraryFindsViolatingTitlesAndSparesCleanOnes) {
    const auto ignore = [](const AnsiText&, ColorRef) {};
    WordLibrary library;
    TextArray lines;
    const LibraryLoadResult load = LoadWordLibraryFile(QINGTAN_DEFAULT_LIBRARY, library, lines, ignore);
    ASSERT_TRUE(load && !load.fault) << load.fault.value_or("the default library did not load");
    const auto exceptionsFault = LoadExceptionsFile(QINGTAN_DEFAULT_EXCEPTIONS, library, ignore);
    ASSERT_FALSE(exceptionsFault) << *exceptionsFault;
    ASSERT_FALSE(library.exceptions.empty()) << "the default exceptions did not load";
    ASSERT_TRUE(VariantNormalizer::Available()) << "this build finds no variants";
    const VariantNormalizer normalizer(TraditionalToSimplified::Load());
    ASSERT_TRUE(normalizer.convertsTraditional()) << "OpenCC's t2s.json did not load";
    const WordMatcher matcher(library, &normalizer);

    const std::vector<RegressionTitle> titles = readTitles(QINGTAN_REGRESSION_TITLES);
    std::array<Tally, 2> halves;
    for (const RegressionTitle& title : titles) {
        CheckState state;
        ASSERT_TRUE(RunCheck(state, matcher, GbkCodec::utf8ToWide(title.title), {}, ignore)) << title.title;
        const bool flagged = !state.occurrences.empty() || !state.variants.empty();
        Tally& tally = halves[title.half == "A" ? 0 : 1];
        if (title.violating) {
            ++tally.violatingTotal;
            tally.violatingFound += flagged ? 1 : 0;
            if (!flagged) {
                tally.misses += "  missed: " + title.title + "\n";
            }
        } else {
            ++tally.cleanTotal;
            if (flagged) {
                ++tally.cleanFlagged;
                tally.falseAlarms += "  flagged:" + foundWords(state, library) + " in " + title.title + "\n";
            }
        }
    }

    Tally whole;
    for (std::size_t half = 0; half < halves.size(); ++half) {
        const Tally& tally = halves[half];
        ASSERT_GT(tally.violatingTotal, 0);
        ASSERT_GT(tally.cleanTotal, 0);
        std::cout << "half " << (half == 0 ? 'A' : 'B') << ": violating found " << tally.violatingFound << "/"
                  << tally.violatingTotal << ", clean flagged " << tally.cleanFlagged << "/" << tally.cleanTotal << "\n"
                  << tally.misses << tally.falseAlarms;
        whole.add(tally);
    }
    std::cout << "whole set: violating found " << whole.violatingFound << "/" << whole.violatingTotal
              << ", clean flagged " << whole.cleanFlagged << "/" << whole.cleanTotal << "\n";
    EXPECT_GE(whole.violatingFound * 10, whole.violatingTotal * 9);
    EXPECT_LE(whole.cleanFlagged * 20, whole.cleanTotal);
}

} // namespace
} // namespace qingtan
