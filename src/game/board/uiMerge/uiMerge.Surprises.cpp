#include "engine/scene/Time.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/events/mergeevent/mgEventMerge.h"
#include "game/orders/mgQuest.h"
#include "game/orders/popups/ui_SupriseGift.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/player/EventState.h"
#include "game/rewards/RewardQueueManager.h"

// ---- The merge event's surprise gift

void uiMerge::checkSupriseGiftPending() {
    const std::string pending = ui_SupriseGift::Pending_Get();
    if (pending.empty()) return;
    const Player& player = *Player::inst();
    if (!player.EventMerge_IsAlive() || pending != ui_SupriseGift::PendingKeyOf(player.EventMerge_GetEvent())) {
        return ui_SupriseGift::Pending_Set({});
    }
    OpenSupriseGift();
}

void uiMerge::OpenSupriseGift() {
    Main::CheckTutorialMask(TutorialMask::SupriseGift, "dialogue_sgift",
                            [](const std::string&) { Main::OpenUI("SupriseGift"); });
}

void uiMerge::StartSupriseGift(const std::vector<CSupriseGiftItem>& gifts, int64_t endTime) {
    std::vector<mgQuest*> rows;
    for (mgQuest* row : m_mgQuest) {
        if (row && row->IsActive() && row->QuestBonus1) rows.push_back(row);
    }
    std::ranges::stable_sort(rows, {}, [](const mgQuest* row) { return row->Position().x; });
    for (size_t i = 0; i < std::min(rows.size(), gifts.size()); ++i) {
        const std::string id = gifts[i].xItem.AsString();
        prefabQuestBonus1& strip = *rows[i]->QuestBonus1;
        strip.AddItem(id, gifts[i].xNum.AsInt(), endTime, 0, QuestBonus1ItemType::SeasonItem, true);
        FlyGift(gifts[i], GetSprite(id), strip, "rb_get", SupriseGiftItemFlyEffect);
    }
    ui_SupriseGift::Pending_Set({});
    RewardQueueManager::RequestSave();
    m_bChanged = true;
}

// ---- The capsule machine

void uiMerge::StartSupriseCapsule(Vec2 position) {
    Player& player = *Player::inst();
    player.SupriseCapsule_SetState(EventState::Start);
    const int64_t endTime = player.SupriseCapsule_EndTimer();
    for (auto row = m_mgQuest.rbegin(); row != m_mgQuest.rend(); ++row) {
        if (!*row || !(*row)->IsActive() || !(*row)->QuestBonus1) continue;
        const std::string capsule = Main::GetRandItem("scapsule1S", 0);
        if (capsule.empty()) continue;
        prefabQuestBonus1& strip = *(*row)->QuestBonus1;
        strip.AddCapsule(capsule, endTime, true);
        CSupriseGiftItem flight;
        flight.Position = position;
        FlyGift(flight, GetSprite(capsule), strip, "cap_mission", SupriseCapsuleFlyEffect);
    }
    // Written at once, as the gifts are: a game stopped now keeps these capsules and does not turn the machine again.
    RewardQueueManager::RequestSave();
    m_bChanged = true;
}

bool uiMerge::isAllClearSupriseCapsule() const {
    return std::ranges::none_of(m_mgQuest, [](const mgQuest* row) { return row && row->IsSupriseCapsule(); });
}

// ---- The merge event's tile

void uiMerge::EventMerge_AddItem(const std::string& id, Vec2 position, int count) {
    if (EventMerge) EventMerge->AddItem(id, position, count);
}

void uiMerge::EventMerge_Check(Vec2 position, int mergeValue) {
    if (EventMerge) EventMerge->CheckAddItem(position, mergeValue);
}

void uiMerge::EventMerge_Reset() {
    Player::inst()->EventMerge_Reset();
    if (EventMerge) EventMerge->Reset();
}

void uiMerge::EventMerge_CheckStart() {
    constexpr float kSecondsBetweenChecks = 1;
    if ((m_fEventMergeCheck -= Time::UnscaledDelta()) > 0) return;
    m_fEventMergeCheck = kSecondsBetweenChecks;
    if (!EventMerge || IsEventBoard() || Player::inst()->xEventMerge->GetInt("State") != EventMergeState::Prepare)
        return;
    if (!Main::IsTutorialingOrOpenActiveUI()) EventMerge->CheckQuest();
}

void uiMerge::EventMerge_Refresh() {
    if (EventMerge) EventMerge->Refresh();
}
