#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

/// Runs `run` in a child process, since the game's singletons last as long as a process. True if the child ended with
/// no failed expectation and nothing thrown.
inline bool PassesInNewProcess(const std::function<void()>& run) {
    std::fflush(nullptr);
    if (const pid_t child = fork()) {
        int status = -1;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_NO_THROW(run());
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure());
}
