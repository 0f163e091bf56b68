#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"

/// Values by name, in a fixed number of buckets. Each name is added once.
template <class T>
class zLnkHash {
public:
    /// With no buckets until `init`, or the first `add`.
    zLnkHash() = default;
    explicit zLnkHash(int buckets) { init(buckets); }

    /// Makes the buckets, at least one; a table that has them keeps them, and its names.
    void init(int buckets) {
        if (m_arrDic.empty()) m_arrDic.resize(std::max(buckets, 1));
    }

    /// Throws std::invalid_argument for a name that is present.
    void add(std::string_view name, T value) {
        init(1);
        if (!m_arrDic[hashIdx(name)].TryAdd(name, std::move(value))) {
            throw std::invalid_argument("the name is already in the table: " + std::string(name));
        }
    }
    /// Throws std::out_of_range for a name that is absent.
    const T& find(std::string_view name) const {
        if (m_arrDic.empty()) throw std::out_of_range("the table has no names: " + std::string(name));
        return m_arrDic[hashIdx(name)].At(name);
    }
    bool isName(std::string_view name) const { return !m_arrDic.empty() && m_arrDic[hashIdx(name)].Contains(name); }
    /// 0 for a table with no buckets.
    int hashIdx(std::string_view name) const {
        return m_arrDic.empty() ? 0 : static_cast<int>(std::hash<std::string_view>()(name) % m_arrDic.size());
    }
    int BucketCount() const { return static_cast<int>(m_arrDic.size()); }

private:
    std::vector<OrderedMap<std::string, T>> m_arrDic;
};
