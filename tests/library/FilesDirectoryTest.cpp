#include "FilesDirectory.h"

#include "FileHelpers.h"
#include "NamedCase.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qingtan {
namespace {

using test::operator<<;

constexpr std::string_view kDefaultLibrary = "the installed default library";
constexpr std::string_view kLibraryBeside = "the library beside the program";

// Where an executable sits, as the rule tells them apart.
enum class Layout {
    Portable,        // a folder of its own (the Windows zip, a copied build)
    Installed,       // <prefix>/bin beside <prefix>/share/qingtan/douyin_ck.txt
    BinWithoutShare, // a folder named bin without an installed library, as a build's bin folder
};

struct PlaceCase {
    const char* name;
    Layout layout;
    bool writable; // what the executable's folder answers to "can files be made here?"
    bool libraryBeside;
    bool besideProgram;
    bool writabilityAsked;
    std::string_view seededWith; // the data folder's library after the choice
};

class FilesPlace : public testing::TestWithParam<PlaceCase> {};

std::string exceptionsOf(std::string_view library) {
    return "the exceptions of " + std::string(library);
}

std::string rulesOf(std::string_view library) {
    return "the claim rules of " + std::string(library);
}

TEST_P(FilesPlace, chosenOnceFromTheLayoutAndTheFolder) {
    const PlaceCase& c = GetParam();
    test::TempDir root;
    const std::filesystem::path prefix = root / "prefix";
    const std::filesystem::path exeDir = c.layout == Layout::Portable ? prefix / u8"青檀" : prefix / "bin";
    std::filesystem::create_directories(exeDir);
    // Each library with its exceptions and rules beside it, which are seeded with it.
    if (c.layout == Layout::Installed) {
        std::filesystem::create_directories(prefix / "share" / "qingtan");
        WriteWholeFile(prefix / "share" / "qingtan" / "douyin_ck.txt", kDefaultLibrary);
        WriteWholeFile(prefix / "share" / "qingtan" / "douyin_allow.txt", exceptionsOf(kDefaultLibrary));
        WriteWholeFile(prefix / "share" / "qingtan" / "douyin_claims.txt", rulesOf(kDefaultLibrary));
    }
    if (c.libraryBeside) {
        WriteWholeFile(exeDir / "douyin_ck.txt", kLibraryBeside);
        WriteWholeFile(exeDir / "douyin_allow.txt", exceptionsOf(kLibraryBeside));
        WriteWholeFile(exeDir / "douyin_claims.txt", rulesOf(kLibraryBeside));
    }
    const std::filesystem::path userData = root / "home" / ".local" / "share" / "qingtan";
    std::vector<std::filesystem::path> asked;

    const FilesDirectory files = FindFilesDirectory(exeDir, userData, [&](const std::filesystem::path& folder) {
        asked.push_back(folder);
        return c.writable;
    });

    ASSERT_TRUE(files) << files.error.message();
    EXPECT_EQ(files.path, c.besideProgram ? exeDir : userData);
    EXPECT_EQ(std::filesystem::exists(userData), !c.besideProgram) << "the data folder is made only when used";
    EXPECT_EQ(asked, c.writabilityAsked ? std::vector{exeDir} : std::vector<std::filesystem::path>{});
    EXPECT_EQ(ReadWholeFile(userData / "douyin_ck.txt"), c.seededWith);
    EXPECT_EQ(ReadWholeFile(userData / "douyin_allow.txt"), c.seededWith.empty() ? "" : exceptionsOf(c.seededWith));
    EXPECT_EQ(ReadWholeFile(userData / "douyin_claims.txt"), c.seededWith.empty() ? "" : rulesOf(c.seededWith));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FilesPlace,
    testing::Values(PlaceCase{"portableWritableFolder", Layout::Portable, true, true, true, true, ""},
                    // A folder the user cannot write, as Program Files: the library it came with seeds the data
                    // folder, so that it is still the one checked without network.
                    PlaceCase{"portableReadOnlyFolder", Layout::Portable, false, true, false, true, kLibraryBeside},
                    PlaceCase{"portableReadOnlyFolderWithoutLibrary", Layout::Portable, false, false, false, true, ""},
                    PlaceCase{"installed", Layout::Installed, false, false, false, false, kDefaultLibrary},
                    // /usr/bin is writable for root: the installed layout alone decides, and its folder is not tried.
                    PlaceCase{"installedRunByRoot", Layout::Installed, true, false, false, false, kDefaultLibrary},
                    PlaceCase{"buildBinFolder", Layout::BinWithoutShare, true, true, true, true, ""},
                    PlaceCase{"readOnlyBinWithoutShare", Layout::BinWithoutShare, false, true, false, true,
                              kLibraryBeside}),
    test::CaseName());

TEST(UserDataFolder, seededOnceAndTheUserLibraryNeverReplaced) {
    test::TempDir root;
    root.write("default.txt", kDefaultLibrary);
    root.write("douyin_allow.txt", "the default exceptions");
    root.write("douyin_claims.txt", "the default rules");
    const std::filesystem::path folder = root / "data" / "qingtan";

    ASSERT_TRUE(PrepareUserDataFolder(folder, root / "default.txt"));
    EXPECT_EQ(ReadWholeFile(folder / "douyin_ck.txt"), kDefaultLibrary);
    EXPECT_EQ(ReadWholeFile(folder / "douyin_allow.txt"), "the default exceptions");
    EXPECT_EQ(ReadWholeFile(folder / "douyin_claims.txt"), "the default rules");

    // An update that withdrew the exceptions and the rules is not undone by the next start.
    WriteWholeFile(folder / "douyin_ck.txt", "the user's own library");
    std::filesystem::remove(folder / "douyin_allow.txt");
    std::filesystem::remove(folder / "douyin_claims.txt");
    root.write("default.txt", "a newer default library");
    ASSERT_TRUE(PrepareUserDataFolder(folder, root / "default.txt"));
    EXPECT_EQ(ReadWholeFile(folder / "douyin_ck.txt"), "the user's own library");
    EXPECT_FALSE(NameExists(folder / "douyin_allow.txt"));
    EXPECT_FALSE(NameExists(folder / "douyin_claims.txt"));

    // Without an installed default the folder is made all the same; the library is left to the update.
    ASSERT_TRUE(PrepareUserDataFolder(root / "other", {}));
    EXPECT_TRUE(std::filesystem::is_directory(root / "other"));
    EXPECT_FALSE(NameExists(root / "other" / "douyin_ck.txt"));
}

// A folder that cannot be made, or a default library that cannot be read, is reported with the path at fault, never
// taken for a folder without a library. A regular file in the way stops root too.
TEST(UserDataFolder, failuresNameThePathAtFault) {
    test::TempDir root;
    root.write("in-the-way", "a file");
    const FilesDirectory blocked = PrepareUserDataFolder(root / "in-the-way" / "qingtan", {});
    EXPECT_FALSE(blocked);
    EXPECT_EQ(blocked.path, root / "in-the-way" / "qingtan");
    EXPECT_EQ(blocked.failedPath, root / "in-the-way" / "qingtan");

    root.write("file-not-folder", "a file");
    const FilesDirectory notAFolder = PrepareUserDataFolder(root / "file-not-folder", {});
    EXPECT_FALSE(notAFolder);
    EXPECT_EQ(notAFolder.failedPath, root / "file-not-folder");

    const FilesDirectory unreadable = PrepareUserDataFolder(root / "data", root / "no-default.txt");
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(unreadable.failedPath, root / "no-default.txt");
    EXPECT_FALSE(NameExists(root / "data" / "douyin_ck.txt"));

    // Default exceptions that cannot be read (here a folder) are no reason to seed the library without them.
    root.write("default.txt", kDefaultLibrary);
    std::filesystem::create_directories(root / "douyin_allow.txt");
    const FilesDirectory noExceptions = PrepareUserDataFolder(root / "data", root / "default.txt");
    EXPECT_FALSE(noExceptions);
    EXPECT_EQ(noExceptions.failedPath, root / "douyin_allow.txt");
    EXPECT_FALSE(NameExists(root / "data" / "douyin_ck.txt"));

    EXPECT_FALSE(PrepareUserDataFolder({}, {})) << "no data folder at all (Windows without APPDATA)";
}

TEST(CanCreateFilesIn, triesAndLeavesNothingBehind) {
    test::TempDir root;
    EXPECT_TRUE(CanCreateFilesIn(root.path()));
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
    EXPECT_FALSE(CanCreateFilesIn(root / "missing"));
    root.write("file", "");
    EXPECT_FALSE(CanCreateFilesIn(root / "file"));
#ifdef __linux__
    // Its permission bits let root write, but no one can make a file there: what counts is trying.
    EXPECT_FALSE(CanCreateFilesIn("/proc"));
#endif
}

} // namespace
} // namespace qingtan
