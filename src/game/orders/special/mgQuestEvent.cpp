#include "game/orders/special/mgQuestEvent.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvDayTimer.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/special/uiEvent.h"
#include "game/orders/tiles/mgQuestLvUpEvent.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/orders/OrderTables.h"

REGISTER_COMPONENT(mgQuestEvent, Component);
REGISTER_COMPONENT(mgQuestLvUpEvent, Component);

// ---- The saved progress

int SpecialOrderSave::GetState() const {
    return Player::DB2->GetInt(m_key, 0);
}

void SpecialOrderSave::SetState(State state) const {
    Player::DB2->SetInt(m_key, state);
}

int SpecialOrderSave::Deliveries() const {
    return Player::DB2->GetInt(m_key + "_num", 0);
}

void SpecialOrderSave::SetDeliveries(int count) const {
    Player::DB2->SetInt(m_key + "_num", count);
}

bool SpecialOrderSave::IsClaimed(const std::string& stepId) const {
    return Player::DB2->GetInt(m_key + "_" + stepId, 0) > 0;
}

void SpecialOrderSave::SetClaimed(const std::string& stepId) const {
    Player::DB2->SetInt(m_key + "_" + stepId, 1);
}

// ---- The tile

void mgQuestEvent::Describe(Schema<mgQuestEvent>& schema) {
    schema.Field("EventID", &mgQuestEvent::EventID)
        .Field("TitleText", &mgQuestEvent::TitleText)
        .Field("QuestNumText", &mgQuestEvent::QuestNumText)
        .Field("RewardOnGroup", &mgQuestEvent::RewardOnGroup)
        .Handler("OnClickReward", &mgQuestEvent::OnClickReward)
        .Handler("OnCallRefreshResult", &mgQuestEvent::CheckGetReward);
}

void mgQuestEvent::onCreate() {
    if (std::exchange(m_bCreate, true)) return;
    m_cQuestEventList = GameDataManager::inst()->QuestEventManager->GetQuestEvent(EventID);
    m_nQuestNum = Saved().Deliveries();
    refreshQuest();
}

void mgQuestEvent::refreshQuest() {
    if (!m_cQuestEventList || m_cQuestEventList->EventList.empty()) return;
    const CQuestEvent* before = m_cQuestEvent;
    m_cQuestEvent = &m_cQuestEventList->EventList.back();
    for (const CQuestEvent& step : m_cQuestEventList->EventList) {
        if (step.Quest->xNum.AsInt() > m_nQuestNum) {
            m_cQuestEvent = &step;
            break;
        }
    }
    if (before && before != m_cQuestEvent) GameSnd::Play("award_up");
}

void mgQuestEvent::SetQuest() {
    onCreate();
    const bool was = ActiveSelf();
    const int state = Saved().GetState();
    const bool visible = state == SpecialOrderSave::Collecting || state == SpecialOrderSave::Delivered;
    if (visible) TitleText->SetTextKey("QS_" + EventID);
    if (visible == was || !m_cQuestEventList) return;
    if (!visible) {
        Leave();
        return;
    }
    OnBecameVisible();
}

void mgQuestEvent::OnBecameVisible() {
    const CQuestEventList& event = *m_cQuestEventList;
    if (event.RemoveLv > 0 && Player::inst()->GetLevel() > event.RemoveLv && m_nQuestNum < event.MaxNum) {
        m_nQuestNum = event.MaxNum;
        Saved().SetDeliveries(m_nQuestNum);
        m_cQuestEvent = &event.EventList.back();
        Player::inst()->AwardRepair_log(event.ID, event.RemoveLv);
    }
    PopIn();
    refreshNum();
    CheckGetReward();
    if (m_cQuestEvent)
        for (int i = m_nQuestNum; i < event.MaxNum; ++i) Board().AddCntQuestItem(m_cQuestEvent->Quest->xID.AsString());
}

bool mgQuestEvent::CheckQuest() {
    if (!ActiveSelf()) return false;
    refreshQuest();
    refreshNum();
    return true;
}

void mgQuestEvent::refreshNum() {
    if (m_cQuestEvent) QuestNumText->SetText(fmt::format("{}/{}", m_nQuestNum, m_cQuestEvent->Quest->xNum.AsInt()));
}

bool mgQuestEvent::CheckClearQuest(mgSlot* slot) {
    onCreate();
    if (!m_cQuestEvent) {
        if (ActiveSelf()) Log::Error("the special order has no event id: {}", EventID);
        return false;
    }
    // Pieces in the air count, so that quick taps cannot take more than the order asks for.
    if (!slot || slot->GetID() != m_cQuestEvent->Quest->xID.AsString() || !ActiveSelf()) return false;
    if (m_nQuestNum + m_inFlight >= m_cQuestEvent->Quest->xNum.AsInt()) return false;
    GameSnd::Play("click");
    ++m_inFlight;
    slot->ClearQuest(GetNode(), Owned(this, [this] { OnClearQuest(); }));
    return true;
}

void mgQuestEvent::OnClearQuest() {
    m_inFlight = std::max(m_inFlight - 1, 0);
    Saved().SetDeliveries(++m_nQuestNum);
    if (m_cQuestEvent && m_nQuestNum >= m_cQuestEvent->Quest->xNum.AsInt()) refreshQuest();
    if (m_cQuestEventList && m_nQuestNum >= m_cQuestEventList->MaxNum) {
        Saved().SetState(SpecialOrderSave::Delivered);
        Board().CheckRemoveProbabilityEventItem(EventID, 0);
        OnClickReward();
    }
    CheckGetReward();
    refreshNum();
    Tween::KillAll(GetNode());
    GetNode()->SetScale(1.05f);
    Tween::Scale(GetNode(), 1.f, 0.3f).SetEase(Ease::OutBack, 10);
}

void mgQuestEvent::CheckGetReward() {
    if (!m_bCreate || !m_cQuestEventList) return;
    const bool before = RewardOnGroup->ActiveSelf();
    bool waiting = false, all = true;
    for (const CQuestEvent& step : m_cQuestEventList->EventList) {
        if (step.Quest->xNum.AsInt() > m_nQuestNum) {
            all = false;
            break;
        }
        if (Saved().IsClaimed(step.ID)) continue;
        waiting = true;
        all = false;
        break;
    }
    RewardOnGroup->SetActive(waiting);
    if (waiting && !before && ActiveInHierarchy()) Board().AutoAlignQuest(false, GetNode(), 0.75f);
    if (all && Saved().GetState() < SpecialOrderSave::Claimed) Finish();
}

bool mgQuestEvent::IsReady() const {
    if (!m_bCreate || !m_cQuestEventList || !ActiveSelf()) return false;
    // The first step not yet claimed, if its pieces are in.
    for (const CQuestEvent& step : m_cQuestEventList->EventList) {
        if (step.Quest->xNum.AsInt() > m_nQuestNum) return false;
        if (!Saved().IsClaimed(step.ID)) return true;
    }
    return false;
}

void mgQuestEvent::Finish() {
    Saved().SetState(SpecialOrderSave::Claimed);
    const auto closed = Owned(this, [this](const std::string&) { OnCallStoryClose(); });
    Main::SetClearTutorialMask(m_cQuestEventList->Index);
    Player::inst()->Save(true);
    if (!Main::StartStory("event_" + EventID + "_clear", closed)) OnCallStoryClose();
}

void mgQuestEvent::OnCallStoryClose() {
    Saved().SetState(SpecialOrderSave::Closed);
    SetQuest();
}

bool mgQuestEvent::IsAllGetReward() {
    onCreate();
    if (!m_cQuestEventList) return false;
    return std::ranges::all_of(m_cQuestEventList->EventList,
                               [this](const CQuestEvent& step) { return Saved().IsClaimed(step.ID); });
}

void mgQuestEvent::OnClickReward() {
    if (const Ref<uiEvent> popup = Main::GetUI<uiEvent>("Event")) popup->OpenEvent(this, false);
}

// ---- The tile of the level-up event

void mgQuestLvUpEvent::CheckEvent() {
    const bool was = ActiveSelf();
    const bool visible = Board().IsLevelUpEvent();
    if (visible == was) return;
    if (visible) {
        PopIn();
        if (const Ref<nvDayTimer> timer = GetComponentInChildren<nvDayTimer>(Inactive::Include))
            timer->SetTimer(Player::inst()->LvUpEvt_edate.AsLong());
    } else {
        SetActive(false);
    }
    Board().AutoAlignQuest();
}
