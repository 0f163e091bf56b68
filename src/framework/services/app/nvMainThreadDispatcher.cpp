#include "framework/services/app/nvMainThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace {

std::mutex queueMutex;
std::deque<std::function<void()>> executionQueue;
std::atomic<std::thread::id> mainThreadId;
Ref<nvMainThreadDispatcher> instance;

void Run(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& fault) {
        Log::Error("MainThreadDispatcher Exception: {0}", fault.what());
    }
}

std::function<void()> TakeNext() {
    const std::lock_guard lock(queueMutex);
    if (executionQueue.empty()) return {};
    std::function<void()> action = std::move(executionQueue.front());
    executionQueue.pop_front();
    return action;
}

}  // namespace

REGISTER_COMPONENT(nvMainThreadDispatcher, Component);

void nvMainThreadDispatcher::Init() {
    if (instance) return;
    mainThreadId = std::this_thread::get_id();
    instance = Node::Create("nvMainThreadDispatcher")->AddComponent<nvMainThreadDispatcher>();
    instance->GetNode()->MakePersistent();
}

void nvMainThreadDispatcher::Enqueue(std::function<void()> action, std::string_view debug) {
    if (!action) return;
    const std::thread::id current = std::this_thread::get_id(), main = mainThreadId;
    if (!debug.empty()) {
        const std::hash<std::thread::id> number;
        Log::Info("{}nvMainThreadDispatcher::: {}//{}", number(current), debug, number(main));
    }
    if (current == main || main == std::thread::id()) {
        Init();
        return Run(action);
    }
    const std::lock_guard lock(queueMutex);
    executionQueue.push_back(std::move(action));
}

void nvMainThreadDispatcher::Update() {
    while (const std::function<void()> action = TakeNext()) Run(action);
}
