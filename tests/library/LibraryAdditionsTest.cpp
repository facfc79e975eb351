/*
 * Tests the parsers, writer and loader for the files that add to the word library: the one-line
 * exceptions file, the own-words file with its category and exceptions lines, and the claims rules
 * file. Each parser fills what it could read and returns an optional fault text that names what is
 * wrong. AddOwnWords merges own words into a WordLibrary and marks the appended ones as own. The
 * LoadLibraryAdditions fixture points the loader at a temporary directory and records each status
 * it shows, so tests can check that damaged or unreadable files are shown in red, in exceptions,
 * claims, own-words order, while good content still loads.
 */
#include "LibraryAdditions.h"

#include "TempDir.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <vector>

namespace qingtan {
namespace {

using test::gbk;

// Converts each UTF-8 literal with test::gbk, so expected lists compare byte for byte with what
// the parsers store.
WordList words(std::initializer_list<std::string_view> utf8) {
    WordList list;
    for (const std::string_view word : utf8) {
        list.push_back(gbk(word));
    }
    return list;
}

TEST(ParseExceptions, TakesTheOneLineAndNamesWhatIsWrong) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> taken;
        std::string_view fault; // a part of the fault's text; empty for a whole file
    };
    // Words are expected even when a fault is reported. A repeated 最近 is kept once, the final line
    // end is optional, and LF alone is accepted. Two lines still give both lines' words. A line
    // naming 通用 gives none, and the NUL case still takes 最近.
    const std::vector<Case> cases{
        {"<例外词>|最近|第一次|最近|<\r\n", {"最近", "第一次"}, ""},
        {"<例外词>|最近|<", {"最近"}, ""},
        {"<例外词>||<\r\n", {}, ""},
        {"<例外词>|最近|<\n", {"最近"}, ""},
        {"", {}, "0 non-empty lines"},
        {"<例外词>|最近|<\r\n<例外词>|第一次|<\r\n", {"最近", "第一次"}, "2 non-empty lines"},
        {"<通用>|最近|<\r\n", {}, "names \"通用\", not 例外词"},
        {"<例外词>|最近|第一次\r\n", {}, "line 1 must end with |<"},
        {"<例外词>|最近|<第一次|<\r\n", {}, "line 1 must end with |<"},
        {"例外词|最近|<\r\n", {}, "line 1 must begin with <name>|"},
        {std::string_view("<例外词>|最近|<\r\n\0<例外词>|x|<", 34), {"最近"}, "NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WordList taken;
        // ParseExceptions returns no value on success and the fault text otherwise, and it fills
        // taken either way, so both are checked for every case.
        const auto fault = ParseExceptions(gbk(c.text), taken);
        WordList expected;
        for (const std::string_view word : c.taken) {
            expected.push_back(gbk(word));
        }
        EXPECT_EQ(taken, expected);
        if (c.fault.empty()) {
            // gtest evaluates the streamed message only when the expectation fails, that is when a
            // fault is present, so dereferencing it here is guarded.
            EXPECT_FALSE(fault) << *fault;
        } else {
            ASSERT_TRUE(fault);
            EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
        }
    }
}

TEST(ParseOwnWords, TakesTheGoodLinesOfADamagedFile) {
    OwnWords own;
    const auto fault = ParseOwnWords(gbk("<通用>|顶流|顶流|<\n"
                                         "<化妆品>|美白|\n"
                                         "<例外词>|最近|<\r\n"
                                         "<通用>|爆款|<\r\n"
                                         "<闲话>|x|<\r\n"),
                                     own);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("line 2"), std::string::npos) << *fault;
    EXPECT_EQ(own[Category::General], words({"顶流"}));
    EXPECT_TRUE(own[Category::Cosmetics].empty());
    EXPECT_EQ(own.exceptions, words({"最近"}));

    // An empty text is no fault and leaves every list empty.
    OwnWords none;
    EXPECT_FALSE(ParseOwnWords("", none));
    EXPECT_TRUE(none.empty());
}

// The expected text puts 不文明用语 before 普通商品 whatever order they were set in, then the exceptions
// line last, each line ending in CRLF. Parsing that text gives back the same lists, and nothing to
// write gives an empty text.
TEST(OwnWordsText, ReadsBackAsItWasWritten) {
    OwnWords own;
    own[Category::Goods] = words({"神器", "黑科技"});
    own[Category::Uncivil] = words({"靠"});
    own.exceptions = words({"最近"});
    const AnsiText text = OwnWordsText(own);
    EXPECT_EQ(text, gbk("<不文明用语>|靠|<\r\n<普通商品>|神器|黑科技|<\r\n<例外词>|最近|<\r\n"));
    OwnWords back;
    EXPECT_FALSE(ParseOwnWords(text, back));
    EXPECT_EQ(back.words, own.words);
    EXPECT_EQ(back.exceptions, own.exceptions);
    EXPECT_EQ(OwnWordsText(OwnWords{}), "");
}

TEST(AddOwnWords, AppendsNewWordsAsOwnAndSkipsWordsAlreadyThere) {
    WordLibrary library;
    library[Category::General] = words({"最", "第一"});
    library.exceptions = words({"最近"});
    OwnWords own;
    own[Category::General] = words({"第一", "顶流"});
    own.exceptions = words({"最近", "第一次"});
    // The library holds 最 and 第一 at indexes 0 and 1. Of own {第一, 顶流} only 顶流 is new, so it lands
    // at index 2 and is the only word marked own. Exceptions merge the same way: 最近 is kept once
    // and 第一次 is appended.
    AddOwnWords(library, own);
    EXPECT_EQ(library[Category::General], words({"最", "第一", "顶流"}));
    EXPECT_FALSE(library.isOwnWord(Category::General, 1));
    EXPECT_TRUE(library.isOwnWord(Category::General, 2));
    EXPECT_EQ(library.exceptions, words({"最近", "第一次"}));
}

class LoadLibraryAdditionsTest : public testing::Test {
protected:
    // Seeds 通用 with 最 before each load, so tests can tell appended own words from existing ones.
    // Every status the loader shows is recorded in order.
    AdditionsLoadResult load() {
        library[Category::General] = words({"最"});
        return LoadLibraryAdditions(dir.path(), library, [this](const AnsiText& text, ColorRef colour) {
            statuses.emplace_back(text, colour);
        });
    }

    test::TempDir dir;
    WordLibrary library;
    std::vector<std::pair<AnsiText, ColorRef>> statuses;
};

// When none of the three files exists, the loader reports no fault and shows no status, because
// absence is not an error.
TEST_F(LoadLibraryAdditionsTest, MissingFilesAddNothingInSilence) {
    const AdditionsLoadResult result = load();
    EXPECT_FALSE(result.exceptionsFault);
    EXPECT_FALSE(result.claimsFault);
    EXPECT_FALSE(result.ownWordsFault);
    EXPECT_TRUE(library.exceptions.empty());
    EXPECT_TRUE(library.claims.empty());
    EXPECT_TRUE(statuses.empty());
}

// The rules file beside the library: its whole rules join the library; a damaged line costs only its own rule and is
// named in red, between the exceptions' text and the own words'.
TEST_F(LoadLibraryAdditionsTest, RulesFileInGbkOrUtf8_DamagedLinesNamedInRedAndTheRestKept) {
    // A line defining the list {病症} followed by two rules. The list line is not a rule itself, so
    // only 治病 and 包过 are expected by name.
    const std::string_view rules = "<{病症}>|咳嗽|失眠|<\r\n<普通商品>|治病|治/告别|0|{病症}|<\r\n"
                                   "<通用>|包过|包过/不过退款|<\r\n";
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::string> ruleNames;
        std::string_view fault; // a part of the fault's text; empty for a whole file
    };
    const std::vector<Case> cases{
        {"gbk", gbk(rules), {"治病", "包过"}, ""},
        {"utf8", std::string(rules), {"治病", "包过"}, ""},
        {"empty", "", {}, ""},
        {"damagedSecondRule",
         gbk("<{病症}>|咳嗽|<\r\n<普通商品>|治病|治|0|{病症}|<\r\n<通用>|包过|包过|9x|退款|<\r\n"),
         {"治病"},
         "line 3"},
        {"unknownList", gbk("<普通商品>|治病|治|0|{病症}|<\r\n<通用>|包过|包过|<\r\n"), {"包过"}, "line 1"},
    };
    for (const Case& c : cases) {
        dir.write(kClaimsFileName, c.bytes);
        // The exceptions file has two lines, so it is damaged in every case and its red text is
        // always the first status. A claims fault then adds its red text after it, which checks
        // the order. Words from both exceptions lines still load.
        dir.write(kExceptionsFileName, gbk("<例外词>|最近|<\r\n<例外词>|最后|<\r\n"));
        // The fixture outlives each loop pass and load() only adds, so the library and statuses
        // are reset first.
        library = {};
        statuses.clear();

        const AdditionsLoadResult result = load();

        std::vector<std::string> names;
        for (const ClaimRule& rule : library.claims.rules) {
            names.push_back(test::utf8(rule.name));
        }
        EXPECT_EQ(names, c.ruleNames) << c.name;
        // The result carries the same rules that were joined into the library.
        EXPECT_EQ(result.claims.rules, library.claims.rules) << c.name;
        EXPECT_TRUE(result.exceptionsFault) << c.name;
        EXPECT_EQ(library.exceptions, words({"最近", "最后"})) << c.name;
        std::vector<std::pair<AnsiText, ColorRef>> expected{{ExceptionsFileDamagedText(), kRed}};
        if (c.fault.empty()) {
            EXPECT_FALSE(result.claimsFault) << c.name;
        } else {
            ASSERT_TRUE(result.claimsFault) << c.name;
            EXPECT_NE(result.claimsFault->find(c.fault), std::string::npos) << c.name << ": " << *result.claimsFault;
            expected.emplace_back(ClaimsFileDamagedText(), kRed);
        }
        EXPECT_EQ(statuses, expected) << c.name;
    }
}

TEST_F(LoadLibraryAdditionsTest, ReadsBothFilesInGbkOrUtf8AndNamesADamagedOneInRed) {
    dir.write(kExceptionsFileName, gbk("<例外词>|最近|<\r\n"));
    WriteWholeFile(dir.path() / OwnWordsFileName(), "<例外词>|最后一次|<\n<通用>|顶流|<\n<通用>|爆款|<\n");
    const AdditionsLoadResult result = load();
    EXPECT_FALSE(result.exceptionsFault);
    ASSERT_TRUE(result.ownWordsFault);
    EXPECT_NE(result.ownWordsFault->find("line 3"), std::string::npos);
    EXPECT_EQ(library.exceptions, words({"最近", "最后一次"}));
    EXPECT_EQ(library[Category::General], words({"最", "顶流"}));
    EXPECT_EQ(result.own[Category::General], words({"顶流"}));
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0], std::make_pair(OwnWordsFileDamagedText(), kRed));

    // Damaging the exceptions file as well gives two red statuses, the exceptions' text first.
    dir.write(kExceptionsFileName, gbk("<例外词>|最近|<\r\n<例外词>|最后|<\r\n"));
    statuses.clear();
    library = {};
    const AdditionsLoadResult twice = load();
    ASSERT_TRUE(twice.exceptionsFault);
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[0], std::make_pair(ExceptionsFileDamagedText(), kRed));
}

// A file that is there but cannot be read was taken for none: own words left out of the check in silence.
TEST_F(LoadLibraryAdditionsTest, PresentButUnreadable_NamedInRedAsAFault) {
    // A directory at each file's path makes the file present but unreadable. Each gets its own
    // fault and red status, in exceptions, claims, own-words order.
    std::filesystem::create_directory(dir.path() / kExceptionsFileName);
    std::filesystem::create_directory(dir.path() / kClaimsFileName);
    std::filesystem::create_directory(dir.path() / OwnWordsFileName());
    const AdditionsLoadResult result = load();
    EXPECT_TRUE(result.exceptionsFault);
    EXPECT_TRUE(result.claimsFault);
    EXPECT_TRUE(result.ownWordsFault);
    EXPECT_EQ(statuses, (std::vector<std::pair<AnsiText, ColorRef>>{{ExceptionsFileUnreadableText(), kRed},
                                                                    {ClaimsFileUnreadableText(), kRed},
                                                                    {OwnWordsFileUnreadableText(), kRed}}));
}

// SaveOwnWords writes the file the loader reads. The saved word lands at index 0 of 化妆品, since the
// seed only fills 通用, and it is marked own.
TEST_F(LoadLibraryAdditionsTest, SavedOwnWordsLoadBack) {
    OwnWords own;
    own[Category::Cosmetics] = words({"美白"});
    own.exceptions = words({"最近"});
    ASSERT_TRUE(SaveOwnWords(dir.path(), own));
    const AdditionsLoadResult result = load();
    EXPECT_FALSE(result.ownWordsFault);
    EXPECT_EQ(library[Category::Cosmetics], words({"美白"}));
    EXPECT_TRUE(library.isOwnWord(Category::Cosmetics, 0));
    EXPECT_EQ(library.exceptions, words({"最近"}));
}

} // namespace
} // namespace qingtan
