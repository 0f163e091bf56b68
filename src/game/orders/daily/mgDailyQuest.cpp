#include "game/orders/daily/mgDailyQuest.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/nvNetwork.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/daily/DailyMission.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/orders/CDailyQuestManager.h"

REGISTER_COMPONENT(mgDailyQuest, Component);

namespace {

enum Reward : int { Running, Paid, DayOver };

nvEncryptDictionary& Saved() {
    return DailyMission::Saved();
}

}  // namespace

void mgDailyQuest::Describe(Schema<mgDailyQuest>& schema) {
    schema.Field("GaugeBar", &mgDailyQuest::GaugeBar)
        .Field("EffectGroup", &mgDailyQuest::EffectGroup)
        .Field("NewImage", &mgDailyQuest::NewImage)
        .Field("RewardImage", &mgDailyQuest::RewardImage)
        .Optional("MonthText", &mgDailyQuest::MonthText)
        .Optional("DayText", &mgDailyQuest::DayText)
        .Handler("OnClickOpenDailyChallenge", &mgDailyQuest::OnClickOpenDailyChallenge);
}

void mgDailyQuest::Create() {
    const Ref<Player> player = Player::inst();
    if (!player || std::exchange(m_bCreate, true)) return;
    GetNode()->SetScale(0);
    player->OnDailyQuest.Subscribe(this, &mgDailyQuest::OnDailyQuest);
    player->OnDailyQuestReward.Subscribe(this, &mgDailyQuest::OnDailyQuestReward);
    NewImage->SetActive(false);
    m_nDailyQuestPlayCnt = Main::RvIntCfg("dailyQuestPlayCnt", Main::Num1());
    m_nDailyQuestDelayCnt = Main::RvIntCfg("dailyQuestDelayCnt", Main::Num1());
}

void mgDailyQuest::CheckQuest() {
    Create();
    if (!nvNetwork::IsAvailable()) return;
    if (Board().IsEventBoard()) return SetActive(false);
    if (!ChooseList() || !m_cDailyQuestList) return;

    SetActive(true);
    if (const SpritePtr sprite = Main::GetSprite(m_cDailyQuestList->xRewardItem->xID.AsString()))
        RewardImage->SetSprite(sprite);
    RewardImage->SetActive(true);
    OnDailyQuest("refresh", Main::xNum1());
    if (GetNode()->Scale().x != 1) GrowToFullSize();
    Board().AutoAlignQuest();

    if (!Main::IsLobby() && !Board().IsOpenActiveUI() && !Main::IsClearTutorialMask(TutorialMask::DailyChallenge)) {
        Main::SetClearTutorialMask(TutorialMask::DailyChallenge);
        OnClickOpenDailyChallenge();
    }
}

void mgDailyQuest::CheckNewDay() {
    if (Saved().GetString("Date", "") != nvDateTime::GetDate()) CheckQuest();
}

bool mgDailyQuest::ChooseList() {
    nvEncryptDictionary& saved = Saved();
    int play = saved.GetInt("PlayCnt");
    m_cDailyQuestList = nullptr;
    if (saved.GetString("Date", "") != nvDateTime::GetDate()) {
        DrawList(0);
        return true;
    }
    switch (saved.GetInt("Reward")) {
        case DayOver: return false;
        case Paid:
            if (saved.Add("DelayCnt", Main::Num1()) <= m_nDailyQuestDelayCnt) return false;
            if (++play > m_nDailyQuestPlayCnt) {
                saved.Update("Reward", static_cast<int>(DayOver));
                return false;
            }
            DrawList(play);
            return true;
        default:
            m_cDailyQuestList = GameDataManager::inst()->DailyQuestManager->GetDailyQuest(saved.GetString("Quest", ""));
            return true;
    }
}

void mgDailyQuest::DrawList(int playCount) {
    nvEncryptDictionary& saved = Saved();
    m_cDailyQuestList = GameDataManager::inst()->DailyQuestManager->GetDrawLotsDailyQuest();
    saved.RemoveAll(false);
    if (!m_cDailyQuestList) return;
    saved.Update("Reward", static_cast<int>(Running));
    saved.Update("DelayCnt", 0);
    saved.Update("PlayCnt", playCount);
    saved.Update("Date", nvDateTime::GetDate());
    saved.Update("Quest", m_cDailyQuestList->QuestID);
}

void mgDailyQuest::OnDailyQuest(const std::string& mission, const nvEncrypt& amount) {
    if (mission != "refresh") CheckNewDay();
    if (!m_cDailyQuestList) return;
    bool changed = false;
    if (mission != "refresh") {
        for (int i = static_cast<int>(m_cDailyQuestList->size()) - 1; i >= 0; --i) {
            const CDailyQuest& quest = (*m_cDailyQuestList)[i];
            const DailyMission state(i);
            if (state.GetState() >= DailyMission::Reached || quest.xMission->xID.AsString() != mission) continue;
            if (state.Advance(amount.AsInt()) < quest.xMission->xNum.AsInt()) continue;
            state.SetState(DailyMission::Reached);
            NewImage->SetActive(true);
            if (ActiveInHierarchy()) Board().AutoAlignQuest(false, GetNode(), 0.75f);
            changed = true;
        }
    }
    if (changed) return;
    Redraw();
}

void mgDailyQuest::Redraw() {
    ShowDate();
    const size_t missions = m_cDailyQuestList->size();
    const int collected = DailyMission::Count(missions, DailyMission::Collected);
    ShowMarks();
    GaugeBar->GaugeMax = static_cast<float>(missions);
    GaugeBar->SetGauge(static_cast<float>(collected), true);
    if (collected == static_cast<int>(missions)) PayFinalReward();
}

void mgDailyQuest::ShowDate() {
    const DateTime today = nvDateTime::Now();
    if (MonthText) MonthText->SetTextKey(Format("CALENDAR_MONTH_{0}", today.Month()));
    if (DayText) DayText->SetText(std::to_string(today.Day()));
}

void mgDailyQuest::ShowMarks() {
    const size_t missions = m_cDailyQuestList->size();
    NewImage->SetActive(DailyMission::Count(missions, DailyMission::Reached) > 0);
    EffectGroup->SetActive(DailyMission::Count(missions, DailyMission::Collected) == static_cast<int>(missions));
}

void mgDailyQuest::OnDailyQuestReward() {
    if (!m_cDailyQuestList) return;
    const size_t missions = m_cDailyQuestList->size();
    GaugeBar->GaugeMax = static_cast<float>(missions);
    GaugeBar->SetGauge(static_cast<float>(DailyMission::Count(missions, DailyMission::Collected)), false,
                       Owned(this, [this] {
                           if (!m_cDailyQuestList) return;
                           ShowMarks();
                           PayFinalReward();
                       }));
}

void mgDailyQuest::PayFinalReward() {
    if (!m_cDailyQuestList || Saved().GetInt("Reward") >= Paid) return;
    const size_t missions = m_cDailyQuestList->size();
    if (DailyMission::Count(missions, DailyMission::Collected) != static_cast<int>(missions)) return;
    // The state is written before anything flies, so that a second call in the same frame pays nothing.
    Saved().Update("Reward", static_cast<int>(Paid));
    GameSnd::Play("event_levelup");
    const std::string reward = m_cDailyQuestList->xRewardItem->xID.AsString();
    Board().AddItemEffect(reward, RewardImage->Position());
    Leave();
    RewardImage->SetActive(false);
    const Ref<Player> player = Player::inst();
    player->QDaily_log(m_cDailyQuestList->QuestID, reward);
    Main::EventLog("daily_challenge");
    player->Save(true);
}

void mgDailyQuest::OnClickOpenDailyChallenge() {
    CheckNewDay();
    Main::OpenUI("DailyChallenge");
}
