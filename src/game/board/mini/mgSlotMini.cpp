#include "game/board/mini/mgSlotMini.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mini/uiMergeMini.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"

REGISTER_COMPONENT(mgSlotMini, mgSlot);

namespace {
/// A joker on the small board acts on any piece that it fits, up to this level.
constexpr int kJokerReach = 12;
/// The counts by which a bonus row asks for a bubble.
constexpr int kAdvertBubble = -1, kPlainBubble = -2;
}  // namespace

uiMergeMini& mgSlotMini::Mini() const {
    return static_cast<uiMergeMini&>(*m_uiMerge);
}

void mgSlotMini::SetSlotColor(Color color) {
    SlotImage->SetActive(true);
    SlotImage->SetColor(color);
    BackImage->SetActive(false);
}

bool mgSlotMini::IsQuestItem() const {
    return !IsVoid() && GetItem()->IsQuestItem();
}

bool mgSlotMini::KeepsApart(const mgSlot* target) const {
    const auto* cell = static_cast<const mgSlotMini*>(target);
    return !Mini().IsQuestItemMerge && cell->IsQuestItem();
}

bool mgSlotMini::IsMerge() const {
    return mgSlot::IsMerge() && !KeepsApart(this);
}

int mgSlotMini::getBoostCheckLevel(const std::string& boosterId) const {
    return Main::GetIntCfg(Format("{0}{1}Lv", ChainOf(boosterId), LevelOf(boosterId)), LevelOf(boosterId));
}

bool mgSlotMini::IsInReachOf(const mgSlot* booster) const {
    if (booster->GetName() == "joker") return GetLevel() <= kJokerReach;
    return mgSlot::IsInReachOf(booster);
}

void mgSlotMini::DropOnEqual(mgSlot* target) {
    if (KeepsApart(target)) return PushingItem(target);
    mgSlot::DropOnEqual(target);
}

void mgSlotMini::ShowLucky() {
    m_uiMerge->EffectText("#lucky", Position());
    GameSnd::Play("item_lucky");
}

mgSlot::BonusDrop mgSlotMini::ChooseBonusDrop(int level, bool) {
    const std::string& table = Mini().MergeBonusRate;
    if (table.empty() || !m_uiMerge->IsNormalItem(GetName()) || !Mini().IsMergeBonus()) return {};
    const auto row = Main::GetRand(table, level);
    if (!row) return {};
    return {.Id = row->sItem,
            .InBubble = row->nNum == kAdvertBubble || row->nNum == kPlainBubble,
            .AllowsAdvert = row->nNum != kPlainBubble};
}
