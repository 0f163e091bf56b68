#include "framework/ui/nvRedDotMng.h"

#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"

REGISTER_COMPONENT(nvRedDotMng, Component);

void nvRedDotMng::Set(const std::string& key, bool active, int count) {
    if (key.empty()) return;
    for (std::string child = key; child.find('.') != std::string::npos;) {
        std::string parent = child.substr(0, child.rfind('.'));
        m_dicChildren[parent].insert(std::exchange(child, parent));
    }
    Store(key, {active, count});
}

void nvRedDotMng::Store(const std::string& key, RedDotState state) {
    if (std::exchange(m_dicState[key], state) == state) return;
    Notify(key);

    const size_t dot = key.rfind('.');
    if (dot == std::string::npos) return;
    const std::string parent = key.substr(0, dot);
    RedDotState sum;
    for (const std::string& child : m_dicChildren[parent]) {
        if (IsActive(child)) sum = {true, Numbers::WrapAdd(sum.count, GetCount(child))};
    }
    Store(parent, sum);
}

void nvRedDotMng::ClearAll() {
    for (auto& [key, state] : m_dicState) {
        if (!state.active) continue;
        state = {};
        Notify(key);
    }
}

void nvRedDotMng::Register(const std::string& key, const Object* owner, std::function<void(bool, int)> callback) {
    if (!key.empty() && callback) m_dicEvent[key].Subscribe(owner, std::move(callback));
}

void nvRedDotMng::Unregister(const std::string& key, const Object* owner) {
    const auto found = m_dicEvent.find(key);
    if (found == m_dicEvent.end()) return;
    found->second.Unsubscribe(owner);
    if (!found->second.HasSubscribers()) m_dicEvent.erase(found);
}

void nvRedDotMng::BeginBatch() {
    m_bBatchMode = true;
    m_setBatchDirty.clear();
}

void nvRedDotMng::EndBatch() {
    m_bBatchMode = false;
    for (const std::string& key : std::exchange(m_setBatchDirty, {})) Notify(key);
}

RedDotState nvRedDotMng::StateOf(const std::string& key) const {
    const auto found = m_dicState.find(key);
    return found == m_dicState.end() ? RedDotState{} : found->second;
}

void nvRedDotMng::Notify(const std::string& key) {
    if (m_bBatchMode) {
        m_setBatchDirty.insert(key);
    } else if (const auto listeners = m_dicEvent.find(key); listeners != m_dicEvent.end()) {
        listeners->second.Raise(IsActive(key), GetCount(key));
    }
}
