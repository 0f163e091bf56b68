#include <algorithm>
#include <ranges>

#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"

namespace {

GameDataManager& Tables() {
    return *GameDataManager::inst();
}

}  // namespace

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

const CBookItem* uiMerge::GetBookItem(const std::string& id) const {
    return Tables().BookItemManager->GetBookItem(id);
}

bool uiMerge::IsMakeWithoutEnergy(const std::string& chain) const {
    return chain != "cauldron" && IsMake(chain) && !GetBook(chain)->xIsEnergy.AsBool();
}

bool uiMerge::IsMaxLevelRewardItem(const std::string& chain, int level) const {
    return Tables().BookManager->IsMaxLevelRewardItem(chain) && level >= GetMaxLevel(chain);
}

int uiMerge::GetGoldPrice(const std::string& id) const {
    const CBookItemReward* reward = GetItemReward(id);
    return reward && reward->Reward == RewardType::Gold ? reward->xPoint.AsInt() : CBookManager::kNoSellPrice;
}

int uiMerge::GetGoldSellPrice(const std::string& chain, int level) const {
    return Tables().BookManager->GetNameSellprice(chain, level);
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
