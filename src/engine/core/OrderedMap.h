#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

/// A dictionary that iterates in the order of insertion. Look-up, insertion and removal take constant time, and an
/// entry stays where it is until it is removed. Text keys are looked up by view, with no allocation.
template <class Key, class Value>
class OrderedMap {
    using Entries = std::list<std::pair<const Key, Value>>;
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

public:
    using value_type = typename Entries::value_type;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) Append(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        m_entries.swap(other.m_entries);
        m_index.swap(other.m_index);
        return *this;
    }

    /// Null when the key is absent.
    Value* Find(KeyView key) {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->second;
    }
    const Value* Find(KeyView key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(KeyView key) const { return m_index.contains(key); }
    /// A copy of the value, or the fallback.
    Value Get(KeyView key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }
    /// Throws std::out_of_range when the key is absent.
    Value& At(KeyView key) {
        if (Value* value = Find(key)) return *value;
        throw std::out_of_range("the key is not in the map");
    }
    const Value& At(KeyView key) const { return const_cast<OrderedMap*>(this)->At(key); }

    /// Adds a default value when the key is absent.
    Value& operator[](KeyView key) {
        Value* value = Find(key);
        return value ? *value : Append(key, Value());
    }
    /// Adds or replaces. A replaced entry keeps its place.
    Value& Set(KeyView key, Value value) {
        Value* present = Find(key);
        return present ? *present = std::move(value) : Append(key, std::move(value));
    }
    /// False, with nothing changed, when the key is present.
    bool TryAdd(KeyView key, Value value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    bool Remove(KeyView key) {
        const auto found = m_index.find(key);
        if (found == m_index.end()) return false;
        erase(found->second);
        return true;
    }
    /// Removes the entries for which `predicate(key, value)` holds, and counts them.
    template <class Predicate>
    size_t RemoveIf(Predicate predicate) {
        const size_t before = size();
        for (auto entry = begin(); entry != end();) {
            entry = predicate(entry->first, entry->second) ? erase(entry) : std::next(entry);
        }
        return before - size();
    }
    void Clear() {
        m_index.clear();
        m_entries.clear();
    }
    void Reserve(size_t count) { m_index.reserve(count); }

    int Count() const { return static_cast<int>(size()); }
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(size());
        for (const auto& entry : m_entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        values.reserve(size());
        for (const auto& entry : m_entries) values.push_back(entry.second);
        return values;
    }

    // The standard containers' spellings, for range-for, algorithms and habit.

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    bool contains(KeyView key) const { return Contains(key); }
    void clear() { Clear(); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    iterator find(KeyView key) {
        const auto found = m_index.find(key);
        return found == m_index.end() ? end() : found->second;
    }
    const_iterator find(KeyView key) const { return const_cast<OrderedMap*>(this)->find(key); }
    iterator erase(const_iterator entry) {
        m_index.erase(entry->first);
        return m_entries.erase(entry);
    }

private:
    Value& Append(KeyView key, Value value) {
        const auto entry = m_entries.emplace(m_entries.end(), Key(key), std::move(value));
        m_index.emplace(entry->first, entry);
        return entry->second;
    }

    Entries m_entries;
    std::unordered_map<KeyView, iterator> m_index;  // Text keys view the strings in m_entries.
};
