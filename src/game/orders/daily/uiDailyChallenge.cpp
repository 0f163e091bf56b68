#include "game/orders/daily/uiDailyChallenge.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/daily/DailyMission.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/orders/CDailyQuestManager.h"

REGISTER_COMPONENT(uiDailyChallenge, GamePopup);
REGISTER_COMPONENT(DailyQuestItem, Component);

namespace {

const CDailyQuestList* CurrentList() {
    const Ref<uiMerge> board = Main::MergeUI();
    return board ? board->GetDailyQuestList() : nullptr;
}

}  // namespace

void uiDailyChallenge::Describe(Schema<uiDailyChallenge>& schema) {
    schema.Field("GaugeBar", &uiDailyChallenge::GaugeBar)
        .Field("QuestList", &uiDailyChallenge::QuestList)
        .Field("QuestPrefab", &uiDailyChallenge::QuestPrefab)
        .Field("EffectGroup", &uiDailyChallenge::EffectGroup)
        .Field("RewardImage", &uiDailyChallenge::RewardImage)
        .Field("Money", &uiDailyChallenge::Money)
        .Handler("OnClickFinalReward", &uiDailyChallenge::OnClickFinalReward);
}

void uiDailyChallenge::Open() {
    Main::CheckTutorialMask(TutorialMask::QuestDaily, "dialogue_qdaily",
                            Owned(this, [this](const std::string&) { Show(); }));
}

void uiDailyChallenge::Show() {
    if (isVisible()) return;
    GameSnd::Play("dailymission_popup");
    Main::HideTutorial();
    show();
    Breadcrumb("Open");
    BuildRows();
    Refresh();
    m_bRewardedChanged = false;
}

void uiDailyChallenge::BuildRows() {
    const CDailyQuestList* list = CurrentList();
    if (list == m_cCDailyQuestList) return;
    m_cCDailyQuestList = list;
    nvTransform::AllHideChilds(QuestList);
    if (!list) return;
    if (const SpritePtr sprite = Main::GetSprite(list->xRewardItem->xID.AsString())) RewardImage->SetSprite(sprite);
    for (int i = 0; i < static_cast<int>(list->size()); ++i) {
        while (QuestList->ChildCount() <= i) QuestPrefab->Clone(QuestList);
        QuestList->Child(i)->GetComponent<DailyQuestItem>()->Set(this, i, (*list)[i]);
    }
}

void uiDailyChallenge::Refresh() {
    if (!m_cCDailyQuestList) return;
    m_nRewardedNum = 0;
    for (const Ref<DailyQuestItem>& row : QuestList->GetComponentsInChildren<DailyQuestItem>())
        m_nRewardedNum += row->RefreshNum(false);
    GaugeBar->GaugeMax = static_cast<float>(m_cCDailyQuestList->size());
    GaugeBar->SetGauge(static_cast<float>(m_nRewardedNum), true);
    ShowFinalReward();
}

void uiDailyChallenge::ShowFinalReward() {
    const bool all = m_cCDailyQuestList && m_nRewardedNum == static_cast<int>(m_cCDailyQuestList->size());
    EffectGroup->SetActive(all);
    if (const Ref<Button> button = RewardImage->GetComponentInParent<Button>()) button->SetInteractable(all);
}

void uiDailyChallenge::UpdateRewardGauge() {
    ++m_nRewardedNum;
    if (m_cCDailyQuestList) GaugeBar->GaugeMax = static_cast<float>(m_cCDailyQuestList->size());
    GaugeBar->SetGauge(static_cast<float>(m_nRewardedNum), false, Owned(this, [this] { ShowFinalReward(); }));
    m_bRewardedChanged = true;
}

void uiDailyChallenge::OnClickFinalReward() {
    // The final reward goes to the board's order box when the screen closes.
    if (EffectGroup->ActiveSelf()) OnClose();
}

void uiDailyChallenge::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Main::HideBanner();
    if (EffectGroup->ActiveSelf() || m_bRewardedChanged) Player::inst()->OnDailyQuestReward.Raise();
}

// ---- A mission

void DailyQuestItem::Describe(Schema<DailyQuestItem>& schema) {
    schema.Field("GaugeBar", &DailyQuestItem::GaugeBar)
        .Field("QuestImage", &DailyQuestItem::QuestImage)
        .Field("RewardImage", &DailyQuestItem::RewardImage)
        .Field("QuestNameText", &DailyQuestItem::QuestNameText)
        .Field("RewardText", &DailyQuestItem::RewardText)
        .Field("RewardOKImage", &DailyQuestItem::RewardOKImage)
        .Field("RewardGetButton", &DailyQuestItem::RewardGetButton)
        .Handler("OnClickReward", &DailyQuestItem::OnClickReward);
}

void DailyQuestItem::Set(uiDailyChallenge* screen, int index, const CDailyQuest& mission) {
    m_uiDailyChallenge = screen;
    m_nNo = index;
    m_cDailyQuest = &mission;
    SetActive(true);
    const std::string key = mission.xMission->xID.AsString();
    if (const SpritePtr sprite = Main::GetSprite(key)) QuestImage->SetSprite(sprite);
    if (const SpritePtr sprite = Main::GetSprite(mission.xReward->xID.AsString())) RewardImage->SetSprite(sprite);
    RewardText->SetText(nvInteger::ToComma(mission.xReward->xNum.AsInt()));
    QuestNameText->SetText(nvLangMng::GetText("QDAILY_" + key));
    RefreshNum(true);
}

bool DailyQuestItem::RefreshNum(bool quick) {
    if (!m_cDailyQuest) return false;
    const DailyMission state(m_nNo);
    const int progress = state.Progress(), target = m_cDailyQuest->xMission->xNum.AsInt();
    GaugeBar->GaugeMax = static_cast<float>(std::max(target, 1));
    GaugeBar->SetGauge(static_cast<float>(std::min(progress, target)), quick);
    RewardGetButton->SetActive(progress >= target && state.GetState() == DailyMission::Reached);
    RewardOKImage->SetActive(state.GetState() == DailyMission::Collected);
    return state.GetState() == DailyMission::Collected;
}

void DailyQuestItem::OnClickReward() {
    GameSnd::Play("check");
    const DailyMission state(m_nNo);
    if (!m_cDailyQuest || state.GetState() != DailyMission::Reached) return;
    state.SetState(DailyMission::Collected);
    RewardGetButton->SetActive(false);
    RewardOKImage->SetActive(true);
    m_uiDailyChallenge->Money->Add(m_cDailyQuest->xReward, RewardImage->Position());
    m_uiDailyChallenge->UpdateRewardGauge();
    Player::inst()->Save(false);
}
