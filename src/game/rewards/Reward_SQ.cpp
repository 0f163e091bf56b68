#include "game/rewards/Reward_SQ.h"

#include "engine/core/Strings.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardItems.h"

Reward_SQ::Reward_SQ(const nvItem& source, Vec2 start)
    : item(std::make_shared<nvItem>(source)),
      recieveRewardType(GetReceiveRewardType(source.xID)),
      startPosition(start) {}

Reward_SQ::Reward_SQ(nvEncrypt id, nvEncrypt count, Vec2 start) : Reward_SQ(*nvItem::Make(id, count), start) {}

Reward_SQ::Reward_SQ(nvEncrypt id, RewardList inside, Vec2 start) : Reward_SQ(id, 1, std::move(inside), start) {}

Reward_SQ::Reward_SQ(nvEncrypt id, int count, RewardList inside, Vec2 start) : Reward_SQ(id, count, start) {
    insideRewards = std::move(inside);
}

RewardPtr Reward_SQ::Make(const std::string& id, int count, Vec2 start) {
    return std::make_shared<Reward_SQ>(id, count, start);
}

RewardPtr Reward_SQ::MakeBox(const std::string& id, RewardList inside, Vec2 start) {
    return std::make_shared<Reward_SQ>(id, std::move(inside), start);
}

RewardPtr Reward_SQ::FromItem(const nvItemPtr& item, Vec2 start) {
    return std::make_shared<Reward_SQ>(*item, start);
}

RewardList Reward_SQ::FromItemList(const std::vector<nvItemPtr>& items, Vec2 start) {
    RewardList rewards;
    for (const nvItemPtr& item : items) {
        if (item) rewards.push_back(FromItem(item, start));
    }
    return rewards;
}

std::vector<nvItemPtr> Reward_SQ::ToItemList(const RewardList& rewards) {
    std::vector<nvItemPtr> items;
    for (const RewardPtr& reward : rewards) items.push_back(reward->item);
    return items;
}

void Reward_SQ::Become(const std::string& id, int count) {
    item = nvItem::Make(id, count, item->xRate, item->xAttr);
    recieveRewardType = GetReceiveRewardType(item->xID);
}

RecieveRewardType Reward_SQ::GetReceiveRewardType(const nvEncrypt& cell) {
    const std::string id = cell.AsString();
    if (nvUIEventCenter::IsOpenCardPack(id)) return RecieveRewardType::CardPack;
    if (RewardItems::IsBox(id)) return RecieveRewardType::Box;
    if (RewardItems::IsEventItem(id)) return RecieveRewardType::EventItem;
    const auto events = nvUIEventCenter::inst();
    return events && events->IsGameItemInfo(id) ? RecieveRewardType::GameItem : RecieveRewardType::Item;
}

bool Reward_SQ::IsValidReward() const {
    const auto events = nvUIEventCenter::inst();
    if (!events) return true;
    const std::string id = assetType();
    if (nvUIEventCenter::IsOpenCardPack(id)) return events->IsPlayEvent("CardAlbum", false);
    if (RewardItems::IsBox(id) || RewardItems::GoesToTopBar(id)) return true;
    if (!events->IsEventItem(id)) return Extensions_ZoviDivave::FindAssetType(id).has_value();
    const std::string owner = events->GetEventIDByItemID(id);
    return !owner.empty() && events->IsPlayEvent(owner, false);
}

std::vector<nvItemPtr> Reward_SQ::GetDrawnItems() const {
    std::vector<nvItemPtr> items;
    for (const std::string& part : Strings::Split(drawn, ',')) {
        const size_t equals = part.rfind('=');
        if (equals == std::string::npos || equals == 0) continue;
        items.push_back(nvItem::Make(part.substr(0, equals), Strings::ParseInt(part.substr(equals + 1)).value_or(1)));
    }
    return items;
}

std::string Reward_SQ::ToDrawnString(const std::vector<nvItemPtr>& items) {
    std::vector<std::string> parts;
    for (const nvItemPtr& item : items)
        parts.push_back(item->xID.AsString() + "=" + std::to_string(item->xNum.AsInt()));
    return Strings::Join(",", parts);
}

std::vector<nvItemPtr> Reward_SQ::GrantedItems() const {
    std::vector<nvItemPtr> items = GetDrawnItems();
    if (items.empty()) items.push_back(item);
    return items;
}

RewardList Reward_SQ::FromJsonArray(const Json& array) {
    RewardList rewards;
    for (const Json& saved : array.Items()) {
        const RewardPtr reward = Make(saved["id"].AsString(), saved["amount"].AsInt());
        reward->source = saved["source"].AsString();
        reward->insideRewards = FromJsonArray(saved["inside"]);
        reward->paid = saved["paid"].AsBool();
        reward->drawn = saved["drawn"].AsString();
        reward->opening = saved["opening"].AsString();
        rewards.push_back(reward);
    }
    return rewards;
}

Json Reward_SQ::ToJsonArray(const RewardList& rewards) {
    Json array = Json::Array();
    for (const RewardPtr& reward : rewards) {
        Json saved = Json::Object({{"id", reward->assetType()}, {"amount", reward->amount()}});
        if (!reward->source.empty()) saved.Set("source", reward->source);
        if (!reward->insideRewards.empty()) saved.Set("inside", ToJsonArray(reward->insideRewards));
        if (reward->paid) saved.Set("paid", true);
        if (!reward->drawn.empty()) saved.Set("drawn", reward->drawn);
        if (!reward->opening.empty()) saved.Set("opening", reward->opening);
        array.Add(saved);
    }
    return array;
}
