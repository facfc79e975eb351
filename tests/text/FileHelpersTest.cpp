#include "FileHelpers.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace qingtan {
namespace {

TEST(FileHelpers, ReadGivesAllBytesIncludingNulAndEmptyWhenMissing) {
    test::TempDir dir;
    const std::string bytes("a\0b\r\n", 5);
    ASSERT_TRUE(WriteWholeFile(dir / "f.bin", bytes));
    EXPECT_EQ(ReadWholeFile(dir / "f.bin"), bytes);
    EXPECT_EQ(ReadWholeFile(dir / "missing"), "");
    EXPECT_TRUE(NameExists(dir.path()));
    EXPECT_FALSE(NameExists(dir / "missing"));
}

TEST(FileHelpers, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    test::TempDir dir;
    dir.write("lib.txt", "old content that is longer");
    ASSERT_TRUE(WriteFileAtomically(dir / "lib.txt", "new"));
    EXPECT_EQ(dir.read("lib.txt"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A directory opens as a stream on Linux and reports an absurd size: reading one must not allocate that.
TEST(FileHelpers, ReadTakesRegularFilesOnly) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "douyin_ck.txt");
    EXPECT_EQ(ReadWholeFile(dir / "douyin_ck.txt"), "");
    EXPECT_FALSE(IsRegularFile(dir / "douyin_ck.txt"));
    dir.write("f.txt", "x");
    EXPECT_TRUE(IsRegularFile(dir / "f.txt"));
    EXPECT_FALSE(IsRegularFile(dir / "missing"));
}

TEST(FileHelpers, LeftoverTemporariesOfTheFileAreRemovedAndNothingElse) {
    test::TempDir dir;
    // Process numbers beyond any system's limit: their writers are gone.
    const std::vector<std::string> leftovers{"lib.txt.part99999123-4", "lib.txt.part99999009-17"};
    const std::vector<std::string> others{"lib.txt",           "lib.txt.partial",  "lib.txt.part12",
                                          "lib.txt.part1-1x",  "lib.txt.part-1",   "lib.txt.part1-",
                                          "other.txt.part1-1", "xlib.txt.part1-1", "lib.txt.part1-1.bak"};
    for (const auto& name : leftovers) {
        dir.write(name, "partial");
    }
    for (const auto& name : others) {
        dir.write(name, "keep");
    }
    std::filesystem::create_directory(dir / "lib.txt.part5-5"); // not a file this program wrote

    RemoveLeftoverTemporaries(dir / "lib.txt");

    for (const auto& name : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_EQ(dir.read(name), "keep") << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "lib.txt.part5-5"));
}

// A second program on the same folder used to remove the temporary file the first one was writing.
TEST(FileHelpers, TemporaryOfARunningProcessIsNotALeftover) {
    test::TempDir dir;
    const std::string mine = "lib.txt.part" + std::to_string(CurrentProcessId()) + "-1";
    dir.write(mine, "being written");

    RemoveLeftoverTemporaries(dir / "lib.txt");

    EXPECT_EQ(dir.read(mine), "being written");
}

#ifndef _WIN32
// Two processes on one folder, one writing a large file over and over, the other cleaning up all the while: every
// write must arrive whole.
TEST(FileHelpers, CleanupOfOneProcessSparesTheWritesOfAnother) {
    test::TempDir dir;
    const std::string bytes(8 << 20, 'x');
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int failures = 0;
        for (int i = 0; i < 20; ++i) {
            failures += WriteFileAtomically(dir / "lib.txt", bytes) ? 0 : 1;
        }
        ::_exit(failures);
    }
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        RemoveLeftoverTemporaries(dir / "lib.txt");
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed";
    EXPECT_TRUE(dir.read("lib.txt") == bytes);
}

// A link as the file: the link stays, its target gets the new content, and the temporary is made (and cleaned up)
// beside the target, where the rename can reach it.
TEST(FileHelpers, AtomicWriteThroughLinksReplacesTheirTarget) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "app");
    std::filesystem::create_directories(dir / "store");
    dir.write("store/lib.txt", "old");
    std::filesystem::create_symlink("../store/lib.txt", dir / "app" / "relative.txt");
    std::filesystem::create_symlink(dir / "app" / "relative.txt", dir / "app" / "chained.txt");
    std::filesystem::create_symlink(dir / "store" / "new.txt", dir / "app" / "dangling.txt");

    for (const char* link : {"relative.txt", "chained.txt"}) {
        ASSERT_TRUE(WriteFileAtomically(dir / "app" / link, link)) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "app" / link)) << link;
        EXPECT_EQ(dir.read("store/lib.txt"), link);
    }
    ASSERT_TRUE(WriteFileAtomically(dir / "app" / "dangling.txt", "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "app" / "dangling.txt"));
    EXPECT_EQ(dir.read("store/new.txt"), "made");

    dir.write("store/lib.txt.part99999999-1", "left by a killed update");
    RemoveLeftoverTemporaries(dir / "app" / "chained.txt");
    EXPECT_FALSE(std::filesystem::exists(dir / "store" / "lib.txt.part99999999-1"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "store"), {}), 2);
}
#endif

TEST(FileHelpers, AtomicWriteIntoMissingDirectoryFailsCleanly) {
    test::TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir / "no-such-dir" / "lib.txt", "x"));
}

#ifdef _WIN32
// A reader that opened the file without delete sharing (an indexer, a virus scanner, a test polling the file)
// blocks the rename for a moment; the write waits for it rather than failing.
TEST(FileHelpers, AtomicWriteWaitsForABriefReaderOfTheTarget) {
    test::TempDir dir;
    dir.write("settings.ini", "old");
    const std::filesystem::path file = dir / "settings.ini";
    HANDLE reader = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::thread release([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        CloseHandle(reader);
    });
    const bool written = WriteFileAtomically(file, "new");
    release.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadWholeFile(file), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
#endif

TEST(FileHelpers, Utf8PathReachesAChineseFolder) {
    test::TempDir dir;
    const std::u8string folder = dir.path().u8string() + u8"/词库";
    const std::filesystem::path file = PathFromUtf8(std::string(folder.begin(), folder.end())) / u8"douyin_ck.txt";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(WriteFileAtomically(file, "x"));
    EXPECT_EQ(ReadWholeFile(dir.path() / u8"词库" / u8"douyin_ck.txt"), "x");
}

} // namespace
} // namespace qingtan
