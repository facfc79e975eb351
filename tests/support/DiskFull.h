#pragma once

#ifndef _WIN32

#include <csignal>
#include <sys/resource.h>

namespace qingtan::test {

// A full disk as the program meets it: while this lives, no file of this process may grow beyond zero bytes, so
// every write fails and replaces nothing. Unlike permission bits, it binds root too.
class DiskFull {
public:
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        const rlimit none{0, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedSignal);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedSignal)(int) = nullptr;
};

} // namespace qingtan::test

#endif
