#include "engine/core/Event.h"

#include <algorithm>

struct EventBase::Subscribers {
    struct Entry {
        Ref<const Object> owner;
        std::unique_ptr<Thunk> thunk;  // Boxed, so that it stays put while the list grows under it.
        uint64_t serial = 0;
    };

    void Prune() {
        if (raising == 0) std::erase_if(entries, [](const Entry& entry) { return !entry.owner; });
    }

    std::vector<Entry> entries;
    int raising = 0;
    uint64_t serials = 0;
};

EventBase::Subscription EventBase::Add(const Object* owner, Thunk thunk) {
    if (!m_subscribers) m_subscribers = std::make_shared<Subscribers>();
    m_subscribers->Prune();
    const uint64_t serial = ++m_subscribers->serials;
    m_subscribers->entries.push_back({owner, std::make_unique<Thunk>(std::move(thunk)), serial});
    Subscription subscription;
    subscription.m_subscribers = m_subscribers;
    subscription.m_serial = serial;
    return subscription;
}

void EventBase::Subscription::End() {
    const std::shared_ptr<Subscribers> subscribers = std::exchange(m_subscribers, {}).lock();
    if (!subscribers) return;
    for (auto& entry : subscribers->entries) {
        if (entry.serial == m_serial) entry.owner = nullptr;
    }
    subscribers->Prune();
}

void EventBase::Unsubscribe(const Object* owner) {
    if (!m_subscribers) return;
    for (auto& entry : m_subscribers->entries) {
        if (entry.owner.Get() == owner) entry.owner = nullptr;
    }
    m_subscribers->Prune();
}

void EventBase::Clear() {
    if (!m_subscribers) return;
    for (auto& entry : m_subscribers->entries) entry.owner = nullptr;
    m_subscribers->Prune();
}

bool EventBase::HasSubscribers() const {
    return m_subscribers && std::ranges::any_of(m_subscribers->entries, [](auto& entry) { return !!entry.owner; });
}

void EventBase::RaiseWith(void* arguments) const {
    const auto subscribers = m_subscribers;
    if (!subscribers) return;
    ++subscribers->raising;
    for (size_t i = 0, count = subscribers->entries.size(); i < count; ++i) {
        const Object* owner = subscribers->entries[i].owner;
        Thunk& thunk = *subscribers->entries[i].thunk;
        if (owner) Guarded(owner, [&] { thunk(arguments); });
    }
    --subscribers->raising;
}
