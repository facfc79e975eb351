#include "StandardInputWait.h"

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

namespace qingtan {

bool StandardInputArrivesWithin(std::chrono::milliseconds patience) {
#ifdef _WIN32
    (void)patience;
    return true;
#else
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // Ready, hung up or failed: a read will not wait in any of these cases.
    return ::poll(&input, 1, static_cast<int>(patience.count())) != 0;
#endif
}

} // namespace qingtan
