#include "game/events/common/nvUIEventItemNotifier.h"

#include <algorithm>

#include "engine/core/OrderedMap.h"

namespace {

using Listeners = std::vector<nvUIEventItemNotifier::ItemListener>;

OrderedMap<std::string, Listeners>& Table() {
    static OrderedMap<std::string, Listeners> table;
    return table;
}

auto FindOwner(Listeners& listeners, const Object* owner) {
    return std::ranges::find_if(listeners, [owner](const auto& listener) { return listener.Owner.Get() == owner; });
}

/// The listeners of an event whose owners are still there, or null. One whose owner has gone without unregistering
/// is let go: its callback may reach into what is gone.
Listeners* Living(const std::string& eventName) {
    Listeners* listeners = Table().Find(eventName);
    if (!listeners) return nullptr;
    std::erase_if(*listeners, [](const auto& listener) { return !listener.Owner; });
    if (!listeners->empty()) return listeners;
    Table().Remove(eventName);
    return nullptr;
}

}  // namespace

void nvUIEventItemNotifier::Register(const std::string& eventName, const Object* owner, Node* target,
                                     std::function<void(int)> onChange) {
    if (eventName.empty() || !owner || !onChange) return;
    Living(eventName);
    Listeners& listeners = Table()[eventName];
    if (FindOwner(listeners, owner) != listeners.end()) return;
    listeners.push_back({.Owner = owner, .TargetPos = target, .OnChangeItem = std::move(onChange)});
}

void nvUIEventItemNotifier::UnRegister(const std::string& eventName, const Object* owner) {
    if (eventName.empty() || !owner) return;
    Listeners* listeners = Table().Find(eventName);
    if (!listeners) return;
    const auto found = FindOwner(*listeners, owner);
    if (found == listeners->end()) return;
    listeners->erase(found, listeners->end());
    if (listeners->empty()) Table().Remove(eventName);
}

void nvUIEventItemNotifier::Notify(const std::string& eventName, int count) {
    const Listeners* listeners = Living(eventName);
    if (!listeners) return;
    // A callback may register or unregister: call a copy.
    for (const ItemListener& listener : Listeners(*listeners)) {
        if (listener.OnChangeItem) listener.OnChangeItem(count);
    }
}

const nvUIEventItemNotifier::ItemListener* nvUIEventItemNotifier::GetTopListener(const std::string& eventName) {
    const Listeners* listeners = Living(eventName);
    return listeners && !listeners->empty() ? &listeners->back() : nullptr;
}

int nvUIEventItemNotifier::GetListenerCount(const std::string& eventName) {
    const Listeners* listeners = Living(eventName);
    return listeners ? static_cast<int>(listeners->size()) : 0;
}

void nvUIEventItemNotifier::Clear() {
    Table().Clear();
}

void nvUIEventItemNotifier::Clear(const std::string& eventName) {
    Table().Remove(eventName);
}
