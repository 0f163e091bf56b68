#include "game/passes/ui_CheckIn30_Event.h"

#include <regex>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/passes/btnCheckIn30Pass.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(prefabCheckIn30, Component);
REGISTER_COMPONENT(uiCheckIn30Pass, Component);
REGISTER_COMPONENT(ui_CheckIn30_Event, GamePopup);

// ---- A day

void prefabCheckIn30::Describe(Schema<prefabCheckIn30>& schema) {
    schema.Optional("DayText", &prefabCheckIn30::DayText)
        .Field("ItemImage", &prefabCheckIn30::ItemImage)
        .Optional("NumText", &prefabCheckIn30::NumText)
        .Optional("GetText", &prefabCheckIn30::GetText)
        .Field("CompletedButton", &prefabCheckIn30::CompletedButton)
        .Field("RewardButton", &prefabCheckIn30::RewardButton)
        .Optional("Timer", &prefabCheckIn30::Timer)
        .Optional("DetailInfo", &prefabCheckIn30::DetailInfo)
        .Handler("OnClickReward", &prefabCheckIn30::OnClickReward)
        .Handler("OnClickOpenCollection", &prefabCheckIn30::OnClickOpenCollection);
}

int prefabCheckIn30::Day() const {
    return m_cPass ? m_cPass->No : 0;
}

void prefabCheckIn30::Init(uiCheckIn30Pass* list, const CPassList& day) {
    m_parent = list;
    m_cPass = &day;
    m_nDays = 0;
    if (day.xItems.empty() || !day.xItems.front()) {
        Log::Error("prefabCheckIn30: day {} has no reward", day.No);
        SetActive(false);
        return;
    }
    SetActive(true);
    GetNode()->SetName("Day" + std::to_string(day.No));
    m_nRewardNum = day.xItems.front()->xNum.AsInt();
    if (DayText) {
        static const std::regex digits("[0-9]+");
        DayText->SetText(std::regex_replace(nvLangMng::GetText("CHECKIN30_DAY"), digits, std::to_string(day.No)));
    }
    ItemImage->SetSprite(Main::GetSprite(day.Item));
    if (NumText) NumText->SetText(nvInteger::ToComma(m_nRewardNum));
    SetActiveIfAny(CompletedButton, false);
    SetActiveIfAny(RewardButton, false);
    SetActiveIfAny(Timer, false);
    SetActiveIfAny(DetailInfo, Main::IsSpecialItemHelp(day.Item));
}

bool prefabCheckIn30::IsRewardOK() const {
    return m_cPass && m_parent && m_nDays >= m_cPass->No &&
           !Player::inst()->PassReward_IsSet(m_parent->PassCode(), m_cPass->No);
}

void prefabCheckIn30::Check(int days) {
    if (!m_cPass || !m_parent || !GetNode()->ActiveSelf()) return;
    m_nDays = days;
    const bool reached = days >= m_cPass->No;
    const bool claimed = reached && Player::inst()->PassReward_IsSet(m_parent->PassCode(), m_cPass->No);
    SetActiveIfAny(Timer, days + 1 == m_cPass->No);
    SetActiveIfAny(CompletedButton, claimed);
    SetActiveIfAny(RewardButton, reached && !claimed);
    if (GetText && reached && !claimed) GetText->SetTextKey("FREEGIFT_GET");
}

void prefabCheckIn30::OnClickReward() {
    // A second tap, or a cell shown before the day was claimed elsewhere, pays nothing.
    if (!IsRewardOK()) return;
    GameSnd::Play("click");
    SetActiveIfAny(CompletedButton, true);
    SetActiveIfAny(RewardButton, false);
    m_parent->AddRewardItem(m_cPass->No, *m_cPass, ItemImage->GetNode(), m_nRewardNum, true);
    m_parent->RefreshOk();
}

void prefabCheckIn30::OnClickOpenCollection() {
    if (!m_cPass) return;
    GameSnd::Play("click");
    Main::OpenCollection(m_cPass->Item, true);
}

// ---- The day list

void uiCheckIn30Pass::Describe(Schema<uiCheckIn30Pass>& schema) {
    schema.Field("ContentList", &uiCheckIn30Pass::ContentList)
        .Optional("OkButton", &uiCheckIn30Pass::OkButton)
        .Handler("OnClose", &uiCheckIn30Pass::OnClose);
}

void uiCheckIn30Pass::Init(const std::string& code) {
    m_listCheckIn30.clear();
    for (Node* child : ContentList->Children()) child->SetActive(false);
    // The days counted belong to the pass shown before: the new cells are checked on the next refresh.
    m_nDay = -1;
    m_sPassCode = code;
    CPassListManager* days = GameDataManager::inst()->GetPassListManager(code + "_pass");
    if (!days) return;
    int index = 0;
    for (const auto& [no, row] : *days) {
        const Ref<prefabCheckIn30> cell = nvTransform::GetOrNewComponent<prefabCheckIn30>(ContentList, index++);
        if (!cell) continue;
        cell->Init(this, row);
        m_listCheckIn30.push_back(cell);
    }
}

void uiCheckIn30Pass::Refresh() {
    const int days = Player::inst()->GetCheckInSeasonPassCnt(m_sPassCode, false);
    if (days != m_nDay) {
        m_nDay = days;
        for (const Ref<prefabCheckIn30>& cell : m_listCheckIn30) cell->Check(days);
    }
    RefreshOk();
}

void uiCheckIn30Pass::RefreshOk() {
    bool waiting = false;
    for (const Ref<prefabCheckIn30>& cell : m_listCheckIn30)
        waiting = waiting || (cell->RewardButton && cell->RewardButton->ActiveSelf());
    SetActiveIfAny(OkButton, !waiting);
}

void uiCheckIn30Pass::AddRewardItem(int day, const CPassList& row, Node* at, int amount, bool free) {
    Player& player = *Player::inst();
    player.PassReward_Set(free ? m_sPassCode : m_sPassCode + "_ad", day);
    const nvItemPtr item = nvItem::Make(row.Item, amount);
    const MoneyPanel::GrantResult granted = MoneyPanel::Grant(item, 1, m_money != nullptr);
    if (m_money) m_money->AddPaid(granted, (at ? at : GetNode())->Position());
    RewardQueueManager::RequestSave();
}

void uiCheckIn30Pass::OnClose() {
    GameSnd::Play("click");
}

// ---- The popup

void ui_CheckIn30_Event::Describe(Schema<ui_CheckIn30_Event>& schema) {
    schema.Field("EventList", &ui_CheckIn30_Event::EventList)
        .Field("CheckInList", &ui_CheckIn30_Event::CheckInList)
        .Optional("EventNameText", &ui_CheckIn30_Event::EventNameText)
        .Optional("EventDateText", &ui_CheckIn30_Event::EventDateText)
        .Optional("Money", &ui_CheckIn30_Event::Money)
        .Handler("OnClickTestLevelUp", &ui_CheckIn30_Event::OnClickTestLevelUp);
}

std::string ui_CheckIn30_Event::DateText(const CPass& pass) {
    const std::vector<std::string> range = Strings::Split(pass.xEventDate.AsString(), '~');
    const auto first = range.empty() ? std::nullopt : DateTime::Parse(Strings::Trim(range.front()));
    if (!first) return {};
    std::optional<DateTime> last = range.size() > 1 ? DateTime::Parse(Strings::Trim(range[1])) : first;
    if (const auto end = DateTime::Parse(pass.xEndDate.AsString()); end && (!last || *end > *last)) last = end;
    if (!last) last = first;
    return Format(nvLangMng::GetText("DATE_SPAN", "{0}/{1}~{2}/{3}"), first->Month(), first->Day(), last->Month(),
                  last->Day());
}

void ui_CheckIn30_Event::Open(btnCheckIn30Pass* button) {
    if (!button || !Player::inst() || !Main::CheckNetwork()) return;
    const CPass* pass = GameDataManager::inst()->PassManager->GetPass(button->PassCode());
    if (!pass) return;
    if (button != m_cButtonPass.Get() || !m_uiCheckIn30) {
        nvTransform::AllHideChildsStartsWith(EventList, pass->ID);
        if (EventDateText) EventDateText->SetText(DateText(*pass));
        const Ref<Node> list = nvTransform::AllHideChildsStartsWith(CheckInList, pass->ID, "default");
        m_uiCheckIn30 = list ? list->GetComponentInChildren<uiCheckIn30Pass>(Inactive::Include) : nullptr;
        if (!m_uiCheckIn30) return;
        m_uiCheckIn30->SetMoney(Money.Get());
        m_uiCheckIn30->Init(pass->ID);
        m_cButtonPass = Ref<btnCheckIn30Pass>(button);
    }
    m_cPass = pass;
    show();
    if (EventNameText) EventNameText->SetText(nvLangMng::GetText("PASS_" + pass->ID));
    m_uiCheckIn30->Open();
}

void ui_CheckIn30_Event::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Player::inst()->Save();
    if (!Main::IsUIVisible("Merge"))
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->OnShow();
    if (m_cButtonPass) m_cButtonPass->CheckPassRewards();
}

void ui_CheckIn30_Event::OnClickTestLevelUp() {
    if (!Main::IsTestMode() || !m_uiCheckIn30) return;
    GameSnd::Play("click");
    Player::inst()->GetCheckInSeasonPassCnt(m_uiCheckIn30->PassCode(), true);
    m_uiCheckIn30->Refresh();
}
