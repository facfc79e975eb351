// The real qingtan-check in a pipeline: titles that arrive one by one through a pipe or a FIFO (as a shell's process
// substitution gives them) are reported as they arrive, while the writer still holds its end open.
#include "TempDir.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qingtan {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 10s; // for a report to arrive; it takes milliseconds
constexpr std::string_view kReportEnd = "\r\n\r\n\r\n";

// qingtan-check started with its standard input and output on pipes of the test's.
class CheckProgram {
public:
    explicit CheckProgram(std::vector<std::string> args) {
        int input[2];
        int output[2];
        EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(output, O_CLOEXEC), 0);
        // A write to a program that ended early must fail the test, not end it: the test ignores SIGPIPE, and the
        // program gets the default back.
        ::signal(SIGPIPE, SIG_IGN);
        posix_spawnattr_t attributes;
        ::posix_spawnattr_init(&attributes);
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        ::posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        args.insert(args.begin(), QINGTAN_CHECK_PROGRAM);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        m_started = ::posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), environ) == 0;
        EXPECT_TRUE(m_started);
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
        ::close(input[0]);
        ::close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }
    ~CheckProgram() {
        closeInput();
        ::close(m_output);
        if (m_started && !m_ended) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }
    CheckProgram(const CheckProgram&) = delete;
    CheckProgram& operator=(const CheckProgram&) = delete;

    void write(std::string_view bytes) {
        EXPECT_EQ(::write(m_input, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    void closeInput() {
        if (m_input >= 0) {
            ::close(m_input);
            m_input = -1;
        }
    }

    // What the program wrote until `count` reports had ended, or all it wrote within kPatience.
    std::string readReports(int count) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (countOf(m_read, kReportEnd) < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{m_output, POLLIN, 0};
            if (left <= 0ms || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char buffer[4096];
            const ssize_t got = ::read(m_output, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            m_read.append(buffer, static_cast<std::size_t>(got));
        }
        return m_read;
    }

    // The exit status, once the program has ended.
    int wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_ended = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static int countOf(std::string_view text, std::string_view part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
            ++count;
        }
        return count;
    }

    pid_t m_pid = 0;
    bool m_started = false;
    bool m_ended = false;
    int m_input = -1;
    int m_output = -1;
    std::string m_read;
};

const std::string kFirstReport = "标题：全网第一\r\n通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n";
const std::string kSecondReport = "标题：散步\r\n通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n";

class CheckStreamTest : public testing::Test {
protected:
    CheckStreamTest() {
        dir.write("library.txt",
                  test::gbk("<不文明用语>|SB|<\r\n<疑似欺骗>|祖传|<\r\n<刺激消费>|秒杀|<\r\n"
                            "<歧视用语>|瞎子|<\r\n<通用>|第一|<\r\n<化妆品>|特效|<\r\n<普通商品>|神器|<\r\n"));
    }

    std::string library() const { return (dir / "library.txt").string(); }

    test::TempDir dir;
};

class TitlesFromThePipe : public CheckStreamTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(TitlesFromThePipe, EachTitleIsReportedBeforeTheWriterCloses) {
    std::vector<std::string> args{"--library", library(), "--category", "通用"};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    CheckProgram program(args);
    program.write("全网第一\n");
    EXPECT_EQ(program.readReports(1), kFirstReport);
    program.write("散步\r\n");
    EXPECT_EQ(program.readReports(2), kFirstReport + kSecondReport);
    program.closeInput();
    EXPECT_EQ(program.wait(), 1);
}

INSTANTIATE_TEST_SUITE_P(StandardInputAndDevStdin, TitlesFromThePipe,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--titles", "/dev/stdin"}));

// A writer that hands over one title and closes at once, as `echo … |` does, gets the plain report of a lone title.
TEST_F(CheckStreamTest, LoneTitleOfAClosedPipeIsNotNamed) {
    CheckProgram program({"--library", library(), "--category", "通用"});
    program.write("全网第一\n");
    program.closeInput();
    EXPECT_EQ(program.readReports(1), kFirstReport.substr(kFirstReport.find("\r\n") + 2));
    EXPECT_EQ(program.wait(), 1);
}

// Exceptions handed over through a pipe, as `--exceptions <(…)` or `--exceptions /dev/stdin` does.
TEST_F(CheckStreamTest, ExceptionsFromThePipe) {
    CheckProgram program({"--library", library(), "--category", "通用", "--exceptions", "/dev/stdin", "全网第一次"});
    program.write(test::gbk("<例外词>|第一次|<\r\n"));
    program.closeInput();
    EXPECT_EQ(program.readReports(1), "通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n");
    EXPECT_EQ(program.wait(), 0);
}

// What `--library <(…) --titles <(…)` hands over: two FIFOs, the library written whole, the titles one by one.
TEST_F(CheckStreamTest, LibraryAndTitlesFromFifos) {
    const auto libraryFifo = dir / "library-fifo";
    const auto titlesFifo = dir / "titles-fifo";
    ASSERT_EQ(::mkfifo(libraryFifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(titlesFifo.c_str(), 0600), 0);
    CheckProgram program({"--library", libraryFifo.string(), "--category", "通用", "--titles", titlesFifo.string()});

    // Opening a FIFO for writing without a reader fails at once (ENXIO) instead of waiting: retry until the program
    // opens its end, so that a program that ended early fails the test rather than hanging it.
    const auto openForWriting = [](const std::filesystem::path& fifo) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        int fd = -1;
        while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, 0); // blocking writes from here on
        }
        return fd;
    };
    const int libraryEnd = openForWriting(libraryFifo);
    ASSERT_GE(libraryEnd, 0) << "the program never opened the library";
    const std::string libraryBytes = dir.read("library.txt");
    EXPECT_EQ(::write(libraryEnd, libraryBytes.data(), libraryBytes.size()), ssize_t(libraryBytes.size()));
    ::close(libraryEnd);

    const int titlesEnd = openForWriting(titlesFifo);
    ASSERT_GE(titlesEnd, 0) << "the program never opened the titles";
    EXPECT_EQ(::write(titlesEnd, "全网第一\n", 13), 13);
    EXPECT_EQ(program.readReports(1), kFirstReport);
    ::close(titlesEnd);
    EXPECT_EQ(program.wait(), 1);
}

} // namespace
} // namespace qingtan
