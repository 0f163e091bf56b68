#include "game/rewards/Extensions_ZoviDivave.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardItems.h"

namespace {

constexpr std::string_view kAssetNames[] = {
    "gold",         "star",        "item_Match",      "item_Shuffle",    "item_AddTime",
    "item_AddTurn", "hidden_Item", "golddouble_time", "stage_free_time", "stage_free_ticket"};

void ApplyItem(const std::string& id, int count) {
    Player& player = *Player::inst();
    if (RewardItems::IsGameItem(id)) {
        player.AddItem(id, count);
        Log::Debug("Applying game item reward: {0} x{1}", id, count);
    } else if (const auto asset = Extensions_ZoviDivave::FindAssetType(id)) {
        if (asset == AssetType::star) player.xStar.AddLong(count);
        if (asset == AssetType::gold) player.xGold.AddLong(count);
        Log::Debug("Applying asset reward: {0} x{1}", id, count);
    } else {
        player.AddItem(id, count);
        Log::Warning("Unknown item type, applying as game item: {0} x{1}", id, count);
    }
}

}  // namespace

void Extensions_ZoviDivave::ApplyRewardToPlayer(const nvItem& item) {
    const std::string id = item.xID.AsString();
    switch (DetermineRewardType(id)) {
        case RecieveRewardType::Box:
        case RecieveRewardType::CardPack: return Log::Debug("Box/CardPack reward deferred: {}", id);
        case RecieveRewardType::EventItem:
            if (nvUIEventCenter::inst()->GetEventIDByItemID(id).empty())
                Log::Warning("Event not found for item: {}", id);
            return Log::Debug("Event reward deferred: {}", id);
        default: return ApplyItem(id, item.xNum.AsInt());
    }
}

void Extensions_ZoviDivave::Settle(Reward_SQ& reward) {
    for (const RewardPtr& content : reward.insideRewards) Settle(*content);
    if (reward.paid || reward.IsBox()) return;
    if (reward.IsCardPack()) return KeepUnopened(reward);
    if (RewardItems::IsEventItem(reward.assetType())) {
        reward.paid = !MoneyPanel::Grant(reward.item).listGranted.empty();
        return;
    }
    ApplyRewardToPlayer(*reward.item);
    reward.paid = true;
}

void Extensions_ZoviDivave::KeepUnopened(Reward_SQ& pack) {
    // A pack that was taken out of the inventory comes with a count of 0.
    pack.Become(nvUIEventCenter::ToActualCardPackId(pack.assetType()), std::max(pack.amount(), 1));
    MoneyPanel::Grant(pack.item);
    pack.paid = true;
}

RecieveRewardType Extensions_ZoviDivave::DetermineRewardType(const std::string& id) {
    if (id.starts_with("jokercard") || id.starts_with("cardpack_") || nvUIEventCenter::IsOpenCardPack(id)) {
        return RecieveRewardType::CardPack;
    }
    if (RewardItems::IsBox(id)) return RecieveRewardType::Box;
    return RewardItems::IsEventItem(id) ? RecieveRewardType::EventItem : RecieveRewardType::Item;
}

std::string Extensions_ZoviDivave::RewardNameToAssetName(const std::string& name) {
    // Pieces whose names merely contain the word, such as the golden key, are not money.
    const bool isOther = Strings::Contains(name, "goldenoven") || name.starts_with("cardpack_");
    return Strings::Contains(name, "gold") && !isOther && !RewardItems::IsGameItem(name) ? "gold" : name;
}

std::string Extensions_ZoviDivave::RewardAmountToString(const nvItem& item) {
    const std::string id = item.xID.AsString();
    const int n = item.xNum.AsInt();
    if (id == "stage_free_time" || id == "golddouble_time") return std::to_string(n) + "<size=80%>Min</size>";
    if (n > 999'999) return ToText(n / 1e6, "0.#") + "M";
    if (n >= 1000) return ToText(n / 1e3, "0.#") + "K";
    if (n < 2) return {};
    return (n < 100 ? "x" : "") + std::to_string(n);
}

std::optional<AssetType> Extensions_ZoviDivave::FindAssetType(std::string_view id) {
    for (size_t i = 0; i < std::size(kAssetNames); ++i) {
        if (Strings::EqualsIgnoreCase(id, kAssetNames[i])) return static_cast<AssetType>(i);
    }
    return {};
}

AssetType Extensions_ZoviDivave::ToAssetType(const nvEncrypt& id) {
    const auto type = FindAssetType(id.AsString());
    if (!type) Log::Warning("Invalid AssetType string: {}", id.AsString());
    return type.value_or(AssetType::gold);
}

std::string Extensions_ZoviDivave::AssetName(AssetType type) {
    return std::string(kAssetNames[static_cast<size_t>(type)]);
}
