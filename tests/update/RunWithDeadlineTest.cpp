#include "RunWithDeadline.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace qingtan {
namespace {

using namespace std::chrono_literals;

JobDeadlines from(std::chrono::milliseconds started, std::chrono::milliseconds finished) {
    const auto now = std::chrono::steady_clock::now();
    return {now + started, now + finished};
}

TEST(RunWithDeadline, aJobEndingInTimeIsWaitedFor) {
    int result = 0;
    EXPECT_EQ(RunWithDeadline([&result](const auto&) { result = 7; }, from(10s, 10s), {}), JobWait::Done);
    EXPECT_EQ(result, 7);
}

// A job that outlives a deadline is left to end on its own, with the state it holds; the caller keeps its thread
// painting all along. Which limit it missed depends on whether it said it was under way.
TEST(RunWithDeadline, aJobPastItsDeadlineIsLeftRunningOnWhatItHolds) {
    for (const bool startsWork : {false, true}) {
        auto release = std::make_shared<std::promise<void>>();
        auto ended = std::make_shared<std::promise<int>>();
        std::shared_future<void> released = release->get_future().share();
        std::future<int> endedValue = ended->get_future();
        int waits = 0;
        const JobWait wait = RunWithDeadline(
            [released, ended, startsWork, held = std::make_shared<int>(5)](const std::function<void()>& started) {
                if (startsWork) {
                    started();
                }
                released.wait();
                ended->set_value(*held);
            },
            from(100ms, 300ms), [&waits] { ++waits; });
        EXPECT_EQ(wait, startsWork ? JobWait::NotDoneInTime : JobWait::NotStartedInTime);
        // How many slices fit depends on the machine's load; that the caller was let paint at all does not.
        EXPECT_GE(waits, 1) << "the caller's thread never ran its wait callback";
        release->set_value();
        ASSERT_EQ(endedValue.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(endedValue.get(), 5);
    }
}

} // namespace
} // namespace qingtan
