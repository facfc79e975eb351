#include "ClaimMatcher.h"
#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryAdditions.h"
#include "TitleCheck.h"
#include "VariantNormalizer.h"
#include "WordLibrary.h"
#include "WordMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qingtan {
namespace {

// One line of the regression set: what a reviewer would say of the title, and the half it belongs to (A and B are
// the ones the library and the claim rules may be tuned on; C, in the claims set, is measured and never tuned on).
struct RegressionTitle {
    bool violating = false;
    std::string half;
    std::string title; // UTF-8
    std::string kind;  // claims set only: claim, pinyin, homophone or ordinary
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
        std::getline(fields, title.title, '\t');
        std::getline(fields, title.kind);
        EXPECT_TRUE(verdict == "violating" || verdict == "clean") << line;
        EXPECT_TRUE(title.half == "A" || title.half == "B" || title.half == "C") << line;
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
    for (const ClaimFinding& claim : state.claims) {
        words += " rule:" + GbkCodec::toUtf8(library.claims.rules[claim.rule].name);
    }
    return words;
}

// What a group of titles (a half, or a kind within a half) found and missed.
struct Tally {
    int violatingFound = 0;
    int violatingTotal = 0;
    int cleanFlagged = 0;
    int cleanTotal = 0;
    std::string misses;
    std::string found;
    std::string falseAlarms;

    // A flagged title has the words found in it; an unflagged one has none.
    void record(const RegressionTitle& title, const std::optional<std::string>& words) {
        if (title.violating) {
            ++violatingTotal;
            if (words) {
                ++violatingFound;
                found += "  found:" + *words + " in " + title.title + "\n";
            } else {
                misses += "  missed: " + title.title + "\n";
            }
        } else {
            ++cleanTotal;
            if (words) {
                ++cleanFlagged;
                falseAlarms += "  flagged:" + *words + " in " + title.title + "\n";
            }
        }
    }

    void add(const Tally& other) {
        violatingFound += other.violatingFound;
        violatingTotal += other.violatingTotal;
        cleanFlagged += other.cleanFlagged;
        cleanTotal += other.cleanTotal;
    }
};

// The default claim rules, which must be whole.
ClaimRules defaultClaimRules() {
    const ByteBuffer bytes = ReadWholeFile(QINGTAN_DEFAULT_CLAIM_RULES);
    ClaimRules rules;
    const std::optional<std::string> fault = ParseClaimRules(std::string_view(bytes.data(), bytes.size()), rules);
    EXPECT_EQ(fault, std::nullopt);
    return rules;
}

// The default library and exceptions, every category checked and variants counted, as the window shows them.
class LibraryRegression : public testing::Test {
protected:
    void SetUp() override {
        TextArray lines;
        const LibraryLoadResult load = LoadWordLibraryFile(QINGTAN_DEFAULT_LIBRARY, library, lines, ignore);
        ASSERT_TRUE(load && !load.fault) << load.fault.value_or("the default library did not load");
        const auto exceptionsFault = LoadExceptionsFile(QINGTAN_DEFAULT_EXCEPTIONS, library, ignore);
        ASSERT_FALSE(exceptionsFault) << *exceptionsFault;
        ASSERT_FALSE(library.exceptions.empty()) << "the default exceptions did not load";
        ASSERT_TRUE(VariantNormalizer::Available()) << "this build finds no variants";
        normalizer = std::make_unique<VariantNormalizer>(TraditionalToSimplified::Load());
        ASSERT_TRUE(normalizer->convertsTraditional()) << "OpenCC's t2s.json did not load";
        matcher = std::make_unique<WordMatcher>(library, normalizer.get());
        soundAlikes = std::make_unique<WordMatcher>(library, normalizer.get(), SoundAlikes::On);
        withRules = library;
        withRules.claims = defaultClaimRules();
        everyKind = std::make_unique<WordMatcher>(withRules, normalizer.get(), SoundAlikes::On);
    }

    // The matchers the regression sets are measured with, and how each is named.
    std::vector<std::pair<const WordMatcher*, const char*>> matchers() const {
        return {{matcher.get(), "sound-alikes off"},
                {soundAlikes.get(), "sound-alikes on"},
                {everyKind.get(), "every kind (claim rules, sound-alikes)"}};
    }

    // The words found in a title, or nothing when the check flags it not at all.
    std::optional<std::string> findings(const RegressionTitle& title) const { return findings(title, *matcher); }
    std::optional<std::string> findings(const RegressionTitle& title, const WordMatcher& by) const {
        CheckState state;
        EXPECT_TRUE(RunCheck(state, by, GbkCodec::utf8ToWide(title.title), {}, ignore)) << title.title;
        if (state.occurrences.empty() && state.variants.empty() && state.claims.empty()) {
            return std::nullopt;
        }
        return foundWords(state, by.library());
    }

    static void ignore(const AnsiText&, ColorRef) {}

    WordLibrary library;
    std::unique_ptr<VariantNormalizer> normalizer;
    std::unique_ptr<WordMatcher> matcher;
    std::unique_ptr<WordMatcher> soundAlikes; // the same with sound-alikes on
    WordLibrary withRules;                    // the same with the default claim rules
    std::unique_ptr<WordMatcher> everyKind;   // with the claim rules and sound-alikes on, as the programs check
};

// Prints what each half finds and misses, with sound-alikes off and on, and holds the whole set to 9 in 10 violating
// titles found and at most 1 in 20 clean titles flagged; sound-alikes must flag no clean title more.
TEST_F(LibraryRegression, DefaultLibraryFindsViolatingTitlesAndSparesCleanOnes) {
    const std::vector<RegressionTitle> titles = readTitles(QINGTAN_REGRESSION_TITLES);
    std::vector<Tally> wholes;
    for (const auto& [by, name] : matchers()) {
        const std::string label = std::string(name) + ", ";
        std::array<Tally, 2> halves;
        for (const RegressionTitle& title : titles) {
            halves[title.half == "A" ? 0 : 1].record(title, findings(title, *by));
        }
        Tally& whole = wholes.emplace_back();
        for (std::size_t half = 0; half < halves.size(); ++half) {
            const Tally& tally = halves[half];
            ASSERT_GT(tally.violatingTotal, 0);
            ASSERT_GT(tally.cleanTotal, 0);
            std::cout << label << "half " << (half == 0 ? 'A' : 'B') << ": violating found " << tally.violatingFound
                      << "/" << tally.violatingTotal << ", clean flagged " << tally.cleanFlagged << "/"
                      << tally.cleanTotal << "\n"
                      << tally.misses << tally.falseAlarms;
            whole.add(tally);
        }
        std::cout << label << "whole set: violating found " << whole.violatingFound << "/" << whole.violatingTotal
                  << ", clean flagged " << whole.cleanFlagged << "/" << whole.cleanTotal << "\n";
        EXPECT_GE(whole.violatingFound * 10, whole.violatingTotal * 9) << label;
        EXPECT_LE(whole.cleanFlagged * 20, whole.cleanTotal) << label;
    }
    EXPECT_LE(wholes[1].cleanFlagged, wholes[0].cleanFlagged) << "sound-alikes flag clean titles";
    EXPECT_LE(wholes[2].cleanFlagged, wholes[0].cleanFlagged) << "claim rules and sound-alikes flag clean titles";
}

// Ordinary titles of the claims set the words and variants flag today. Claims and sound-alikes are mostly missed
// until rules and readings exist; the ordinary titles that hold the same numbers, diseases and readings must not
// start firing when they come. Today's two: 妈的 in 我妈的, 第一 in 第一顿.
constexpr int kOrdinaryFlaggedToday = 2;

// Prints, per kind and half, the violating titles found and the ordinary ones flagged, with sound-alikes off and on,
// and holds the ordinary ones to no more false alarms than today either way.
TEST_F(LibraryRegression, ClaimsSetOrdinaryTitlesFireNoMoreThanToday) {
    const std::vector<RegressionTitle> titles = readTitles(QINGTAN_REGRESSION_CLAIMS);
    const std::array<std::string, 4> kinds{"claim", "pinyin", "homophone", "ordinary"};
    for (const RegressionTitle& title : titles) {
        ASSERT_NE(std::find(kinds.begin(), kinds.end(), title.kind), kinds.end()) << title.title;
        ASSERT_EQ(title.kind == "ordinary", !title.violating) << title.title;
    }
    for (const auto& [by, label] : matchers()) {
        std::map<std::pair<std::string, std::string>, Tally> tallies;
        for (const RegressionTitle& title : titles) {
            tallies[{title.kind, title.half}].record(title, findings(title, *by));
        }
        Tally whole;
        for (const std::string& kind : kinds) {
            for (const std::string half : {"A", "B", "C"}) {
                const Tally& tally = tallies[{kind, half}];
                // Half C holds claims and ordinary titles only.
                const bool expected = half != "C" || kind == "claim" || kind == "ordinary";
                ASSERT_EQ(tally.violatingTotal + tally.cleanTotal > 0, expected) << kind << " in half " << half;
                if (!expected) {
                    continue;
                }
                std::cout << label << ", " << kind << " half " << half << ": ";
                if (tally.violatingTotal > 0) {
                    std::cout << "violating found " << tally.violatingFound << "/" << tally.violatingTotal << "\n"
                              << tally.found;
                } else {
                    std::cout << "clean flagged " << tally.cleanFlagged << "/" << tally.cleanTotal << "\n"
                              << tally.falseAlarms;
                }
                whole.add(tally);
            }
        }
        std::cout << label << ", claims set: violating found " << whole.violatingFound << "/" << whole.violatingTotal
                  << ", ordinary flagged " << whole.cleanFlagged << "/" << whole.cleanTotal << "\n";
        EXPECT_GE(whole.violatingTotal, 90);
        EXPECT_GE(whole.cleanTotal, whole.violatingTotal);
        EXPECT_LE(whole.cleanFlagged, kOrdinaryFlaggedToday) << label;
    }
}

// The claims the issue and data/README.md name, each found by the rule named where the text given stands.
TEST_F(LibraryRegression, DefaultClaimRulesFindTheClaimsTheyAreWrittenFrom) {
    const ClaimRules rules = defaultClaimRules();
    const ClaimMatcher claims(rules, library.exceptions);
    struct Case {
        std::string title;
        std::string rule;
        std::string found;
    };
    const std::vector<Case> cases{
        {"7天瘦10斤", "减重承诺", "瘦10斤"},
        {"一个月瘦了20斤", "减重承诺", "瘦了20斤"},
        {"三周掉秤8斤", "减重承诺", "掉秤8斤"},
        {"治咳嗽", "治某病", "治咳嗽"},
        {"降血压", "降三高", "降血压"},
        {"告别失眠", "治疗疾病", "告别失眠"},
        {"喝好了我的胃病", "治疗疾病", "喝好了我的胃病"},
        {"包过", "包过承诺", "包过"},
        {"不过退款", "不过退款", "不过退款"},
        {"保证提分", "保证提分", "保证提分"},
        {"稳赚", "稳赚承诺", "稳赚"},
        {"三个月翻三倍", "翻倍承诺", "翻三倍"},
        {"零风险", "稳赚承诺", "零风险"},
        {"三周掉了七斤", "减重承诺", "掉了七斤"},
        {"半个月腰围小了5cm", "围度承诺", "腰围小了5cm"},
        {"长高5厘米", "长高承诺", "长高5厘米"},
        {"能降尿酸", "降三高", "降尿酸"},
        {"宝宝湿疹全消了", "病症痊愈", "湿疹全消了"},
        {"孩子近视降了100度", "病症痊愈", "近视降了"},
        {"喷三天就通了", "见效天数", "三天就通了"},
        {"半小时体温就降下来", "见效天数", "半小时体温就降下来"},
        {"保证不高反", "保证功效", "保证不高反"},
        {"21天脸上的斑淡了一大半", "祛斑祛痘", "斑淡了"},
        {"用一个月掉发都止住了", "生发承诺", "掉发都止住"},
        {"开不了口退全部学费", "不过退款", "开不了口退全部学费"},
        {"三个月雅思稳上7分", "分数承诺", "稳上7分"},
        {"30天提高50分", "提分天数", "30天提高50分"},
        {"亏了我全额补给你", "亏损包赔", "亏了我全额补"},
        {"三个月收益翻番", "限期翻倍", "三个月收益翻"},
        {"每月稳拿5%收益", "稳拿收益", "稳拿5%"},
        {"投一万 一年后拿回三万", "投入回报", "投一万 一年后拿回三万"},
        {"每天半小时 月入两万", "轻松收入", "每天半小时 月入两万"},
        {"月入两万 不用本钱", "收入无本", "月入两万 不用本钱"},
    };
    for (const Case& row : cases) {
        const AnsiText title = GbkCodec::fromUtf8(row.title);
        std::vector<std::string> found;
        for (const ClaimFinding& finding : claims.findings(title)) {
            found.push_back(GbkCodec::toUtf8(rules.rules[finding.rule].name) + "「" +
                            GbkCodec::toUtf8(title.substr(finding.begin, finding.end - finding.begin)) + "」");
        }
        EXPECT_NE(std::find(found.begin(), found.end(), row.rule + "「" + row.found + "」"), found.end())
            << row.title << ":" << testing::PrintToString(found);
    }
}

// The default claim rules alone on the claims set: per half, the claim titles they find and the ordinary titles they
// fire on, and per rule the same for halves A and B, the halves they are written on (C is only measured). A rule
// that fires on more ordinary titles of A and B than the claims it finds there is not kept.
TEST_F(LibraryRegression, DefaultClaimRulesFindMoreClaimsThanTheyFalselyFlag) {
    const ClaimRules rules = defaultClaimRules();
    ASSERT_FALSE(rules.empty());
    const ClaimMatcher claims(rules, library.exceptions);

    std::map<std::string, Tally> halves;
    std::vector<Tally> rulesInHalvesAB(rules.rules.size());
    for (const RegressionTitle& title : readTitles(QINGTAN_REGRESSION_CLAIMS)) {
        if (title.kind != "claim" && title.kind != "ordinary") {
            continue;
        }
        const std::vector<ClaimFinding> found = claims.findings(GbkCodec::fromUtf8(title.title));
        std::optional<std::string> names;
        for (std::size_t rule = 0; rule < rules.rules.size(); ++rule) {
            const bool fired = std::any_of(found.begin(), found.end(),
                                           [rule](const ClaimFinding& finding) { return finding.rule == rule; });
            if (fired) {
                names = names.value_or("") + " " + GbkCodec::toUtf8(rules.rules[rule].name);
            }
            if (title.half != "C" && (fired || title.violating)) {
                rulesInHalvesAB[rule].record(title, fired ? std::optional<std::string>("") : std::nullopt);
            }
        }
        halves[title.half].record(title, names);
    }
    for (const auto& [half, tally] : halves) {
        std::cout << "claim rules, half " << half << ": claims found " << tally.violatingFound << "/"
                  << tally.violatingTotal << ", ordinary flagged " << tally.cleanFlagged << "/" << tally.cleanTotal
                  << "\n"
                  << tally.found << tally.misses << tally.falseAlarms;
    }
    for (std::size_t rule = 0; rule < rules.rules.size(); ++rule) {
        const Tally& tally = rulesInHalvesAB[rule];
        std::cout << "  rule " << GbkCodec::toUtf8(rules.rules[rule].name) << " in halves A and B: finds "
                  << tally.violatingFound << ", flags " << tally.cleanFlagged << " ordinary\n";
        EXPECT_LE(tally.cleanFlagged, tally.violatingFound) << GbkCodec::toUtf8(rules.rules[rule].name);
    }
}

// The clean titles of the first regression set: the claim rules flag none that the words and variants spare, so that
// the check flags no more of them than before the rules.
TEST_F(LibraryRegression, DefaultClaimRulesFlagNoMoreCleanTitles) {
    const ClaimRules rules = defaultClaimRules();
    const ClaimMatcher claims(rules, library.exceptions);
    int clean = 0;
    for (const RegressionTitle& title : readTitles(QINGTAN_REGRESSION_TITLES)) {
        if (title.violating) {
            continue;
        }
        ++clean;
        const std::vector<ClaimFinding> found = claims.findings(GbkCodec::fromUtf8(title.title));
        if (!found.empty()) {
            std::cout << "claim rules flag the clean title " << title.title << ": "
                      << GbkCodec::toUtf8(rules.rules[found.front().rule].name) << "\n";
        }
        EXPECT_TRUE(found.empty() || findings(title)) << title.title;
    }
    EXPECT_GT(clean, 100);
}

} // namespace
} // namespace qingtan
