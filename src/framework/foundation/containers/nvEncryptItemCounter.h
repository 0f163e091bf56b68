#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/containers/nvEncryptContainer.h"

/// Counts by id, saved as "card_01=2,card_07=1". An id is held only while its count is 1 or more, and the empty id
/// never is.
class nvEncryptItemCounter : public nvEncryptContainer {
public:
    using Counts = std::vector<std::pair<std::string, int>>;

    explicit nvEncryptItemCounter(nvEncrypt cell, bool parse = true);

    /// These give the new count. An amount below 1 is refused, and gives 0.
    int Add(std::string_view id, int amount = 1);
    int Remove(std::string_view id, int amount = 1);
    void Set(std::string_view id, int count);
    bool Delete(std::string_view id);
    void Clear();
    /// Gives how many ids went. An empty prefix removes none.
    int ClearByPrefix(std::string_view prefix);

    bool Contains(std::string_view id) const { return m_dictCounter.Contains(id); }
    int GetCount(std::string_view id) const { return m_dictCounter.Get(id).AsInt(); }

    Counts GetAll() const { return GetByPrefix(""); }
    std::vector<std::string> GetAllKeys() const { return m_dictCounter.Keys(); }
    Counts GetByPrefix(std::string_view prefix) const;
    Counts GetByContains(std::string_view keyword) const;
    Counts GetByMinCount(int least) const;

    // The number of ids.
    int Count() const { return m_dictCounter.Count(); }
    int CountByPrefix(std::string_view prefix) const { return static_cast<int>(GetByPrefix(prefix).size()); }
    int CountByContains(std::string_view keyword) const { return static_cast<int>(GetByContains(keyword).size()); }
    int CountByMinCount(int least) const { return static_cast<int>(GetByMinCount(least).size()); }

    // The sum of the counts.
    int TotalCount() const { return Total(GetAll()); }
    int TotalCountByPrefix(std::string_view prefix) const { return Total(GetByPrefix(prefix)); }
    int TotalCountByContains(std::string_view keyword) const { return Total(GetByContains(keyword)); }

private:
    static int Total(const Counts& counts);
    template <class Test>
    Counts Select(Test test) const;
    void ReadText(std::string_view text) override;
    std::string WriteText() const override;

    OrderedMap<std::string, nvEncrypt> m_dictCounter;
};

using nvEncryptItemCounterPtr = std::shared_ptr<nvEncryptItemCounter>;
