#include "game/board/mgItem/mgItem.h"
#include "engine/ui/Image.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/RewardTables.h"
#include "game/tables/orders/CQuestRandItemBoxManager.h"

namespace {
/// A content that stands for some piece that the orders need, at the level that follows.
constexpr std::string_view kOrderPiece = "sitem_";
constexpr int kChoices = 3;
}  // namespace

bool mgItem::SetBoxPopItem() {
    const auto contents = m_uiMerge->GetPopItem(ID, m_bIsUnLockChestDiamond);
    m_listChestItem.clear();
    if (!contents) return false;
    for (const std::string& id : *contents) PushChestItem(id);
    return true;
}

bool mgItem::GetPopItem(std::string& id) {
    id.clear();
    if (m_listChestItem.empty()) return false;
    id = m_listChestItem.front().AsString();
    m_listChestItem.pop_front();

    GameDataManager& tables = *GameDataManager::inst();
    if (!ID.starts_with("selectbox")) {
        id = tables.ChestItemManager->ResolveInstantDraw(ResolveOrderPiece(id));
        return !m_listChestItem.empty();
    }

    m_listChestItem = tables.QuestRandItemBoxManager->GetRandItemNum(LevelOf(id), kChoices);
    if (id.starts_with(kOrderPiece)) {
        id = m_listChestItem.empty() ? CChestItemManager::FallbackBooster() : m_listChestItem.front().AsString();
    }
    // With nothing to choose from, the box could never be opened.
    if (m_listChestItem.empty()) PushChestItem(id);
    return true;
}

std::string mgItem::ResolveOrderPiece(const std::string& id) {
    if (!id.starts_with(kOrderPiece)) return id;
    const std::string piece = GameDataManager::inst()->QuestRandItemBoxManager->GetRandItem(LevelOf(id));
    return piece.empty() ? CChestItemManager::FallbackBooster() : piece;
}

void mgItem::EffectOpenBox(Action callback) {
    if (IsEffectingOpenBox()) return;
    constexpr float kStroke = 0.2f;
    constexpr int kStrokes = 5;
    GameSnd::Play("rb_shake");

    Node* icon = IconImage->GetNode();
    ResetPosScale();
    icon->SetScale(IconScale() * 1.2f);
    Tween::Scale(icon, IconScale(), kStroke).SetEase(Ease::InOutSine).SetLoops(kStrokes, LoopType::Yoyo);
    Tween::ShakeRotation(icon, 35, 0.5f, 30).SetDelay(0.1f);
    m_openingShake = Tween::DelayedCall(this, kStroke * kStrokes, [this, callback = std::move(callback)] {
        m_openingShake = {};
        ResetPosScale();
        if (callback) callback();
    });
}

void mgItem::SetChestBox() {
    if (!IsRewardBox() || IsEffectingOpenBox()) return;
    if (m_bOpen) return ShowGlow(true, 0.5f, GlowPulse);
    ResetPosScale();
    ShowGlow(!IsLock(), 1.2f, GlowPulse);
}
