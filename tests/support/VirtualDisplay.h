#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

/// An X server of the test's own, which `DISPLAY` names while this lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ends[2];
        if (pipe(ends) != 0) return;
        const std::string channel = std::to_string(ends[1]);
        const char* command[] = {"Xvfb", "-displayfd", channel.c_str(), "-screen", "0", "1000x800x24", nullptr};
        if (posix_spawnp(&m_process, command[0], nullptr, nullptr, const_cast<char**>(command), environ) != 0)
            m_process = 0;
        close(ends[1]);
        std::string name = ":";
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
        close(ends[0]);
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~VirtualDisplay() {
        if (m_process == 0) return;
        kill(m_process, SIGTERM);
        waitpid(m_process, nullptr, 0);
    }

    bool IsRunning() const { return m_process != 0; }

private:
    pid_t m_process = 0;
};
