#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

/// The process's log, written to standard error. Safe to call from any thread.
///
/// An error is a fault of ours: any error fails a test or a driver run. A failure that the game expects, such as a
/// server that is down, is a warning.
namespace Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);

/// Lines below this level are not printed. Listeners hear them all the same.
void SetPrintLevel(Level level);

/// How many errors have been logged since the process started.
int ErrorCount();

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Hears every line for as long as it lives, on the thread that logs. Lines that it logs itself are not fed back.
class Listener {
public:
    explicit Listener(std::function<void(Level, std::string_view)> hear);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    const std::function<void(Level, std::string_view)> Hear;
};

}  // namespace Log
