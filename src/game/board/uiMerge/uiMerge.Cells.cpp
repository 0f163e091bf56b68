#include <algorithm>
#include <ranges>

#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"

namespace {

constexpr std::string_view kBonusChargesKey = "MakeHP_bonus";

GameDataManager& Tables() {
    return *GameDataManager::inst();
}

bool IsFree(const mgSlot& slot, bool self) {
    return slot.IsVoid(self) && !slot.IsClose() && !slot.IsNoExtend();
}

}  // namespace

mgSlot* uiMerge::GetSlot(int no) const {
    return no >= 0 && no < std::ssize(m_listSlot) ? m_listSlot[no].Get() : nullptr;
}

mgSlot* uiMerge::GetVoidSlot(Vec2 position, bool self) const {
    // Distances that differ only by rounding are equal, and then the higher number wins.
    constexpr float kRounding = 1e-4f;
    mgSlot* nearest = nullptr;
    float least = 9999999;
    for (mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (!IsFree(*slot, self)) continue;
        const float distance = Distance(position, slot->Position());
        if (distance + kRounding >= least) continue;
        least = distance;
        nearest = slot;
    }
    return nearest;
}

int uiMerge::GetVoidSlotNum() const {
    return static_cast<int>(std::ranges::count_if(m_listSlot, [](const mgSlot* slot) { return IsFree(*slot, false); }));
}

mgSlot* uiMerge::GetBoardItem(std::string_view id) const {
    for (mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (slot->GetID() == id && slot->IsCounted()) return slot;
    }
    return nullptr;
}

bool uiMerge::CheckBoardItem(std::string_view id) const {
    return std::ranges::any_of(m_listSlot, [id](const mgSlot* slot) { return !slot->IsVoid() && slot->GetID() == id; });
}

std::vector<Ref<mgSlot>> uiMerge::GetBoardEventItemList(int level) const {
    std::vector<Ref<mgSlot>> sealed;
    for (const Ref<mgSlot>& slot : std::views::reverse(m_listSlot)) {
        if (slot->IsVoid() || !slot->IsSeal()) continue;
        const int sealLevel = slot->GetItem()->GetSealLv();
        if (sealLevel >= 2 && sealLevel <= level) sealed.push_back(slot);
    }
    return sealed;
}

void uiMerge::GetMakeItemList(const std::string& chain, std::vector<std::string>& list) const {
    for (const mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (slot->IsVoid() || slot->IsSeal()) continue;
        if (slot->GetName() == chain && slot->IsActiveMake()) list.push_back(slot->GetID());
    }
    const CBook* book = GetBook(chain);
    if (!book) return;
    for (const nvEncryptItemPtr& stored : std::views::reverse(*Player::inst()->xInven)) {
        const std::string id = stored->xID.AsString();
        if (id.starts_with(chain + "_") && LevelOf(id) >= book->xMakeLv.AsInt()) list.push_back("@" + id);
    }
}

float uiMerge::GetMaxCauldronLevel(bool) const {
    double strength = 0;
    const auto count = [&strength](std::string_view id) {
        if (id.starts_with("cauldron") && LevelOf(id) > 0) strength += std::exp2(LevelOf(id) - 1);
    };
    for (const mgSlot* slot : m_listSlot) {
        if (!slot->IsVoid() && !slot->IsSeal() && !slot->IsFixed()) count(slot->GetID());
    }
    for (const nvEncryptItemListPtr& list : {Player::inst()->xQInven, Player::inst()->xInven}) {
        for (const nvEncryptItemPtr& stored : *list) count(stored->xID.Text());
    }
    return strength > 0 ? static_cast<float>(std::log2(strength) + 1) : 0;
}

Ref<mgItem> uiMerge::GetItem(const std::string& id) {
    return m_state->m_prefabItem.NewPrefab(0, 0, id)->GetComponent<mgItem>();
}

const CBook* uiMerge::GetBook(const std::string& chain) const {
    return Tables().BookManager->GetBook(chain);
}

const CBookItem* uiMerge::GetBookItem(const std::string& id) const {
    return Tables().BookItemManager->GetBookItem(id);
}

const CBookItemCustom* uiMerge::GetBookItemCustom(const std::string& id) const {
    return Tables().BookItemCustomManager->GetBookItemCustom(id);
}

const CBookItemReward* uiMerge::GetItemReward(const std::string& id) const {
    return Tables().BookItemRewardManager->GetBookItemReward(id);
}

const CChestItem* uiMerge::GetChestItem(const std::string& id) const {
    return Tables().ChestItemManager->GetChestItem(id);
}

const CMakeLevel* uiMerge::GetMakeLevel(int level, const std::string& id) const {
    const CMakeLevel* own = Tables().MakeLevelManager->GetMakeLevel(id);
    return own ? own : Tables().MakeLevelManager->GetMakeLevel(std::to_string(level));
}

int uiMerge::GetMaxLevel(const std::string& chain) const {
    const CBook* book = GetBook(chain);
    return book ? book->xMaxLv.AsInt() : 0;
}

bool uiMerge::IsMake(const std::string& chain) const {
    const CBook* book = GetBook(chain);
    return book && book->xMakeLv.AsInt() > 0;
}

bool uiMerge::IsActiveMake(const std::string& chain, int level) const {
    return IsMake(chain) && level >= GetBook(chain)->xMakeLv.AsInt();
}

bool uiMerge::IsMakeWithoutEnergy(const std::string& chain) const {
    return chain != "cauldron" && IsMake(chain) && !GetBook(chain)->xIsEnergy.AsBool();
}

bool uiMerge::IsNormalItem(const std::string& chain) const {
    return Tables().BookManager->IsNormalItem(chain);
}

bool uiMerge::IsAllNormalItem(const mgSlot* slot, bool withProducers) const {
    if (!slot || slot->IsVoid()) return false;
    const std::string chain = slot->GetName();
    if (IsNormalItem(chain)) return true;
    return withProducers && IsMake(chain) && !IsActiveMake(chain, slot->GetLevel()) && IsSellableMakeItem(slot, 0);
}

bool uiMerge::IsMaxLevelRewardItem(const std::string& chain, int level) const {
    return Tables().BookManager->IsMaxLevelRewardItem(chain) && level >= GetMaxLevel(chain);
}

int uiMerge::IsMaxPoint(const std::string& id, const std::string&, int) const {
    const CBookItemReward* reward = GetItemReward(id);
    return reward && reward->IsMaxLv ? reward->xPoint.AsInt() : 0;
}

int uiMerge::GetGoldPrice(const std::string& id) const {
    const CBookItemReward* reward = GetItemReward(id);
    return reward && reward->Reward == RewardType::Gold ? reward->xPoint.AsInt() : CBookManager::kNoSellPrice;
}

int uiMerge::GetGoldSellPrice(const std::string& chain, int level) const {
    return Tables().BookManager->GetNameSellprice(chain, level);
}

bool uiMerge::IsSellableMakeItem(const mgSlot* slot, int minLevel) const {
    const std::string chain = slot->GetName();
    if (Strings::Contains("camera|wool", chain)) return true;
    const int level = std::max(slot->GetLevel(), minLevel);
    return std::ranges::any_of(m_listSlot, [&](const mgSlot* other) {
        return other != slot && other->IsDragItem() && other->GetLevel() >= level && other->GetName() == chain;
    });
}

bool uiMerge::SingleMake_Is(const mgSlot* slot) const {
    return slot->GetName() == "cauldron" || slot->GetName() == "backpack";
}

bool uiMerge::SingleMake_IsSellable(const mgSlot* slot) const {
    if (slot->IsVoid() || !SingleMake_Is(slot)) return false;
    const mgItem& piece = *slot->GetItem();
    const std::string chain = slot->GetName();
    const bool atWork = piece.IsMakeCauldron() && (piece.IsMakeCauldronFull() || piece.IsMakeCauldronPushing());
    if (atWork || (chain == "backpack" && !slot->IsMaxLevel())) return false;
    const CBook* book = GetBook(chain);
    return IsSellableMakeItem(slot, book ? book->xMakeLv.AsInt() : 0);
}

// Straight from the store, which the mini board writes too.
bool uiMerge::IsMakeHPUniqBonus(const std::string& id) const {
    return IsInCommaList(Player::DB2->GetString(kBonusChargesKey, ","), id);
}

void uiMerge::AddMakeHPUniqBonus(const std::string& id) {
    Player::DB2->SetString(kBonusChargesKey, Player::DB2->GetString(kBonusChargesKey, ",") + id + ",");
}
