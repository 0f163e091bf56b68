#include "game/orders/special/uiEvent.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/special/QuestEventItem.h"
#include "game/orders/special/mgQuestEvent.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/orders/OrderTables.h"

REGISTER_COMPONENT(uiEvent, GamePopup);
REGISTER_COMPONENT(uiEventClearReward, GamePopup);
REGISTER_COMPONENT(QuestEventItem, Component);

namespace {

const CQuestEventList* EventOf(const std::string& key) {
    return GameDataManager::inst()->QuestEventManager->GetQuestEvent(key);
}

/// The cells under `list`, one for each item, copied from the first.
void ShowItems(Node* list, const std::vector<nvItemPtr>& items) {
    nvTransform::AllHideChilds(list);
    if (list->ChildCount() == 0) return;
    Node* prefab = list->Child(0);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        while (list->ChildCount() <= i) prefab->Clone(list);
        const Ref<Node> cell = list->Child(i);
        cell->SetActive(true);
        if (const Ref<Image> icon = cell->GetComponentInChildren<Image>(Inactive::Include))
            if (const SpritePtr sprite = Main::GetSprite(items[i]->xID.AsString())) icon->SetSprite(sprite);
        if (const Ref<Label> count = cell->GetComponentInChildren<Label>(Inactive::Include))
            count->SetText(items[i]->xNum.AsInt() > 1 ? std::to_string(items[i]->xNum.AsInt()) : "");
    }
}

}  // namespace

// ---- The steps

void uiEvent::Describe(Schema<uiEvent>& schema) {
    schema.Field("TitleText", &uiEvent::TitleText)
        .Field("JudgeList", &uiEvent::JudgeList)
        .Field("EventList", &uiEvent::EventList)
        .Field("RewardGroup", &uiEvent::RewardGroup)
        .Optional("CeremonyPaticle", &uiEvent::CeremonyPaticle)
        .Field("Money", &uiEvent::Money);
}

void uiEvent::OpenEvent(mgQuestEvent* panel, bool ceremony) {
    const CQuestEventList* event = panel ? EventOf(panel->EventID) : nullptr;
    if (!event) return;
    m_mgQuestEvent = panel;
    m_sEvent = panel->EventID;
    m_bChanged = false;
    if (!isVisible()) {
        show();
        Breadcrumb("Open");
    }
    TitleText->SetTextKey("QS_" + m_sEvent);
    ShowItems(RewardGroup, event->RewardItems);
    const int deliveries = SpecialOrderSave(m_sEvent).Deliveries();
    nvTransform::AllHideChilds(EventList);
    Node* prefab = EventList->Child(0);
    for (int i = 0; i < static_cast<int>(event->EventList.size()); ++i) {
        while (EventList->ChildCount() <= i) prefab->Clone(EventList);
        const Ref<QuestEventItem> row = EventList->Child(i)->GetComponent<QuestEventItem>();
        row->Set(this, event->EventList[i]);
        row->SetNum(deliveries);
    }
    if (CeremonyPaticle) CeremonyPaticle->SetActive(ceremony);
    if (ceremony) GameSnd::Play("cheer");
}

void uiEvent::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    if (!std::exchange(m_bChanged, false)) return;
    // The panel that opened the popup may only carry the key; the board's own panel is told.
    if (const Ref<uiMerge> board = Main::MergeUI())
        for (const Ref<mgQuestEvent>& panel :
             board->GetNode()->GetComponentsInChildren<mgQuestEvent>(Inactive::Include))
            if (panel->EventID == m_sEvent) panel->CheckGetReward();
}

bool uiEvent::IsGetReward(const std::string& stepId) const {
    return SpecialOrderSave(m_sEvent).IsClaimed(stepId);
}

void uiEvent::SetReward(const std::string& stepId) {
    const SpecialOrderSave saved(m_sEvent);
    saved.SetClaimed(stepId);
    m_bChanged = true;
    if (const Ref<uiMerge> board = Main::MergeUI()) board->CheckQuestEvent();
    const CQuestEventList* event = EventOf(m_sEvent);
    if (event &&
        std::ranges::all_of(event->EventList, [&](const CQuestEvent& step) { return saved.IsClaimed(step.ID); })) {
        if (const Ref<uiEventClearReward> final = Main::GetUI<uiEventClearReward>("EventClearReward"))
            final->Open(m_sEvent);
    }
}

// ---- One step

void QuestEventItem::Describe(Schema<QuestEventItem>& schema) {
    schema.Field("GaugeBar", &QuestEventItem::GaugeBar)
        .Field("QuestImage", &QuestEventItem::QuestImage)
        .Field("QuestGetImage", &QuestEventItem::QuestGetImage)
        .Field("RewardImage", &QuestEventItem::RewardImage)
        .Field("RewardText", &QuestEventItem::RewardText)
        .Field("RewardOKImage", &QuestEventItem::RewardOKImage)
        .Field("RewardGetButton", &QuestEventItem::RewardGetButton)
        .Handler("OnClickReward", &QuestEventItem::OnClickReward);
}

void QuestEventItem::Set(uiEvent* popup, const CQuestEvent& step) {
    SetActive(true);
    m_uiEvent = popup;
    m_cQuestEvent = &step;
    if (const SpritePtr piece = Main::GetSprite(step.Quest->xID.AsString())) {
        QuestImage->SetSprite(piece);
        QuestGetImage->SetSprite(piece);
    }
    if (const SpritePtr reward = Main::GetSprite(step.Reward->xID.AsString())) RewardImage->SetSprite(reward);
    RewardText->SetText(nvInteger::ToComma(step.Reward->xNum.AsInt()));
}

void QuestEventItem::SetNum(int deliveries) {
    if (!m_cQuestEvent) return;
    const int target = m_cQuestEvent->Quest->xNum.AsInt();
    const bool claimed = m_uiEvent->IsGetReward(m_cQuestEvent->ID);
    GaugeBar->GaugeMax = static_cast<float>(std::max(target, 1));
    GaugeBar->SetGauge(static_cast<float>(std::min(deliveries, target)), true);
    RewardGetButton->SetActive(!claimed && deliveries >= target);
    RewardOKImage->SetActive(claimed);
}

void QuestEventItem::OnClickReward() {
    GameSnd::Play("click");
    if (!m_cQuestEvent || m_uiEvent->IsGetReward(m_cQuestEvent->ID)) return;
    // The claim and the grant reach the store together, before anything flies.
    m_uiEvent->Money->Add(m_cQuestEvent->Reward, RewardOKImage->Position());
    m_uiEvent->SetReward(m_cQuestEvent->ID);
    RewardGetButton->SetActive(false);
    RewardOKImage->SetActive(true);
    Player::inst()->Save(false);
}

// ---- The final reward

void uiEventClearReward::Describe(Schema<uiEventClearReward>& schema) {
    schema.Field("TitleText", &uiEventClearReward::TitleText)
        .Field("JudgeList", &uiEventClearReward::JudgeList)
        .Field("RewardGroup", &uiEventClearReward::RewardGroup)
        .Field("RewardButton", &uiEventClearReward::RewardButton)
        .Field("Money", &uiEventClearReward::Money)
        .Handler("OnClickReward", &uiEventClearReward::OnClickReward);
}

void uiEventClearReward::Open(const std::string& event) {
    const CQuestEventList* list = EventOf(event);
    if (!list) return;
    m_sEvent = event;
    m_listGrant.clear();
    // Granted once, however often the popup is opened: the mark and the rewards are saved together.
    const std::string paid = "QEvt_" + event + "_final";
    if (Player::DB2->GetInt(paid, 0) == 0) {
        Player::DB2->SetInt(paid, 1);
        for (const nvItemPtr& item : list->RewardItems) m_listGrant.push_back(MoneyPanel::Grant(item, 1, true));
        Player::inst()->Save(false);
    }
    show();
    Breadcrumb("Open");
    TitleText->SetTextKey("QS_" + event);
    ShowItems(RewardGroup, list->RewardItems);
    RewardButton->SetActive(true);
    GameSnd::Play("cheer");
}

void uiEventClearReward::OnClickReward() {
    GameSnd::Play("click");
    RewardButton->SetActive(false);
    for (const MoneyPanel::GrantResult& grant : std::exchange(m_listGrant, {}))
        Money->AddPaid(grant, RewardGroup->Position());
    Close();
}
