#include "game/board/mgSlot/mgSlot.h"
#include "engine/core/Strings.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"

namespace {
constexpr int kGoldenKeyReach = 12;
}  // namespace

bool mgSlot::IsMerge() const {
    return !IsMaxLevel() && !IsSeal() && !IsBubble() && !IsOpened();
}

int mgSlot::getBoostCheckLevel(const std::string& boosterId) const {
    return GameDataManager::inst()->BoosterItemManager->GetUseLv(boosterId);
}

int mgSlot::BeginBoostMerge(const mgSlot* dragged) {
    const BoostAnswer answer = AnswerBooster(dragged);
    m_bBoostMerge = false;
    return answer;
}

mgSlot::BoostAnswer mgSlot::AnswerBooster(const mgSlot* dragged) const {
    if (!Held()) return NoMerge;
    if (m_sID == dragged->m_sID) return IsMaxLevel() ? NoMerge : PlainMerge;
    if (IsNoExtend() || IsFixed() || !m_mgItem->m_cBook) return NoMerge;

    const std::string booster = dragged->GetName();
    if (IsBubble() != (booster == "dart")) return NoMerge;

    const std::string& category = m_mgItem->m_cBook->Category;
    const bool producing = category == "make" && GetLevel() >= m_mgItem->m_cBook->xMakeLv.AsInt();
    const bool fits = category == "item" || (category == "make" && !producing);

    bool suits = true;
    if (booster == "joker") suits = fits && !IsMaxLevel();
    if (booster == "mjoker") suits = m_mgItem->Name != "mjoker" && m_mgItem->IsNormalMake();
    if (booster == "copy") suits = fits;
    if (booster == "split") suits = fits && GetLevel() >= 2;
    if (booster == "time") suits = producing && m_mgItem->IsMakeRefill();
    if (booster == "goldenkey") suits = Strings::Contains(m_mgItem->Name, "chest") && IsLock();
    if (booster == "marble") suits = false;
    return suits && IsInReachOf(dragged) ? BoostTarget : NoMerge;
}

bool mgSlot::IsInReachOf(const mgSlot* booster) const {
    const std::string chain = booster->GetName();
    if (chain == "goldenkey") return GetLevel() <= kGoldenKeyReach;
    const bool listed = chain == "joker" || chain == "copy" || chain == "split" || chain == "dart" || chain == "time";
    return GetLevel() <= (listed ? getBoostCheckLevel(booster->m_sID) : booster->GetLevel());
}

void mgSlot::SetBoostMerge(bool bBoost) {
    m_bBoostMerge = bBoost;
    if (!Held()) return;
    if (bBoost) {
        m_mgItem->ShowLevel(true);
    } else {
        m_mgItem->BeginBoost();
    }
}

void mgSlot::EndBoostMerge(const mgSlot*) {
    if (Held()) m_mgItem->EndBoost();
}

bool mgSlot::IsBoostMerge() const {
    return m_bBoostMerge && m_uiMerge->GetBoostMode();
}

// ---- Hints

bool mgSlot::CheckAutoHint(const mgSlot* other) const {
    return Held() && m_sID == other->m_sID && !m_mgItem->IsOpenChestBox() && !(IsFixed() && other->IsFixed());
}

bool mgSlot::IsAutoHintBoost() const {
    if (!IsCounted() || !m_mgItem->IsActiveBoostItem()) return false;
    const std::string& chain = m_mgItem->Name;
    return chain == "time" || chain == "copy" || chain == "split" || chain == "dart";
}

bool mgSlot::IsAutoHintBoostTarget(const mgSlot* booster) const {
    if (AnswerBooster(booster) != BoostTarget) return false;
    const std::string chain = booster->GetName();
    if (chain == "time") return IsMakeCharge();
    // Never suggests spending a booster on a piece far below its reach.
    return (chain == "copy" || chain == "split" || chain == "dart") &&
           GetLevel() >= getBoostCheckLevel(booster->m_sID) - 1;
}
