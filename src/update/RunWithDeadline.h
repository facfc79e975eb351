#pragma once

#include <chrono>
#include <functional>

namespace qingtan {

// Runs `job` on a thread of its own and waits for it until `deadline`, calling `whileWaiting` (may be empty) on the
// caller's thread about every 16 ms meanwhile. True when the job ended in time. A job still running at the deadline
// is left to end on its own, so it must hold what it touches itself (shared pointers, copies), never the caller's
// stack. This bounds a wait that the job's own client cannot be made to end.
bool RunWithDeadline(std::function<void()> job, std::chrono::steady_clock::time_point deadline,
                     const std::function<void()>& whileWaiting);

} // namespace qingtan
