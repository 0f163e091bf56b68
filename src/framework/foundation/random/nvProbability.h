#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/foundation/random/nvWell512.h"

/// A span of player levels. A bound of 0 is open.
struct nvProbabilityLevel {
    int nMinLevel = 0;
    int nMaxLevel = 0;
};

/// One row of a weighted table: [item, weight, count, levels, attribute]. The item "@table" or "@table:level" sends the
/// draw on to another table.
struct nvProbabilityItem {
    explicit nvProbabilityItem(const Json& row);

    bool IsReLottery() const { return isReLottery; }
    int GetReLotteryLv(int level) const { return nReLotteryLv == -1 ? level : nReLotteryLv; }
    /// A negative level is any level.
    bool IsLevel(int level) const;

    /// The item, or the table that a redirect leads to.
    std::string sItem;
    /// The weight. A disabled row keeps it negated.
    int nPercent = 0;
    int nNum = 0;
    /// Empty for a row of every level.
    std::string sLevel;
    std::string sAttr;
    nvEncryptItemPtr xItem;
    std::vector<nvProbabilityLevel> listLevel;
    bool isReLottery = false;
    int nReLotteryLv = -1;
};

using nvProbabilityItemPtr = std::shared_ptr<nvProbabilityItem>;

/// One weighted table. A draw takes one output of the given generator, or else of the table's own.
class nvProbability {
public:
    using Filter = std::function<bool(const nvProbabilityItem&)>;

    void Set(const Json& rows);

    /// Null when no row is eligible.
    nvProbabilityItemPtr GetProbability(int level = -1, nvWell512* generator = nullptr) {
        return GetProbabilityFiltered(level, nullptr, generator);
    }
    /// Redirects are never excluded.
    nvProbabilityItemPtr GetProbabilityFiltered(int level, const Filter& exclude, nvWell512* generator = nullptr);
    /// The rows that can be drawn at a level.
    std::vector<nvProbabilityItemPtr> GetRateList(int level = -1) const;

    /// These give the number of rows with that item. A leading "@" is ignored.
    int SetItemEnabled(std::string_view item, bool enabled);
    int RemoveItem(std::string_view item);

private:
    std::vector<nvProbabilityItemPtr> m_listItem;
    std::optional<nvWell512> m_rndItem;
};
