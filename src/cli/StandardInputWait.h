#pragma once

#include <chrono>

namespace qingtan {

// Waits at most `patience` for standard input to hold more to read or to reach its end; false when neither happened
// in time. Windows has no such wait for every kind of handle: there it answers true at once, and the read that
// follows waits.
bool StandardInputArrivesWithin(std::chrono::milliseconds patience);

} // namespace qingtan
