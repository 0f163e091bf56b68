#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

/// An X server of the test's own, which `DISPLAY` names while this lives. The server picks a display number that no
/// other server holds, dies with the test's process, and keeps off the test's output, so that a test that crashes
/// leaves nothing behind that holds its runner waiting. A server that does not come up is tried again; one that never
/// does is told by `Problem`.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (const char* display = std::getenv("DISPLAY")) m_previous = display;
        for (int attempt = 0; attempt < 3 && !IsRunning(); ++attempt) {
            m_problem.clear();
            if (!Start()) break;
        }
    }
    ~VirtualDisplay() {
        Stop();
        if (m_previous)
            setenv("DISPLAY", m_previous->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool IsRunning() const { return m_process != 0; }
    /// Why no server runs, when Xvfb is there but did not come up; empty when it runs or is not installed.
    const std::string& Problem() const { return m_problem; }

private:
    /// How long a server has to tell its display number: long enough for a loaded machine, short of any test's limit.
    static constexpr auto kPatience = std::chrono::seconds(60);

    /// False when trying again would not help.
    bool Start() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return Fail("no pipe for the display number", false);
        // What the server says goes here, to be told if it fails.
        const int said = memfd_create("xvfb", MFD_CLOEXEC);
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child == 0) {
            // Only calls that are safe after a fork in a program with threads.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(1);
            const int quiet = open("/dev/null", O_RDWR);
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(said >= 0 ? said : quiet, 2);
            if (ends[1] == 3)
                fcntl(3, F_SETFD, 0);
            else
                dup2(ends[1], 3);
            char* command[] = {
                const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"),  const_cast<char*>("3"),
                const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),         const_cast<char*>("-screen"),
                const_cast<char*>("0"),         const_cast<char*>("1000x800x24"), nullptr};
            execvp(command[0], command);
            _exit(127);
        }
        close(ends[1]);
        if (child < 0) {
            close(ends[0]);
            if (said >= 0) close(said);
            return Fail("the server could not be started", false);
        }
        m_process = child;
        std::string number;
        bool told = false;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!told) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd waiting{ends[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) == 0) break;
            char digit;
            const ssize_t got = read(ends[0], &digit, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got != 1) break;
            if (digit == '\n')
                told = true;
            else if (std::isdigit(static_cast<unsigned char>(digit)))
                number += digit;
            else
                break;
        }
        close(ends[0]);
        if (told && !number.empty()) {
            if (said >= 0) close(said);
            setenv("DISPLAY", (":" + number).c_str(), 1);
            return true;
        }
        const int status = Stop();
        const std::string what = Said(said);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return false;  // Not installed.
        return Fail("Xvfb told no display within " + std::to_string(kPatience.count()) + " s" +
                        (what.empty() ? std::string() : ": " + what),
                    true);
    }

    bool Fail(std::string problem, bool again) {
        m_problem = std::move(problem);
        return again;
    }

    /// Ends the server, at once if it does not end when asked; its status.
    int Stop() {
        if (m_process == 0) return 0;
        kill(m_process, SIGTERM);
        int status = 0;
        for (int wait = 0; waitpid(m_process, &status, WNOHANG) == 0; ++wait) {
            if (wait == 500) kill(m_process, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_process = 0;
        return status;
    }

    static std::string Said(int said) {
        if (said < 0) return {};
        std::string text(2000, '\0');
        const ssize_t got = pread(said, text.data(), text.size(), 0);
        close(said);
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        return text;
    }

    pid_t m_process = 0;
    std::string m_problem;
    std::optional<std::string> m_previous;
};
