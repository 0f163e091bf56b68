#include "game/events/mergeevent/uiEventMerge.h"

#include <algorithm>
#include <ranges>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "framework/ui/widgets/nvLongTouchDown.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mini/mgSlotMini.h"
#include "game/board/mini/uiMergeMini.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/events/mergeevent/btnEventMergePackage.h"
#include "game/orders/popups/ui_SupriseGift.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/Table.h"

REGISTER_COMPONENT(prefabEventMergeMission, Component);
REGISTER_COMPONENT(uiEventMerge, GamePopup);

namespace {

constexpr std::string_view kStock = "__";
constexpr float kGaugeSeconds = 0.5f, kPieceFlight = 0.8f, kCashInStep = 0.05f, kCloseAfterCashIn = 2.2f;

nvEncryptDictionary& Saved() {
    return *Player::inst()->xEventMerge;
}

int Unit() {
    return Main::Num1();
}

void Step(std::string_view key, int by) {
    Saved().Update(key, Saved().GetInt(key) + by);
}

nvItemPtr Resolve(const nvItemPtr& reward, const nvItemPtr& alternate) {
    const Ref<nvUIEventCenter> events = nvUIEventCenter::inst();
    return events && reward ? events->ResolveUIEReward(reward, alternate) : reward;
}

bool IsBonusActive(const nvItemPtr& bonus) {
    const Ref<nvUIEventCenter> events = nvUIEventCenter::inst();
    return bonus && events && events->IsUIEPlusActive(bonus);
}

void ShowPiece(Image* image, const std::string& id) {
    if (image) image->SetSprite(id.empty() ? nullptr : Main::GetSprite(id, true));
}

bool IsCurrencyChain(std::string_view chain) {
    return chain == "gold" || chain == "diamond" || chain == "energy" || chain == "star";
}

}  // namespace

// ---- A mission row

void prefabEventMergeMission::Describe(Schema<prefabEventMergeMission>& schema) {
    schema.Field("NoText", &prefabEventMergeMission::NoText)
        .Field("ItemImage", &prefabEventMergeMission::ItemImage)
        .Field("ItemNumText", &prefabEventMergeMission::ItemNumText)
        .Field("MissionImage", &prefabEventMergeMission::MissionImage)
        .Field("MissionNumText", &prefabEventMergeMission::MissionNumText)
        .Field("CheckImage", &prefabEventMergeMission::CheckImage)
        .Optional("DoneFace", &prefabEventMergeMission::DoneFace)
        .Optional("BonusItem", &prefabEventMergeMission::BonusItem)
        .Optional("DetailInfo", &prefabEventMergeMission::DetailInfo)
        .Handler("OnClickOpenMissionCollection", &prefabEventMergeMission::OnClickOpenMissionCollection)
        .Handler("OnClickOpenCollection", &prefabEventMergeMission::OnClickOpenCollection);
}

void prefabEventMergeMission::Set(int no, nvItemPtr mission, nvItemPtr reward, nvItemPtr alternate, nvItemPtr bonus,
                                  bool enabled) {
    m_cMission = std::move(mission);
    m_cReward = std::move(reward);
    m_cAlt = std::move(alternate);
    m_cBonus = std::move(bonus);
    NoText->SetText(std::to_string(no + 1));
    ShowPiece(MissionImage, m_cMission ? m_cMission->ToString() : "");
    SetEnable(enabled);
    RefreshReward();
}

void prefabEventMergeMission::SetEnable(bool enabled) {
    m_bEnabled = enabled;
    CheckImage->SetActive(!enabled);
    if (DoneFace) DoneFace->SetActive(!enabled);
    RefreshCount();
}

void prefabEventMergeMission::RefreshCount() {
    const int wanted = m_cMission ? m_cMission->xNum.AsInt() : 0;
    MissionNumText->SetText(Format("{0}/{1}", m_bEnabled ? m_nNum : wanted, wanted));
}

void prefabEventMergeMission::SetMissionNum(int count) {
    m_nNum = count;
    RefreshCount();
}

nvItemPtr prefabEventMergeMission::GetReward() const {
    return Resolve(m_cReward, m_cAlt);
}

bool prefabEventMergeMission::isBonusActive() const {
    return BonusItem && IsBonusActive(m_cBonus);
}

void prefabEventMergeMission::RefreshReward() {
    const nvItemPtr reward = GetReward();
    ShowPiece(ItemImage, reward ? reward->ToString() : "");
    ItemNumText->SetText(reward && reward->xNum.AsInt() > 1 ? std::to_string(reward->xNum.AsInt()) : "");
    if (DetailInfo) DetailInfo->SetActive(reward && Main::IsBookItem(reward->ToString()));
    if (!BonusItem) return;
    BonusItem->SetActive(isBonusActive());
    if (isBonusActive()) BonusItem->Init(m_cBonus);
}

Vec2 prefabEventMergeMission::GetItemPosition() const {
    return ItemImage->Position();
}

Vec2 prefabEventMergeMission::GetBonusPosition() const {
    return BonusItem ? BonusItem->Position() : GetItemPosition();
}

Node* prefabEventMergeMission::GetMissionNode() const {
    return MissionImage->GetNode();
}

void prefabEventMergeMission::OnClickOpenCollection() {
    if (const nvItemPtr reward = GetReward()) Main::OpenCollection(reward->ToString(), true);
}

void prefabEventMergeMission::OnClickOpenMissionCollection() {
    GameSnd::Play("click");
    if (m_cMission) Main::OpenCollection(m_cMission->ToString(), false);
}

// ---- The screen

void uiEventMerge::Describe(Schema<uiEventMerge>& schema) {
    schema.Field("Board", &uiEventMerge::m_uiMergeMini)
        .Field("ItemPos", &uiEventMerge::ItemPos)
        .Field("ItemButton", &uiEventMerge::ItemButton)
        .Field("ItemImage", &uiEventMerge::ItemImage)
        .Field("ItemNumText", &uiEventMerge::ItemNumText)
        .Field("NumGroup", &uiEventMerge::NumGroup)
        .Field("NumText", &uiEventMerge::NumText)
        .Field("BoardImage", &uiEventMerge::BoardImage)
        .Field("RewardImage", &uiEventMerge::RewardImage)
        .Optional("RewardBonusItem", &uiEventMerge::RewardBonusItem)
        .Field("Gauge", &uiEventMerge::Gauge)
        .Field("GaugeBar", &uiEventMerge::GaugeBar)
        .Field("MissionRewardGroup", &uiEventMerge::MissionRewardGroup)
        .Field("ItemList", &uiEventMerge::ItemList)
        .Field("EventTimer", &uiEventMerge::EventTimer)
        .Optional("TitleText", &uiEventMerge::TitleText)
        .Optional("SkinGroup", &uiEventMerge::SkinGroup)
        .Optional("MissionImage", &uiEventMerge::MissionImage)
        .Optional("PackageButton", &uiEventMerge::PackageButton)
        .Optional("HandPkgAction", &uiEventMerge::HandPkgAction)
        .Optional("RewardBonusShiftTextName", &uiEventMerge::RewardBonusShiftTextName)
        .Optional("RewardBonusShiftX", &uiEventMerge::RewardBonusShiftX)
        .Field("EventPeriodText", &uiEventMerge::EventPeriodText)
        .Field("AllClearParticle", &uiEventMerge::AllClearParticle)
        .Field("HandAction", &uiEventMerge::HandAction)
        .Field("Money", &uiEventMerge::Money)
        .Handler("OnBackKeyClicked", &uiEventMerge::OnClose)
        .Handler("OnClose", &uiEventMerge::OnClose)
        .Handler("OnClickEvent", &uiEventMerge::OnClickEvent);
}

void uiEventMerge::onCreate() {}

int uiEventMerge::MissionCount() const {
    if (!m_cEventMerge) return 0;
    return static_cast<int>(std::min(m_cEventMerge->xMissions.size(), m_cEventMerge->xRewardMissions.size()));
}

prefabEventMergeMission* uiEventMerge::Row(int no) const {
    const auto rows = MissionRewardGroup->GetComponentsInChildren<prefabEventMergeMission>(Inactive::Include);
    return no >= 0 && no < std::ssize(rows) ? rows[no].Get() : nullptr;
}

void uiEventMerge::Open() {
    if (isVisible()) {
        refreshItem();
        return CheckPackage();
    }
    show();
    Main::HideBanner();
    if (!std::exchange(m_bCreate, true)) {
        Board().Money = Money;
        Board().Open(BoardType::Main);
    }
    m_bSupriseGift = false;
    ItemButton->OnCallfunc.Unsubscribe(this);
    ItemButton->OnCallfunc.Subscribe(this, [this] { return OnUseItem(); });
    Board().OnActionQuestItem = Owned(this, [this](mgSlot* cell) { OnActionQuestItem(cell); });
    Board().OnActionInfoItem = Owned(this, [this](mgSlot* cell, bool drag) { OnActionInfoItem(cell, drag); });
    Board().SetFuncMergeBonus(Owned(this, [this] { return SetFuncMergeBonus(); }));

    m_cEventMerge = Player::inst()->EventMerge_GetEvent();
    if (!m_cEventMerge || !Player::inst()->EventMerge_IsAlive()) {
        UnbindCallbacks();
        hide();
        return;
    }
    checkChangeEvent();
    // The event's name goes where the language puts it: "Seaside treasure event", "Sự kiện Kho báu bãi biển".
    const std::string title =
        Format(nvLangMng::GetText("EVENT_TITLE"), nvLangMng::GetText("BOOK_" + m_cEventMerge->ID));
    if (TitleText) TitleText->SetText(title);
    if (m_tfSkin) {
        for (Label* label : m_tfSkin->GetComponentsInChildren<Label>(Inactive::Include))
            if (label->GetNode()->Name() == "txtTitle") label->SetText(title);
    }
    EventTimer->SetTimer(Saved().GetLong("Timer"));
    refreshQuestItem();
    for (int no = 0; no < MissionCount(); ++no) {
        if (prefabEventMergeMission* row = Row(no)) {
            row->SetEnable(no >= m_nReward);
            row->RefreshReward();
        }
    }
    const nvItemPtr prize = Resolve(m_cEventMerge->xRewardItem, m_cEventMerge->xRewardItemAlt);
    ShowPiece(RewardImage, prize ? prize->ToString() : "");
    if (RewardBonusItem) {
        const bool bonus = IsBonusActive(m_cEventMerge->xRewardItemBonus);
        RewardBonusItem->SetActive(bonus);
        if (bonus) RewardBonusItem->Init(m_cEventMerge->xRewardItemBonus);
        shiftRewardDesc(bonus);
    }
    Tween::KillAll(GaugeBar);
    GaugeBar->SetFillAmount(getGaugeBar());
    m_bWaitClose = m_bClearQuest = false;
    refreshItem();
    HandAction->SetActive(Saved().IsNum(kStock));
    AllClearParticle->SetActive(false);
    CheckPackage();
    if (HandPkgAction) HandPkgAction->SetActive(false);
    if (m_bLoadPending) return;
    recoverCompletedMission();
    clearQuest();
}

void uiEventMerge::checkChangeEvent() {
    if (m_cEventMerge == m_cPrevEventMerge) return;
    m_cPrevEventMerge = m_cEventMerge;
    const CEventMerge& event = *m_cEventMerge;
    m_tfSkin = nvTransform::AllHideChildsIndexOf(SkinGroup, event.ID);
    BoardImage->SetColor(event.BackColor);
    ShowPiece(MissionImage, event.xMission ? event.xMission->ToString() : "");
    Board().SetSlotColor(event.OddSlotColor, event.EvenSlotColor);

    const auto missions = event.xMissions.size(), rewards = event.xRewardMissions.size();
    if (missions != rewards) Main::SendLog("@시즌올클", Format("mission_len/{0}/{1}:{2}", event.ID, missions, rewards));
    const auto rows = MissionRewardGroup->GetComponentsInChildren<prefabEventMergeMission>(Inactive::Include);
    const auto at = [](const std::vector<nvItemPtr>& list, size_t no) { return no < list.size() ? list[no] : nullptr; };
    for (size_t no = 0; no < rows.size(); ++no) {
        const bool used = static_cast<int>(no) < MissionCount();
        rows[no]->SetActive(used);
        if (used) {
            rows[no]->Set(static_cast<int>(no), event.xMissions[no], event.xRewardMissions[no],
                          at(event.xRewardMissionAlt, no), at(event.xRewardMissionBonus, no), false);
        }
    }
    Board().SetBoardData(&Player::inst()->xEventMergeBoard);

    // The chain from the event's piece to the last mission's.
    const std::string chain = ChainOf(event.xItem->ToString());
    const int first = LevelOf(event.xItem->ToString()), last = LevelOf(event.xMission->ToString());
    std::vector<std::string> strip;
    for (int level = first; level <= last; ++level) strip.push_back(PieceId(chain, level));
    // A chain longer than the strip adds copies of its first cell.
    nvTransform::RecycleChilds<Image>(ItemList, strip, [&strip](Image& cell, const std::string& id, int index) {
        ShowPiece(&cell, id);
        // An arrow leads on from every level but the last.
        if (Node* arrow = cell.GetNode()->Find("arrow")) arrow->SetActive(index + 1 < std::ssize(strip));
    });

    m_bLoadPending = true;
    Invoke("LoadData", 0.1f, [this] {
        m_bLoadPending = false;
        Board().LoadBoardItem();
        refreshQuestItem();
        recoverCompletedMission();
        clearQuest();
    });
    EventPeriodText->GetNode()->SetActive(Player::inst()->EventMerge_IsPeriod());
    EventPeriodText->SetText(Player::inst()->EventMerge_GetPeriod());
}

// ---- The stock

void uiEventMerge::refreshItem() {
    m_nTotalNum = 0;
    const nvEncryptValue* entry = Saved().GetItem(kStock);
    m_sItem = entry ? entry->xID.AsString().substr(kStock.size()) : std::string();
    if (entry) {
        ShowPiece(ItemImage, m_sItem);
        const int count = entry->xValue.AsInt();
        ItemNumText->SetText(nvInteger::ToComma(count));
        m_nTotalNum = Saved().GetNum(kStock);
        NumGroup->SetActive(m_nTotalNum != count);
        NumText->SetText(nvInteger::ToComma(m_nTotalNum));
    } else {
        NumGroup->SetActive(false);
        ShowPiece(ItemImage, m_cEventMerge && m_cEventMerge->xItem ? m_cEventMerge->xItem->ToString() : "");
        ItemNumText->SetText("0");
        if (HandPkgAction && PackageButton && PackageButton->IsVisible()) HandPkgAction->SetActive(true);
    }
}

bool uiEventMerge::OnUseItem() {
    if (m_sItem.empty()) {
        GameSnd::Play("pingpong", 0.7f);
        Board().EffectText("#evt_noitem", ItemPos->Position());
        return false;
    }
    HandAction->SetActive(false);
    if (!Board().AddItem(ItemPos->Position(), m_sItem, kPieceFlight)) return false;

    const std::string key = std::string(kStock) + m_sItem;
    const int left = Saved().GetInt(key) - 1;
    Saved().Update(key, left);
    ItemNumText->SetText(nvInteger::ToComma(left));
    if (left <= 0) {
        refreshItem();
    } else if (NumGroup->ActiveSelf()) {
        NumText->SetText(nvInteger::ToComma(--m_nTotalNum));
    }
    Saved().SetChanged();
    return true;
}

// ---- Missions

void uiEventMerge::refreshQuestItem() {
    m_nReward = Saved().GetInt("Reward");
    Board().ClearQuestItem();
    if (m_nReward >= MissionCount()) return Board().checkAllBoardQuest();
    const nvItemPtr& mission = m_cEventMerge->xMissions[m_nReward];
    const int wanted = mission->xNum.AsInt(), counted = Saved().GetInt("Pos");
    // Deliveries on their way or waiting to be counted are no longer wanted from the board.
    const int asked = wanted - counted - Saved().GetInt("Clear");
    for (int piece = 0; piece < asked; ++piece) Board().AddCntQuestItem(mission->ToString());
    Board().checkAllBoardQuest();
    if (prefabEventMergeMission* row = Row(m_nReward)) row->SetMissionNum(counted);
}

float uiEventMerge::getGaugeBar() const {
    const int missions = MissionCount();
    if (missions == 0 || m_nReward >= missions) return 1;
    const int wanted = std::max(1, m_cEventMerge->xMissions[m_nReward]->xNum.AsInt());
    const float within = static_cast<float>(Saved().GetInt("Pos")) / static_cast<float>(wanted);
    return std::clamp((static_cast<float>(m_nReward) + within) / static_cast<float>(missions), 0.f, 1.f);
}

void uiEventMerge::OnActionQuestItem(mgSlot* cell) {
    if (m_nReward >= MissionCount()) return;
    prefabEventMergeMission* row = Row(m_nReward);
    if (!row) return;
    m_bAllClearGetItem = true;
    Step("Clear", Unit());
    Saved().SetChanged();
    static_cast<mgSlotMini*>(cell)->ClearQuest(row->GetMissionNode()->Position(), Owned(this, [this] {
                                                   m_bAllClearGetItem = false;
                                                   clearQuest();
                                               }));
}

void uiEventMerge::clearQuest() {
    if (m_bClearQuest || Saved().GetInt("Clear") <= 0 || !m_cEventMerge) return;
    if (Saved().GetInt("Reward") >= MissionCount()) {
        Main::SendLog("@시즌올클", Format("residual_clear/{0}/{1}", m_cEventMerge->ID, Saved().GetInt("Clear")));
        Saved().Update("Clear", 0);
        Saved().Update("Pos", 0);
        return;
    }
    Step("Pos", Unit());
    Step("Clear", -Unit());
    const int counted = Saved().GetInt("Pos");
    m_bClearQuest = true;
    Tween::Fill(GaugeBar, getGaugeBar(), kGaugeSeconds).SetEase(Ease::OutSine).OnComplete(this, [this, counted] {
        m_bClearQuest = false;
        if (prefabEventMergeMission* row = Row(m_nReward)) row->SetMissionNum(counted);
        if (counted >= m_cEventMerge->xMissions[m_nReward]->xNum.AsInt()) return completeMission();
        // A piece that landed while the gauge was growing counts now.
        clearQuest();
    });
}

void uiEventMerge::completeMission() {
    Saved().Update("Pos", 0);
    GameSnd::Play("levelup_reward_b");
    prefabEventMergeMission* row = Row(m_nReward);
    if (row) {
        row->SetEnable(false);
        if (const nvItemPtr reward = row->GetReward()) Money->Add(reward, row->GetItemPosition());
        if (row->isBonusActive()) Money->Add(row->Bonus(), row->GetBonusPosition());
    }
    Step("Reward", Unit());
    const int done = Saved().GetInt("Reward");
    Saved().SetChanged();
    if (done >= MissionCount()) {
        AllClearParticle->SetActive(true);
        GameSnd::Play("stage_complete");
        CheckPackage();
        if (HandPkgAction) HandPkgAction->SetActive(false);
        m_bAllClearGetItem = true;
        m_corCashIn = StartRoutine(CashIn());
    }
    clearQuest();
    refreshQuestItem();
    Tween::KillAll(GaugeBar);
    GaugeBar->SetFillAmount(getGaugeBar());

    CEventMergeManager& events = *GameDataManager::inst()->EventMergeManager;
    if (Player::inst()->EventMerge_IsAlive() && events.IsSupriseGiftRewardNo(m_cEventMerge->ID, done)) {
        m_bSupriseGift = true;
        ui_SupriseGift::Pending_Set(ui_SupriseGift::PendingKeyOf(m_cEventMerge));
        Board().OnChangeBoardSlot(true);
        RewardQueueManager::RequestSave();
    }
}

void uiEventMerge::recoverCompletedMission() {
    if (m_bClearQuest || !isVisible() || !m_cEventMerge || m_nReward >= MissionCount()) return;
    if (Saved().GetInt("Pos") >= m_cEventMerge->xMissions[m_nReward]->xNum.AsInt()) completeMission();
}

Routine uiEventMerge::CashIn() {
    for (int no = Board().Col * Board().Row - 1; no >= 0; --no) {
        mgSlot* cell = Board().GetSlot(no);
        if (!cell || cell->IsVoid() || !IsCurrencyChain(cell->GetName())) continue;
        // Each cell pays for itself, also when its scene ends after the walk has moved on.
        Board().CheckItemRewardTabTab(cell, Owned(cell, [cell] { cell->rewardItem(); }));
        co_await Seconds(kCashInStep);
    }
    m_bAllClearGetItem = false;
    if (m_bWaitClose) {
        co_await Seconds(kCloseAfterCashIn);
        Close();
    }
}

void uiEventMerge::OnActionInfoItem(mgSlot* cell, bool) {
    if (m_oldCollection) Tween::Scale(m_oldCollection, 1.f, 0.15f);
    m_oldCollection = nullptr;
    if (!cell) return;
    const std::string chain = ChainOf(m_cEventMerge->xItem->ToString());
    if (cell->GetName() != chain) return;
    const int first = LevelOf(m_cEventMerge->xItem->ToString());
    const int index = cell->GetLevel() - first;
    if (index < 0 || index >= ItemList->ChildCount()) return;
    m_oldCollection = ItemList->Child(index);
    Tween::Scale(m_oldCollection, 1.25f, 0.15f);
}

bool uiEventMerge::SetFuncMergeBonus() {
    Step("Bonus", -Unit());
    Saved().SetChanged();
    return Saved().GetInt("Bonus") >= 0;
}

void uiEventMerge::CheckPackage() {
    if (PackageButton) PackageButton->Check();
}

void uiEventMerge::shiftRewardDesc(bool shift) {
    if (RewardBonusShiftTextName.empty() || !m_tfSkin) return;
    for (Label* label : m_tfSkin->GetComponentsInChildren<Label>(Inactive::Include)) {
        Node* text = label->GetNode();
        if (text->Name() != RewardBonusShiftTextName) continue;
        auto origin = std::ranges::find(m_dicShiftOrigin, text, [](const auto& entry) { return entry.first.Get(); });
        if (origin == m_dicShiftOrigin.end())
            origin = m_dicShiftOrigin.insert(origin, {text, text->AnchoredPosition()});
        text->SetAnchoredPosition(origin->second + Vec2{shift ? RewardBonusShiftX : 0, 0});
        return;
    }
}

void uiEventMerge::OnClickEvent() {
    Main::OpenUI("MergeMini3");
}

// ---- Closing

void uiEventMerge::UnbindCallbacks() {
    ItemButton->OnCallfunc.Unsubscribe(this);
    Board().OnActionQuestItem = nullptr;
    Board().OnActionInfoItem = nullptr;
}

void uiEventMerge::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiEventMerge::Close() {
    if (!isVisible()) return;
    if (m_bAllClearGetItem) {
        GameSnd::Play("pingpong", 0.5f);
        m_bWaitClose = true;
        return;
    }
    Board().StopAutoHint(true);
    Board().SaveBoardItem();
    Saved().Save();
    Tween::KillAll(GaugeBar);
    UnbindCallbacks();
    HandAction->SetActive(false);
    Breadcrumb("Close");
    hide();
    if (const auto board = Main::MergeUI()) {
        board->EventMerge_Refresh();
        if (std::exchange(m_bSupriseGift, false) && Player::inst()->EventMerge_IsAlive()) board->OpenSupriseGift();
    }
    m_bSupriseGift = false;
}
