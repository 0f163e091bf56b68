#include "game/events/common/nvUIEventHooks.h"

namespace {

OrderedMap<std::string, nvUIEventHook>& Hooks() {
    static OrderedMap<std::string, nvUIEventHook> hooks;
    return hooks;
}

}  // namespace

bool nvUIEventHooks::Register(const std::string& eventName, nvUIEventHook hook) {
    if (eventName.empty()) return false;
    Hooks().Set(eventName, std::move(hook));
    return true;
}

void nvUIEventHooks::Unregister(const std::string& eventName) {
    if (!eventName.empty()) Hooks().Remove(eventName);
}

const nvUIEventHook* nvUIEventHooks::TryGet(const std::string& eventName) {
    return eventName.empty() ? nullptr : Hooks().Find(eventName);
}

const OrderedMap<std::string, nvUIEventHook>& nvUIEventHooks::All() {
    return Hooks();
}
