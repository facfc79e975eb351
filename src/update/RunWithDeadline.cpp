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

struct Completion {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

} // namespace

bool RunWithDeadline(std::function<void()> job, std::chrono::steady_clock::time_point deadline,
                     const std::function<void()>& whileWaiting) {
    const auto completion = std::make_shared<Completion>();
    std::thread worker;
    try {
        worker = std::thread([job = std::move(job), completion] {
            job();
            {
                const std::lock_guard lock(completion->mutex);
                completion->done = true;
            }
            completion->ended.notify_all();
        });
    } catch (const std::system_error&) {
        return false; // no thread to run it on: the job never ran
    }
    std::unique_lock lock(completion->mutex);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (completion->done || now >= deadline) {
            break;
        }
        const auto until = whileWaiting ? std::min(deadline, now + kWaitSlice) : deadline;
        if (completion->ended.wait_until(lock, until, [&completion] { return completion->done; })) {
            break;
        }
        if (whileWaiting) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
    const bool done = completion->done;
    lock.unlock();
    if (done) {
        worker.join();
    } else {
        worker.detach();
    }
    return done;
}

} // namespace qingtan
