#include "game/devtools/testRows.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/packages/uiPackageShop.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/BoardEventTables.h"
#include "game/tables/orders/OrderTables.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/collector/uiGetAllCat.h"

REGISTER_COMPONENT(testRow, Component);
REGISTER_COMPONENT(prefabUIEvent, testRow);
REGISTER_COMPONENT(testAwardEvent, testRow);
REGISTER_COMPONENT(testBoardEvent, testRow);
REGISTER_COMPONENT(testCollectionEvent, testRow);
REGISTER_COMPONENT(testCollectionEvent2, testRow);
REGISTER_COMPONENT(testEventMerge, testRow);
REGISTER_COMPONENT(testPackageShop, testRow);
REGISTER_COMPONENT(TestMode_CardPack, testRow);

namespace {

constexpr int64_t kDay = 86400, kThreeDays = 259200, kWeek = 604800;
/// The states that the player's collect and level-up cells keep for a run that is on.
constexpr int kRunning = 127;

/// The language's text of a key, with a word that the rows leave out taken away; a numbered name when there is none.
std::string NameOf(const std::string& key, const std::string& fallback, std::string_view dropped = {}) {
    if (!nvLangMng::HasText(key)) return fallback;
    std::string name = nvLangMng::GetText(key);
    if (!dropped.empty()) name = Strings::Trim(Strings::Replace(name, dropped, ""));
    return name;
}

int64_t Now() {
    return nvDateTime::GetUnixTimeStamp();
}

}  // namespace

void testRow::Describe(Schema<testRow>& schema) {
    schema.Optional("IconImage", &testRow::IconImage)
        .Optional("NameText", &testRow::NameText)
        .Handler("OnClickTestEvent", &testRow::OnClickTestEvent)
        .Handler("OnClickInitEvent", &testRow::OnClickInitEvent);
}

std::string testRow::Numbered(std::string_view key) const {
    return Format(nvLangMng::GetText(key), GetNode()->Parent() ? GetNode()->SiblingIndex() + 1 : 1);
}

void testRow::ShowSprite(std::shared_ptr<const Sprite> sprite) {
    if (!IconImage) return;
    IconImage->GetNode()->SetActive(sprite != nullptr);
    if (sprite) IconImage->SetSprite(std::move(sprite));
}

void testRow::Bind(uiTestModeSetting* panel, const std::string& name, const std::string& sprite) {
    m_uiTestModeSetting = panel;
    if (const Ref<Node> icon = GetNode()->FindDeep("icon"); icon && !IconImage) IconImage = icon->GetComponent<Image>();
    if (const Ref<Node> text = GetNode()->FindDeep("name"); text && !NameText) NameText = text->GetComponent<Label>();
    if (NameText) NameText->SetText(name);
    ShowSprite(sprite.empty() ? nullptr : Main::GetSprite(sprite, true));
    if (const Ref<Node> start = GetNode()->FindDeep("start")) {
        const auto button = start->GetComponent<Button>();
        button->OnClick.Clear();
        button->OnClick.Subscribe(this, [this] { OnClickTestEvent(); });
    }
    if (const Ref<Node> reset = GetNode()->FindDeep("reset")) {
        reset->SetActive(CanReset());
        const auto button = reset->GetComponent<Button>();
        button->OnClick.Clear();
        button->OnClick.Subscribe(this, [this] { OnClickInitEvent(); });
    }
}

void testRow::ClosePanelAndBoard() {
    if (m_uiTestModeSetting) m_uiTestModeSetting->Close();
    if (const auto board = Main::MergeUI()) board->Close();
}

// ---- Timed events of the registry

void prefabUIEvent::Set(uiTestModeSetting* panel, nvUIEvent* event) {
    m_sEventID = event->xID.AsString();
    std::string sprite;
    if (event->xNeedItem) sprite = event->GetItem();
    Bind(panel, NameOf("UIE_" + m_sEventID, Numbered("TEST_EVENT_N")), {});
    const auto centre = nvUIEventCenter::inst();
    ShowSprite(centre && !sprite.empty() ? centre->GetSprite(sprite, true) : nullptr);
}

void prefabUIEvent::OnClickTestEvent() {
    GameSnd::Play("click");
    DevTools::CheckEventAlone(m_sEventID, true);
}

void prefabUIEvent::OnClickInitEvent() {
    const std::string name = NameText ? NameText->Text() : m_sEventID;
    Main::Confirm(Format(nvLangMng::GetText("TEST_EVENT_RESET_ASK"), name),
                  Owned(this, [this, name](const std::string& answer) {
                      if (answer != "OK") return;
                      DevTools::ResetEvent(m_sEventID);
                      Main::Alert(Format(nvLangMng::GetText("TEST_EVENT_RESET_DONE"), name));
                  }));
}

// ---- Special orders' events

void testAwardEvent::Set(uiTestModeSetting* panel, const std::string& id, const CQuestEventList& record) {
    m_sEventID = id;
    m_awardEvent = &record;
    Bind(panel, NameOf("QS_" + id, Numbered("TEST_EVENT_N"), " 수집"), id + "_04");
}

std::string testAwardEvent::getQuestID() const {
    CQuestManager* orders = GameDataManager::inst()->QuestManager;
    if (!orders) return {};
    std::string holding;
    for (const std::string& id : orders->GetQuestIds()) {
        const CQuest* order = orders->GetQuest(id);
        if (!order) continue;
        for (const nvItemPtr& reward : order->xRewardItems) {
            const std::string item = reward ? reward->xID.AsString() : std::string();
            if (item == m_sEventID) return id;
            if (holding.empty() && item.find(m_sEventID) != std::string::npos) holding = id;
        }
    }
    return holding;
}

void testAwardEvent::AwardEvent_ResetDB(const std::string& id, const CQuestEventList& list) {
    nvEncryptDB& store = *Player::DB2;
    for (const std::string& key : {"QEvt_" + id, "QEvt_" + id + "_num", "QEvtClr_" + id}) store.SetInt(key, 0);
    for (const CQuestEvent& row : list.EventList) store.SetInt("QEvt_" + id + "_" + row.ID, 0);
    Main::UnSetClearTutorialMask(list.Index);
    if (!list.RemoveRate.empty()) {
        nvRivetMng::inst()->SetProbabilityItemEnabled(list.RemoveRate, "@" + list.RemoveRate + "_" + list.ID, false);
    }
}

void testAwardEvent::OnClickTestEvent() {
    const std::string order = getQuestID();
    if (order.empty()) return Main::Alert(Format(nvLangMng::GetText("TEST_NO_AWARD_ORDER"), m_sEventID));
    AwardEvent_ResetDB(m_sEventID, *m_awardEvent);
    if (m_uiTestModeSetting) m_uiTestModeSetting->Close();
    if (const auto board = Main::MergeUI()) {
        board->TestMode_ClearAllQuests();
        board->Close();
    }
    const std::vector<std::string> parts = Strings::Split(order, '-');
    Player::DB2->SetInt("Quest_lv", Strings::ToInt(parts[0]));
    Player::DB2->SetInt("Quest_step", parts.size() > 1 ? Strings::ToInt(parts[1]) : 0);
    Player::DB2->SetString("Quest_clear", ",");
    Main::OpenUI("Merge", false);
}

// ---- The level-up event boards

void testBoardEvent::Set(uiTestModeSetting* panel, const std::string& id, const CBoardEvent&) {
    m_sEventID = id;
    Bind(panel, NameOf("LVUPEVENT_" + id, Numbered("TEST_EVENT_N")), id);
}

void testBoardEvent::OnClickTestEvent() {
    ClosePanelAndBoard();
    Player& player = *Player::inst();
    Player::DB2->SetString("BEvt_id", m_sEventID);
    player.LvUpEvt_id.SetString(m_sEventID);
    player.LvUpEvt_num.SetInt(0);
    player.LvUpEvt_prevNum.SetInt(0);
    player.LvUpEvt_state.SetInt(kRunning);
    player.LvUpEvt_sdate.SetLong(Now());
    player.LvUpEvt_edate.SetLong(player.LvUpEvt_sdate.AsLong() + kThreeDays);
    Main::OpenUI("Lobby", false);
}

// ---- The collect events

void testCollectionEvent::Set(uiTestModeSetting* panel, const std::string& id, const CCollectEvent& record) {
    m_sEventID = id;
    m_collectEvent = &record;
    Bind(panel, NameOf("CEVENT_" + id, Numbered("TEST_EVENT_N")), id);
}

void testCollectionEvent::OnClickTestEvent() {
    ClosePanelAndBoard();
    Player& player = *Player::inst();
    player.CEvt_id.SetString(m_collectEvent->xEventID.AsString());
    player.CEvt_num.SetInt(0);
    player.CEvt_prevNum.SetInt(0);
    for (auto* bits : {&player.CEvt_getFree, &player.CEvt_getCash1, &player.CEvt_getCash2, &player.CEvt_getCash3}) {
        bits->Clear(32);
    }
    player.CEvt_state.SetInt(kRunning);
    player.CEvt_sdate.SetLong(Now());
    player.CEvt_edate.SetLong(player.CEvt_sdate.AsLong() + m_collectEvent->xDay.AsInt() * kDay);
    player.CEvt_ntbl.SetInt(3);
    if (const CCollectEvent* event = player.CEvt_GetEvent(m_collectEvent->xEventID.AsString())) {
        player.InApp_reBuy(event->xInApp.AsString());
    }
    Main::OpenUI("Merge", false);
}

void testCollectionEvent2::Set(uiTestModeSetting* panel, const std::string& id, const CCollectEvent2& record) {
    m_sEventID = id;
    m_collectEvent2 = &record;
    Bind(panel, NameOf("CEVT2_" + id, Numbered("TEST_EVENT_N")), id);
}

void testCollectionEvent2::OnClickTestEvent() {
    ClosePanelAndBoard();
    Player& player = *Player::inst();
    player.CEvt2_id.SetString(m_collectEvent2->xEventID.AsString());
    player.CEvt2_num.SetInt(0);
    player.CEvt2_prevNum.SetInt(0);
    player.CEvt2_state.SetInt(kRunning);
    player.CEvt2_sdate.SetLong(Now());
    player.CEvt2_edate.SetLong(player.CEvt2_sdate.AsLong() + m_collectEvent2->xDay.AsInt() * kDay);
    player.CShop_Reset(m_collectEvent2->xInApp.AsString());
    player.InApp_reBuy(m_collectEvent2->xInApp.AsString());
    Main::OpenUI("Merge", false);
}

// ---- The merge event

void testEventMerge::Set(uiTestModeSetting* panel, const CEventMerge& record) {
    m_eventMerge = &record;
    Bind(panel, Numbered("TEST_EVENT_N"), record.xMission ? record.xMission->xID.AsString() : std::string());
}

void testEventMerge::OnClickTestEvent() {
    ClosePanelAndBoard();
    Player& player = *Player::inst();
    nvEncryptDictionary& merge = *player.xEventMerge;
    merge.RemoveAll();
    merge.Update("State", 1);
    merge.Update("Event", m_eventMerge->ID);
    merge.Update("ETimer", Now() + kWeek);
    merge.Update("TestTimer", Now() + kWeek);
    Player::DB2->SetString("EMergeBoard", "");
    Player::DB2->SetString("EMergeID", m_eventMerge->SID);
    Player::DB2->SetString("EMergeSD", m_eventMerge->StartDate);
    if (const auto board = Main::MergeUI()) board->EventMerge_Reset();
    Main::OpenUI("Merge", false);
}

// ---- Packages

namespace {

/// The collector cat's package is sold by a popup of its own, not by the package shop.
Ref<uiGetAllCat> OwnPopupOf(const std::string& package) {
    const auto popup = Main::GetUI<uiGetAllCat>("GetAllCat");
    return popup && popup->Shop() == package ? popup : nullptr;
}

}  // namespace

void testPackageShop::Set(uiTestModeSetting* panel, const std::string& id, const CPackageShop&) {
    m_sPackageID = id;
    const std::string title = OwnPopupOf(id) ? nvLangMng::GetText("GETALL_TITLE") : std::string();
    Bind(panel, title.empty() ? NameOf("PACKAGE_" + id, Numbered("TEST_PACKAGE_N")) : title, id);
}

void testPackageShop::OnClickTestEvent() {
    GameSnd::Play("click");
    if (const auto popup = OwnPopupOf(m_sPackageID)) return popup->Open();
    Player::inst()->xPackShop_buyNum.SetInt(0);
    if (const auto shop = Main::GetUI<uiPackageShop>("PackageShop")) shop->Open(m_sPackageID);
}

// ---- Card packs

void TestMode_CardPack::Set(uiTestModeSetting* panel, const std::string& pack, MoneyPanel* money) {
    m_sCardPack = pack;
    m_cMoney = money;
    Bind(panel, Main::GetItemName(pack), {});
    const auto centre = nvUIEventCenter::inst();
    ShowSprite(centre ? centre->GetSprite(pack, true) : nullptr);
    if (const Ref<Node> start = GetNode()->FindDeep("start")) {
        if (const auto label = start->GetComponentInChildren<Label>(Inactive::Include)) label->SetText("+1");
    }
}

void TestMode_CardPack::OnClick_AddItem() {
    if (m_sCardPack.empty() || !m_cMoney) return;
    m_cMoney->Add(m_sCardPack, 1, GetNode()->Position(), 1, false);
}
