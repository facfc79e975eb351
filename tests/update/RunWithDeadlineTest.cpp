#include "RunWithDeadline.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace qingtan {
namespace {

using namespace std::chrono_literals;

TEST(RunWithDeadline, aJobEndingInTimeIsWaitedFor) {
    int result = 0;
    EXPECT_TRUE(RunWithDeadline([&result] { result = 7; }, std::chrono::steady_clock::now() + 10s, {}));
    EXPECT_EQ(result, 7);
}

// A job that outlives the deadline is left to end on its own, with the state it holds; the caller keeps its thread
// painting all along.
TEST(RunWithDeadline, aJobPastTheDeadlineIsLeftRunningOnWhatItHolds) {
    auto release = std::make_shared<std::promise<void>>();
    auto ended = std::make_shared<std::promise<int>>();
    std::shared_future<void> released = release->get_future().share();
    std::future<int> endedValue = ended->get_future();
    int waits = 0;
    const bool done = RunWithDeadline(
        [released, ended, held = std::make_shared<int>(5)] {
            released.wait();
            ended->set_value(*held);
        },
        std::chrono::steady_clock::now() + 200ms, [&waits] { ++waits; });
    EXPECT_FALSE(done);
    EXPECT_GE(waits, 5) << "200 ms of waiting in slices of about 16 ms";
    release->set_value();
    ASSERT_EQ(endedValue.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(endedValue.get(), 5);
}

} // namespace
} // namespace qingtan
