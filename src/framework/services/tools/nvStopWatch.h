#pragma once

#include <string_view>

/// One stopwatch for timing code paths in the log.
class nvStopWatch {
public:
    /// Does nothing to a watch that runs.
    static void Start();
    /// Logs and gives the whole milliseconds so far, and starts again from zero.
    static float StopLog(std::string_view what);
};
