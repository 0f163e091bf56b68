#include "game/events/roadrace/CRoadEventManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"

bool CRoadEventRoadReward::Matches(int index) const {
    if (xRewardInterval == 0) return index == xRewardStartIndex;
    return (index - xRewardStartIndex) % xRewardInterval == 0;
}

CRoadEventManager::CRoadEventManager(const Json& roads, const Json& roadRewards, const Json& boxRewards) {
    for (const auto& [id, row] : roadRewards.Members()) {
        m_dicRoadReward[id] = CRoadEventRoadReward{.xID = id,
                                                   .xRewardItem = nvRivetMng::JSONToItem(row["rewardItem"], 0, true),
                                                   .xRewardPriority = row["reward_priority"].AsInt(),
                                                   .xRewardStartIndex = row["reward_start_index"].AsInt(),
                                                   .xRewardInterval = row["reward_interval"].AsInt()};
    }
    for (const auto& [id, row] : boxRewards.Members()) {
        m_dicBoxReward[id] = CRoadEventBoxReward{.xID = id,
                                                 .xRewardItem = nvRivetMng::JSONToItem(row["rewardItem"], 0, true),
                                                 .xRewardMoveCount = row["rewardMoveCount"].AsInt()};
    }
    for (const auto& [key, row] : roads.Members()) {
        CRoadEvent road{.xID = Strings::Trim(key), .xWeekIndex = row["weekIndex"].AsInt()};
        for (const nvItemPtr& item : nvRivetMng::JSONToItemArray(row["roadRewardList"])) {
            const auto found = m_dicRoadReward.find(item->xID.AsString());
            if (found == m_dicRoadReward.end()) {
                Log::Error("[RoadRace] Road {} lists the road reward {}, which has no row", road.xID,
                           item->xID.AsString());
                continue;
            }
            road.xRoadRewardArr.push_back(found->second);
        }
        std::stable_sort(road.xRoadRewardArr.begin(), road.xRoadRewardArr.end(),
                         [](const auto& a, const auto& b) { return a.xRewardPriority < b.xRewardPriority; });
        int index = 0;
        for (const nvItemPtr& item : nvRivetMng::JSONToItemArray(row["boxRewardList"])) {
            const auto found = m_dicBoxReward.find(item->xID.AsString());
            if (found == m_dicBoxReward.end() || found->second.xRewardMoveCount < 1) {
                Log::Error("[RoadRace] Road {} lists the box {}, which has no row or moves less than one block",
                           road.xID, item->xID.AsString());
                continue;
            }
            road.xBoxRewardArr.push_back(found->second);
            index += found->second.xRewardMoveCount;
            road.dicBoxRewardByIndex[index] = found->second.xRewardItem;
        }
        const std::string id = road.xID;
        m_roads.Set(id, std::move(road));
    }
}

CRoadEventManager CRoadEventManager::FromRivet() {
    const auto rivet = nvRivetMng::inst();
    if (!rivet) return {};
    return CRoadEventManager(rivet->GetObjectArray(kRoadTable), rivet->GetObjectArray(kRoadRewardTable),
                             rivet->GetObjectArray(kBoxRewardTable));
}

const CRoadEvent* CRoadEventManager::GetCurEvent(int theme) const {
    // An empty table has no week to count in.
    if (m_roads.size() == 0) return nullptr;
    if (theme < 1) return GetEventByWeekIndex(1);
    return GetEventByWeekIndex((theme - 1) % RoadCount() + 1);
}

const CRoadEvent* CRoadEventManager::GetEventByWeekIndex(int weekIndex) const {
    for (const auto& [id, road] : m_roads)
        if (road.xWeekIndex == weekIndex) return &road;
    return nullptr;
}

const CRoadEvent* CRoadEventManager::GetEvent(const std::string& id) const {
    return m_roads.Find(id);
}

int CRoadEventManager::GetTotalMoveToCount(const CRoadEvent& road) {
    int total = 0;
    for (const CRoadEventBoxReward& box : road.xBoxRewardArr) total += box.xRewardMoveCount;
    return total;
}

nvItemPtr CRoadEventManager::GetBoxItem(const CRoadEvent& road, int index) {
    if (index < 0) return nullptr;
    const auto found = road.dicBoxRewardByIndex.find(index);
    return found == road.dicBoxRewardByIndex.end() ? nullptr : found->second;
}

nvItemPtr CRoadEventManager::GetBlockItem(const CRoadEvent& road, int index) {
    if (index < 0) return nullptr;
    for (const CRoadEventRoadReward& reward : road.xRoadRewardArr)
        if (reward.Matches(index)) return reward.xRewardItem;
    return nullptr;
}

nvItemPtr CRoadEventManager::GetBlockTotalItem(const CRoadEvent& road, int index) {
    if (nvItemPtr box = GetBoxItem(road, index)) return box;
    return GetBlockItem(road, index);
}

std::vector<int> CRoadEventManager::BoxIndices(const CRoadEvent& road) {
    std::vector<int> indices;
    for (const auto& [index, item] : road.dicBoxRewardByIndex) indices.push_back(index);
    return indices;
}
