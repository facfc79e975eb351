#pragma once

#include <chrono>
#include <thread>

namespace qingtan::driver {

using namespace std::chrono_literals;

// Asks `done` until it holds or `limit` has passed; true when it held. The program under test runs in another
// process, so its answers come in their own time.
template <typename Predicate>
bool waitUntil(Predicate done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace qingtan::driver
