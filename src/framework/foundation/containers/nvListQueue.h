#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/foundation/codecs/SavedText.h"

/// A first-in, first-out list, which may be kept as a JSON array in a text cell. Only `Enqueue` and `Dequeue` write the
/// cell by themselves; after any other change the owner calls `Save`. Taking from an empty list gives `T()`.
template <class T>
class nvListQueue {
public:
    using LoadFunction = std::function<T(const Json&)>;
    using SaveFunction = std::function<Json(const T&)>;

    nvListQueue() = default;
    /// Starts empty: call `Load` once.
    nvListQueue(nvEncrypt cell, LoadFunction load, SaveFunction save)
        : m_xData(std::move(cell)), m_funcLoad(std::move(load)), m_funcSave(std::move(save)) {}

    /// Appends what the cell holds, with no events, and says whether the list now has items.
    bool Load() {
        const Json array = SavedText::ReadJson(m_xData.AsString(), Json::Array(), "a saved queue");
        for (const Json& element : array.Items()) m_listQueue.push_back(m_funcLoad(element));
        return !IsEmpty();
    }

    void Save() const {
        Json array = Json::Array();
        for (const T& item : m_listQueue) array.Add(m_funcSave(item));
        m_xData.SetString(array.ToString());
    }

    /// Does nothing when an equal item is held.
    void Enqueue(T item) {
        if (Contains(item)) return;
        Push(std::move(item));
        if (m_funcSave) Save();
    }

    T Dequeue() {
        if (IsEmpty()) return T();
        T item = Shift();
        if (m_funcSave) Save();
        return item;
    }

    void Push(T item) { AddAt(Count(), std::move(item)); }
    void Unshift(T item) { AddAt(0, std::move(item)); }
    T Pop() { return IsEmpty() ? T() : TakeAt(Count() - 1); }
    T Shift() { return IsEmpty() ? T() : TakeAt(0); }

    bool Remove(const T& item) {
        const int index = FindIndex([&](const T& held) { return held == item; });
        if (index >= 0) TakeAt(index);
        return index >= 0;
    }

    int RemoveWhere(const auto& test) {
        const std::vector<T> removed = FindAll(test);
        std::erase_if(m_listQueue, test);
        for (const T& item : removed) OnRemove.Raise(item);
        return static_cast<int>(removed.size());
    }

    /// Drops the invalid items, with no events.
    void Compact(const auto& isValid) { std::erase_if(m_listQueue, std::not_fn(isValid)); }

    void Clear() {
        m_listQueue.clear();
        OnClear.Raise();
    }

    /// `less` says whether its first argument goes before its second. Equal items keep their order.
    void Sort(const auto& less) { std::ranges::stable_sort(m_listQueue, less); }

    int Count() const { return static_cast<int>(m_listQueue.size()); }
    bool IsEmpty() const { return m_listQueue.empty(); }
    bool Contains(const T& item) const { return std::ranges::find(m_listQueue, item) != end(); }
    T Peek() const { return Front(); }
    T Front() const { return IsEmpty() ? T() : m_listQueue.front(); }
    T Back() const { return IsEmpty() ? T() : m_listQueue.back(); }
    T& operator[](int index) { return m_listQueue.at(index); }
    const T& operator[](int index) const { return m_listQueue.at(index); }

    /// -1 when none passes.
    int FindIndex(const auto& test) const {
        const auto found = std::ranges::find_if(m_listQueue, test);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    T Find(const auto& test) const {
        const int index = FindIndex(test);
        return index < 0 ? T() : m_listQueue[index];
    }
    std::vector<T> FindAll(const auto& test) const {
        std::vector<T> found;
        std::ranges::copy_if(m_listQueue, std::back_inserter(found), test);
        return found;
    }

    std::vector<T> ToList() const { return m_listQueue; }
    std::vector<T> ToArray() const { return m_listQueue; }
    void ForEach(const auto& action) const { std::ranges::for_each(m_listQueue, action); }
    void TrimExcess() { m_listQueue.shrink_to_fit(); }

    /// "[nvListQueue<TYPE> Count=N]", then a line "[INDEX] TEXT" for each item. `describe` gives an item's text;
    /// without it, an item that cannot be formatted shows as "?".
    std::string Dump(const std::function<std::string(const T&)>& describe = {}) const {
        std::string text = fmt::format("[nvListQueue<{}> Count={}]", TypeName(typeid(T)), Count());
        for (int index = 0; index < Count(); ++index) {
            const T& item = m_listQueue[index];
            std::string shown = "?";
            if (describe) {
                shown = describe(item);
            } else if constexpr (fmt::is_formattable<T>::value) {
                shown = fmt::format("{}", item);
            }
            text += fmt::format("\n[{}] {}", index, shown);
        }
        return text;
    }
    auto begin() const { return m_listQueue.begin(); }
    auto end() const { return m_listQueue.end(); }

    /// An addition beyond this drops the oldest items.
    int MaxCapacity = std::numeric_limits<int>::max();
    Event<const T&> OnAdd;
    Event<const T&> OnRemove;
    Event<> OnClear;

private:
    void AddAt(int index, T item) {
        m_listQueue.insert(begin() + index, item);
        OnAdd.Raise(item);
        while (Count() > std::max(MaxCapacity, 0)) TakeAt(0);
    }

    T TakeAt(int index) {
        T item = std::move(m_listQueue[index]);
        m_listQueue.erase(begin() + index);
        OnRemove.Raise(item);
        return item;
    }

    std::vector<T> m_listQueue;
    nvEncrypt m_xData;
    LoadFunction m_funcLoad;
    SaveFunction m_funcSave;
};
