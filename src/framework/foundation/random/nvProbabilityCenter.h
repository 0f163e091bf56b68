#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/random/nvProbability.h"

/// Every weighted table by id. Draws follow redirects, and give null for a missing table, when nothing is eligible, or
/// when redirects go round in a circle.
class nvProbabilityCenter {
public:
    /// Replaces all tables with the arrays among the object's members.
    void Set(const Json& tables);
    bool HasTable(std::string_view id) const { return m_dicProbability.Contains(id); }

    nvProbabilityItemPtr GetProbability(std::string_view id, int level = 0, nvWell512* generator = nullptr);
    /// Every redirect draws at `redirectLevel`, whatever level its row names.
    nvProbabilityItemPtr GetProbability(std::string_view id, int level, int redirectLevel,
                                        nvWell512* generator = nullptr);
    nvProbabilityItemPtr GetProbabilityFiltered(std::string_view id, int level, const nvProbability::Filter& exclude,
                                                nvWell512* generator = nullptr);
    /// Empty for a missing table.
    std::vector<nvProbabilityItemPtr> GetRateList(std::string_view id, int level = 0) const;

    /// One id for each unit of the given items (at least one each) and of `draws` draws, shuffled.
    std::vector<nvEncrypt> GetProbabilityList(const std::vector<nvItemPtr>& given, std::string_view id, int level = 0,
                                              int draws = 1, nvWell512* generator = nullptr);
    std::deque<nvEncrypt> GetProbabilityQueue(const std::vector<nvItemPtr>& given, std::string_view id, int level = 0,
                                              int draws = 1, nvWell512* generator = nullptr);
    /// The given items, then one for each draw. A drawn item shares its row's cells: writing them changes the table.
    std::vector<nvItemPtr> GetProbabilityItemList(std::vector<nvItemPtr> given, std::string_view id, int level = 0,
                                                  int draws = 1, bool shuffle = false, nvWell512* generator = nullptr);

    int SetItemEnabled(std::string_view id, std::string_view item, bool enabled);
    int RemoveItem(std::string_view id, std::string_view item);
    /// Makes a table known under a second id as well. False when there is no such table.
    bool ChangeProbabilityID(std::string_view id, std::string_view newId);

private:
    nvProbabilityItemPtr Draw(std::string_view id, int level, std::optional<int> redirectLevel,
                              const nvProbability::Filter& exclude, nvWell512* generator);

    OrderedMap<std::string, std::shared_ptr<nvProbability>> m_dicProbability;
};
