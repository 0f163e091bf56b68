#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvItem.h"

/// A reward that stands on every block of a road matching its start and interval.
struct CRoadEventRoadReward {
    std::string xID;
    nvItemPtr xRewardItem;
    int xRewardPriority = 0;
    int xRewardStartIndex = 0;
    int xRewardInterval = 0;

    /// Whether this reward stands on the block. The remainder truncates toward zero, so blocks below the start also
    /// match when the distance is a whole number of intervals; an interval of 0 marks the start block alone.
    bool Matches(int index) const;
};

/// A reward box, a number of blocks after the one before it.
struct CRoadEventBoxReward {
    std::string xID;
    nvItemPtr xRewardItem;
    int xRewardMoveCount = 0;
};

/// One week's road: its road rewards in priority order and its boxes along the road.
struct CRoadEvent {
    std::string xID;
    int xWeekIndex = 0;
    std::vector<CRoadEventRoadReward> xRoadRewardArr;
    std::vector<CRoadEventBoxReward> xBoxRewardArr;
    /// Block index to box reward; a box's index is the running sum of the move counts up to and including it.
    std::map<int, nvItemPtr> dicBoxRewardByIndex;
};

/// The road race's tables, read once.
class CRoadEventManager {
public:
    static constexpr const char* kRoadTable = "uie_road";
    static constexpr const char* kRoadRewardTable = "uie_road_roadreward";
    static constexpr const char* kBoxRewardTable = "uie_road_boxreward";

    CRoadEventManager() = default;
    /// Reads the three tables; a listed id that names no row, or a box that moves less than one block, is logged and
    /// left out, so the road stays walkable.
    CRoadEventManager(const Json& roads, const Json& roadRewards, const Json& boxRewards);
    /// Reads the tables from the loaded server tables.
    static CRoadEventManager FromRivet();

    /// The road of the run counted by "Theme" (1 for the first run): week ((theme - 1) mod roads) + 1.
    const CRoadEvent* GetCurEvent(int theme) const;
    const CRoadEvent* GetEventByWeekIndex(int weekIndex) const;
    const CRoadEvent* GetEvent(const std::string& id) const;
    int RoadCount() const { return static_cast<int>(m_roads.size()); }

    static int GetTotalMoveToCount(const CRoadEvent& road);
    static nvItemPtr GetBoxItem(const CRoadEvent& road, int index);
    static nvItemPtr GetBlockItem(const CRoadEvent& road, int index);
    /// The box item when the block holds a box, else its road reward.
    static nvItemPtr GetBlockTotalItem(const CRoadEvent& road, int index);
    /// The box indices in ascending order.
    static std::vector<int> BoxIndices(const CRoadEvent& road);

private:
    std::map<std::string, CRoadEventRoadReward> m_dicRoadReward;
    std::map<std::string, CRoadEventBoxReward> m_dicBoxReward;
    OrderedMap<std::string, CRoadEvent> m_roads;
};
