#include "game/rewards/RewardItemExtensions.h"

#include "engine/core/OrderedMap.h"
#include "game/rewards/Extensions_ZoviDivave.h"

namespace {

struct SideData {
    std::optional<RecieveRewardType> type;
    std::vector<nvItemPtr> inside;
    Vec2 start;
};

OrderedMap<nvItemPtr, SideData>& Table() {
    static OrderedMap<nvItemPtr, SideData> table;
    return table;
}

}  // namespace

void RewardItemExtensions::SetRewardType(const nvItemPtr& item, RecieveRewardType type) {
    Table()[item].type = type;
}

RecieveRewardType RewardItemExtensions::GetRewardType(const nvItemPtr& item) {
    return Table().Get(item).type.value_or(Extensions_ZoviDivave::DetermineRewardType(item->xID.AsString()));
}

void RewardItemExtensions::SetInsideRewards(const nvItemPtr& item, std::vector<nvItemPtr> inside) {
    Table()[item].inside = std::move(inside);
}

std::vector<nvItemPtr> RewardItemExtensions::GetInsideRewards(const nvItemPtr& item) {
    return Table().Get(item).inside;
}

void RewardItemExtensions::SetStartPosition(const nvItemPtr& item, Vec2 position) {
    Table()[item].start = position;
}

Vec2 RewardItemExtensions::GetStartPosition(const nvItemPtr& item) {
    return Table().Get(item).start;
}

void RewardItemExtensions::RemoveRewardData(const nvItemPtr& item) {
    Table().Remove(item);
}

void RewardItemExtensions::ClearRewardData() {
    Table().Clear();
}
