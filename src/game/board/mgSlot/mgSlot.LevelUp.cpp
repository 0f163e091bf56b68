#include "game/board/mgSlot/mgSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"

namespace {
/// Merges below this level drop nothing.
constexpr int kFirstBonusLevel = 4;
/// The player level from which "merge_bonus3" is drawn.
constexpr int kTreatPlayerLevel = 5;
/// The counts by which a "merge_bonus" row asks for a bubble.
constexpr int kAdvertBubble = -1, kPlainBubble = -2;
}  // namespace

void mgSlot::LevelUp(int nStepLv, bool bMergeSound) {
    if (!Held() || !Strings::Contains(m_sID, '_')) return Log::Error("{}: no level in \"{}\"", DebugName(), m_sID);

    const std::string chain = GetName();
    const int level = std::max(GetLevel(), nStepLv < 0 ? 2 : 0) + nStepLv;
    SetID(PieceId(chain, level), true);
    Player::inst()->CheckMergeFlag("find", chain, level);
    const bool first = Player::inst()->CheckMergeFlag("make", chain, level);
    if (nStepLv >= 1) SpawnBonusDrop(ChooseBonusDrop(level, first), level);

    int maxLevel = m_mgItem->LevelUP(m_sID, true);
    if (chain == "randombox") maxLevel = std::max(maxLevel, m_mgItem->GetSelfLvUp());
    ShowLevelStep(level, maxLevel, bMergeSound);
    CheckChest();
    if (nStepLv >= 1) m_uiMerge->CheckItemRewardMerge(this, [this] { rewardItem(); });

    SelectItem(false, m_bDragFail);
    m_uiMerge->UnJoinHitEffect();
    m_uiMerge->CheckMakePopItem();
    if (first) m_uiMerge->NewItem(Position());
}

void mgSlot::ShowLevelStep(int level, int maxLevel, bool bMergeSound) {
    m_uiMerge->MergeEffectLevel(Position(), static_cast<float>(level) / std::max(maxLevel, 1), bMergeSound);
}

mgSlot::BonusDrop mgSlot::ChooseBonusDrop(int level, bool first) {
    if (level < kFirstBonusLevel) return {};
    const std::string chain = GetName();
    const int playerLevel = Player::inst()->GetLevel();
    const bool ordinary = m_uiMerge->IsNormalItem(chain);

    if (first) {
        if (IsActiveMake(level)) {
            m_bDragFail = true;
            m_uiMerge->OpenNewItem(m_sID);
        }
        if (m_uiMerge->IsMaxLevelRewardItem(chain, level)) m_uiMerge->AddMaxLevelReward(m_sID, true);
        // The piece still has its level from before the step.
        if (!(ordinary || IsActiveMake()) || !Main::GetRand("new_item", playerLevel)) return {};
        return {.Id = Main::GetRandItem("new_item", playerLevel), .ForNewItem = true};
    }
    if (!ordinary) return {};

    if (playerLevel >= kTreatPlayerLevel) {
        const std::string treat = Main::GetRandItem("merge_bonus3", level);
        if (!treat.empty() && treat != "blank") return {.Id = treat};
    }
    const auto row = Main::GetRand("merge_bonus", playerLevel);
    if (!row) return {};
    return {.Id = row->sItem,
            .InBubble = row->nNum == kAdvertBubble || row->nNum == kPlainBubble,
            .AllowsAdvert = row->nNum != kPlainBubble};
}

void mgSlot::SpawnBonusDrop(BonusDrop drop, int level) {
    if (drop.Id.empty() || drop.Id == "blank" || Player::inst()->GetLevel() < 1) return;

    const bool copy = drop.Id == "copy";
    if (copy || drop.Id == "bubble") {
        drop.Id = makeToItem(m_sID, level);
        drop.InBubble = !copy;
    }
    mgSlot* free = m_uiMerge->GetVoidSlot(Position());
    if (!free || !free->SetItem(drop.Id, !drop.InBubble)) return;

    free->Charge(Position());
    if (copy && drop.Id == m_sID) free->SetLucky();
    if (drop.InBubble) free->WrapInBubble(drop, level);
}

void mgSlot::WrapInBubble(const BonusDrop& drop, int level) {
    m_mgItem->SetBubble();
    GameSnd::Play(drop.ForNewItem ? "new_item" : "bubble");
    const CItemLevel* rules = GameDataManager::inst()->ItemLevelManager->GetLevel(level);
    if (!rules) return Log::Error("item_level has no row for a bubble of level {}", level);

    // The player gets longer to read the lesson on bubbles.
    const bool taught = Main::IsClearTutorialBubble();
    const bool advert = taught && drop.AllowsAdvert &&
                        (drop.ForNewItem ? rules->IsADNewItem() : rules->IsAD() || !m_mgItem->IsNormalItem());
    m_mgItem->SetTimer({}, rules->xBubbleTime.AsInt() * (taught ? 1 : 3) / 60.0, true);
    m_mgItem->StartTimer(true, advert ? TimerType::AD : TimerType::None);
}

std::string mgSlot::makeToItem(const std::string& sItem, int nLv) const {
    if (!Strings::Contains(sItem, '_') || !m_uiMerge->IsMake(ChainOf(sItem))) return sItem;
    const std::string made = Strings::Trim(Main::GetRandItem(ChainOf(sItem), nLv));
    if (!Strings::Contains(made, '_')) return made;

    const int maxLevel = m_uiMerge->GetMaxLevel(ChainOf(made));
    const int scaled = Numbers::RoundToInt(nLv * 0.125 * maxLevel);
    const int level = scaled >= nLv ? G::Rand(nLv, scaled) : G::Rand(scaled + 1, nLv);
    return PieceId(ChainOf(made), std::min(level, maxLevel));
}
