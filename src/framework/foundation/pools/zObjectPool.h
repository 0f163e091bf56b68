#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

/// Reusable plain objects. The one given back last is handed out first.
template <class T>
class zObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit zObjectPool(Action onGet = {}, Action onRelease = {})
        : m_ActionOnGet(std::move(onGet)), m_ActionOnRelease(std::move(onRelease)) {}

    std::shared_ptr<T> Get() {
        if (m_Stack.empty()) {
            m_Stack.push_back(std::make_shared<T>());
            ++m_made;
        }
        std::shared_ptr<T> element = std::move(m_Stack.back());
        m_Stack.pop_back();
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    void Release(std::shared_ptr<T> element) {
        if (!m_Stack.empty() && m_Stack.back() == element) {
            Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(std::move(element));
    }

    int countAll() const { return m_made; }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int m_made = 0;
};

/// One pool of scratch lists for each element type. A list comes out empty, with the storage that it had.
template <class T>
class zListPool {
public:
    using List = std::vector<T>;

    static std::shared_ptr<List> Get() { return s_ListPool.Get(); }
    static void Release(std::shared_ptr<List> list) { s_ListPool.Release(std::move(list)); }

private:
    static inline zObjectPool<List> s_ListPool{nullptr, [](List& list) { list.clear(); }};
};
