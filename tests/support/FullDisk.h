#pragma once

#include <sys/resource.h>

#include <csignal>

/// While this lives, no file can grow beyond `size` bytes (by default, not at all). A write past it fails as on a
/// full disk, instead of raising the signal that would end the test.
class FullDisk {
public:
    explicit FullDisk(rlim_t size = 0) : m_handler(signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{size, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        signal(SIGXFSZ, m_handler);
    }

private:
    sighandler_t m_handler;
    rlimit m_before;
};
