#pragma once

#include <chrono>
#include <functional>

namespace qingtan {

using Deadline = std::chrono::steady_clock::time_point;

// Two limits on a job: `started` until the job says it got under way (a connection made), `finished` for the whole.
struct JobDeadlines {
    Deadline started;
    Deadline finished;
};

enum class JobWait { Done, NotStartedInTime, NotDoneInTime };

// Runs `job` on a thread of its own and waits for it until a deadline, calling `whileWaiting` (may be empty) on the
// caller's thread about every 16 ms meanwhile. The job is handed a function to call once it is under way, from
// which on `deadlines.finished` alone counts. Says whether the job ended in time, or which limit it missed. A job still
// running at the deadline is left to end on its own, so it must hold what it touches itself (shared pointers, copies),
// never the caller's stack. This bounds a wait that the job's own client cannot be made to end.
JobWait RunWithDeadline(std::function<void(const std::function<void()>& started)> job, JobDeadlines deadlines,
                        const std::function<void()>& whileWaiting);

} // namespace qingtan
