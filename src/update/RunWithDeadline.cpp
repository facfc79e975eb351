/*
 * Runs the job on a worker thread that sets flags in a shared Progress under its mutex. The caller
 * waits on the condition variable in slices, calling whileWaiting unlocked between them. The
 * deadline in force depends on whether the job has started.
 */
#include "RunWithDeadline.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace qingtan {
namespace {

constexpr std::chrono::milliseconds kWaitSlice{16}; // about one frame

struct Progress {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool done = false;
};

} // namespace

JobWait RunWithDeadline(std::function<void(const std::function<void()>& started)> job, JobDeadlines deadlines,
                        const std::function<void()>& whileWaiting) {
    // Shared so that a detached worker can still mark its flags after this call returns.
    const auto progress = std::make_shared<Progress>();
    const auto mark = [progress](bool Progress::*flag) {
        {
            const std::lock_guard lock(progress->mutex);
            (*progress).*flag = true;
        }
        progress->changed.notify_all();
    };
    std::thread worker;
    try {
        worker = std::thread([job = std::move(job), mark] {
            job([&mark] { mark(&Progress::started); });
            mark(&Progress::done);
        });
    } catch (const std::system_error&) {
        // std::thread throws system_error when no thread can be created.
        return JobWait::NotStartedInTime; // no thread to run it on: the job never ran
    }
    std::unique_lock lock(progress->mutex);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        const Deadline deadline =
            progress->started ? deadlines.finished : std::min(deadlines.started, deadlines.finished);
        if (progress->done || now >= deadline) {
            break;
        }
        const auto until = whileWaiting ? std::min(deadline, now + kWaitSlice) : deadline;
        const bool wasStarted = progress->started;
        // Also wakes when started changes, so the wait switches to the finished deadline at once.
        progress->changed.wait_until(lock, until, [&] { return progress->done || progress->started != wasStarted; });
        if (whileWaiting && !progress->done) {
            // Unlocked so that the worker can mark progress while whileWaiting runs.
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
    const bool done = progress->done;
    const bool started = progress->started;
    lock.unlock();
    if (done) {
        worker.join();
        return JobWait::Done;
    }
    worker.detach();
    // For example, with started at 2 s and finished at 5 s, a job not started by 2 s gives
    // NotStartedInTime. When started is not before finished, it gives NotDoneInTime.
    return !started && deadlines.started < deadlines.finished ? JobWait::NotStartedInTime : JobWait::NotDoneInTime;
}

} // namespace qingtan
