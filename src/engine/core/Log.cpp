#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Log {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::vector<Listener*> listeners;
    std::atomic<Level> printLevel = Level::Info;
    std::atomic<int> errors = 0;
    bool notifying = false;
};

// Never destroyed: other statics log while they are.
State& TheState() {
    static State& state = *new State;
    return state;
}

}  // namespace

void Write(Level level, std::string_view message) {
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    if (level == Level::Error) ++state.errors;
    if (level >= state.printLevel) {
        std::fprintf(stderr, "%s: %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(message.size()),
                     message.data());
    }
    if (std::exchange(state.notifying, true)) return;
    for (size_t i = 0; i < state.listeners.size(); ++i) {
        try {
            state.listeners[i]->Hear(level, message);
        } catch (const std::exception& fault) {
            Error("A log listener failed: {}", fault.what());
        }
    }
    state.notifying = false;
}

void SetPrintLevel(Level level) {
    TheState().printLevel = level;
}

int ErrorCount() {
    return TheState().errors;
}

Listener::Listener(std::function<void(Level, std::string_view)> hear) : Hear(std::move(hear)) {
    const std::lock_guard lock(TheState().mutex);
    TheState().listeners.push_back(this);
}

Listener::~Listener() {
    const std::lock_guard lock(TheState().mutex);
    std::erase(TheState().listeners, this);
}

}  // namespace Log
