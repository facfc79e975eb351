#include "NamedInput.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qingtan {
namespace {

TEST(NamedInput, FilesAreReadAndDirectoriesRefused) {
    test::TempDir dir;
    dir.write("titles.txt", "a\r\nb");
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(KindOfInput(dir / "titles.txt"), InputKind::RegularFile);
    EXPECT_EQ(KindOfInput(dir / "missing"), InputKind::Missing);
    EXPECT_EQ(KindOfInput(dir / "folder"), InputKind::Refused);
    EXPECT_EQ(ReadWholeInput(dir / "titles.txt"), "a\r\nb");
    EXPECT_EQ(ReadWholeInput(dir / "folder"), "");
    EXPECT_EQ(ReadWholeInput(dir / "missing"), "");
}

#ifndef _WIN32
// A FIFO, also through a link (as /dev/stdin and a shell's <(…) are), is read to its end; devices that are not
// terminals give nothing that ends, or nothing at all, and are refused without being read.
TEST(NamedInput, FifosAreStreamsAndOtherDevicesRefused) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "fifo", dir / "link");
    EXPECT_EQ(KindOfInput(dir / "fifo"), InputKind::Stream);
    EXPECT_EQ(KindOfInput(dir / "link"), InputKind::Stream);
    EXPECT_EQ(KindOfInput("/dev/zero"), InputKind::Refused);
    EXPECT_EQ(KindOfInput("/dev/null"), InputKind::Refused);
    EXPECT_EQ(ReadWholeInput("/dev/zero"), "");

    std::thread writer([&dir] {
        const int fd = ::open((dir / "fifo").c_str(), O_WRONLY | O_CLOEXEC);
        for (int i = 0; i < 3 && fd >= 0; ++i) {
            EXPECT_EQ(::write(fd, "part\n", 5), 5);
        }
        ::close(fd);
    });
    EXPECT_EQ(ReadWholeInput(dir / "link"), "part\npart\npart\n");
    writer.join();
}
#endif

} // namespace
} // namespace qingtan
