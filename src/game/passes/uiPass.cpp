#include "game/passes/uiPass.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "game/passes/LevelPassItem.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"

REGISTER_COMPONENT(uiPass, Component);

namespace {

constexpr const char* kCentreCodes[] = {"checkin", "level", "merge", "mission"};

/// The screen above a pass that holds it.
PassHost* HostOf(const Node* node) {
    for (const Node* at = node; at; at = at->Parent())
        for (Component* component : at->Components())
            if (auto* host = dynamic_cast<PassHost*>(component)) return host;
    return nullptr;
}

}  // namespace

void uiPass::Describe(Schema<uiPass>& schema) {
    schema.Field("PassCode", &uiPass::PassCode)
        .Field("ContentList", &uiPass::ContentList)
        .Field("RecycleScrollView", &uiPass::RecycleScrollView)
        .Optional("BuyButton", &uiPass::BuyButton)
        .Optional("BuyText", &uiPass::BuyText)
        .Optional("Loading", &uiPass::Loading)
        .Optional("SaleTagText", &uiPass::SaleTagText)
        .Field("LvTextLang", &uiPass::m_sLvTextLang)
        .Handler("OnClickBuyPass", &uiPass::OnClickBuyPass)
        .Handler("OnClose", &uiPass::OnClose);
}

void uiPass::SetPassCode(const std::string& code) {
    PassCode = code;
    if (!m_bOnInitItems) return;
    Player& player = *Player::inst();
    for (CPassItem& item : m_listPassItem) {
        if (item.IsLock) continue;
        item.IsFreeGet = !player.PassReward_IsSet(PassCode, item.No);
        item.IsAdGet = !player.PassReward_IsSet(PassCode + "_ad", item.No);
    }
    redrawCells();
}

void uiPass::OnEnable() {
    if (!Player::inst() || !nvLangMng::inst()) return;
    onInitItems();
    OnOpen();
}

void uiPass::OnDisable() {
    if (!m_bOnInitItems) return;
    if (nvIAPMng::inst()) nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    if (nvAdsMng::inst()) nvAdsMng::inst()->OnRewardAd.Unsubscribe(this);
    m_bSubscribed = false;
    m_bStartPurchase = false;
    Main::ExceptionLog("uiLevelPass::Close");
    setRewardLoading(false);
}

void uiPass::onInitItems() {
    if (m_bOnInitItems) return;
    m_bPassCenter = std::ranges::find(kCentreCodes, PassCode) != std::end(kCentreCodes);
    GameDataManager& tables = *GameDataManager::inst();
    m_cPassListManager = tables.GetPassListManager(PassCode + "_pass");
    m_cPass = tables.PassManager->GetPass(PassCode);
    xPassInApp = m_cPass ? m_cPass->xInApp.AsString() : "";
    m_bBuyPass = !xPassInApp.empty() && Player::inst()->InApp_isBuy(xPassInApp);
    m_nLevelStep = m_cPass ? m_cPass->xStep.AsInt() : 0;

    m_nMaxPassNum = m_cPassListManager->Count();
    const int reached = StepsReached(getLevel(), m_nLevelStep, m_nMaxPassNum);
    const bool ad = m_cPass && m_cPass->xIsAd.AsBool(), paid = m_cPass && m_cPass->xIsPass.AsBool();
    Player& player = *Player::inst();
    m_listPassItem.clear();
    for (auto& [no, row] : *m_cPassListManager) {
        CPassItem item{.Index = static_cast<int>(m_listPassItem.size()),
                       .No = row.No,
                       .Stage = row.No * m_nLevelStep,
                       .IsAd = ad,
                       .IsPass = paid,
                       .IsBuyPass = m_bBuyPass,
                       .IsLock = reached < row.No,
                       .PassItem = &row};
        if (!item.IsLock) {
            item.IsFreeGet = !player.PassReward_IsSet(PassCode, row.No);
            item.IsAdGet = !player.PassReward_IsSet(PassCode + "_ad", row.No);
        }
        m_listPassItem.push_back(item);
    }
    RecycleScrollView->Clear();
    const Vec2 cell = RecycleScrollView->cellPrefab ? RecycleScrollView->cellPrefab->GetNode()->Size() : Vec2{600, 140};
    for (int i = 0; i < std::ssize(m_listPassItem); ++i) RecycleScrollView->Add(nvRecycleCellData(cell.x, cell.y, i));
    RecycleScrollView->Refresh();
    m_nStepMission = 0;
    if (SaleTagText && m_cPass) {
        std::string bonus = m_cPass->Bonus;
        std::erase(bonus, '%');
        SaleTagText->SetText(Format(SaleTagText->Text(), bonus));
    }
    m_bOnInitItems = true;
}

void uiPass::OnOpen() {
    Main::ExceptionLog("uiLevelPass::Open");
    syncBuyPass();
    checkLevelPass();
    if (PassCode == "checkin") {
        const int counted = Player::inst()->GetCheckInCnt();
        if (CheckIn_ResetIfAllClaimed()) {
            const int carry = counted - m_nLevelStep * (m_cPass ? m_cPass->xNum.AsInt() : 0);
            if (carry > 0) {
                Player::inst()->xCheckInCnt.SetInt(carry);
                checkLevelPass();
            }
        }
    }
    const bool sells = m_cPass && m_cPass->xIsPass.AsBool();
    if (BuyButton) BuyButton->SetActive(sells && !m_bBuyPass);
    setRewardLoading(!ShopPurchases::AdvertReady());
    m_bGetFreeMoney = false;
    CheckNewPoint(0.75f);
    if (m_bBuyPass || m_bSubscribed) return;
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiPass::OnIAPPurchase);
    if (nvAdsMng::inst()) nvAdsMng::inst()->OnRewardAd.Subscribe(this, &uiPass::OnRewardAd);
    m_bSubscribed = true;
    if (BuyText) {
        const std::string price = Main::IAPGetPrice(xPassInApp);
        if (price.empty()) {
            BuyText->SetTextKey("PASS_BUY");
        } else {
            BuyText->SetText(price);
        }
    }
    if (Loading) Loading->SetActive(false);
}

int uiPass::getLevel() const {
    Player& player = *Player::inst();
    if (PassCode == "checkin") return player.GetCheckInCnt();
    if (PassCode == "level" || PassCode == "beginner") return player.GetLevel();
    if (PassCode == "merge") return Player::DB2->GetInt("Tut_Merge");
    if (PassCode == "mission") return player.Quest_GetClearCnt();
    return player.GetCheckInSeasonPassCnt(PassCode, false);
}

void uiPass::checkLevelPass() {
    if (!m_bOnInitItems) return;
    const int reached = StepsReached(getLevel(), m_nLevelStep, m_nMaxPassNum);
    for (int i = std::max(0, m_nStepMission); i < reached && i < std::ssize(m_listPassItem); ++i) {
        m_listPassItem[i].IsLock = false;
        m_listPassItem[i].IsBuyPass = m_bBuyPass;
    }
    m_nStepMission = std::max(m_nStepMission, reached);
    redrawCells();
}

bool uiPass::syncBuyPass() {
    if (xPassInApp.empty()) return false;
    Player& player = *Player::inst();
    // A purchase paid while no pass screen was open is handed over here, once.
    if (player.InApp_isBuy(xPassInApp) && player.InAppBuy_IsRepair(xPassInApp)) player.InAppBuy_Pop(xPassInApp, true);
    if (m_bBuyPass || !player.InApp_isBuy(xPassInApp)) return false;
    applyBought();
    return true;
}

void uiPass::applyBought() {
    m_bBuyPass = true;
    for (CPassItem& item : m_listPassItem) item.IsBuyPass = true;
    if (BuyButton) BuyButton->SetActive(false);
    if (PassHost* host = HostOf(GetNode())) host->OnBuyPass();
    redrawCells();
}

bool uiPass::CheckIn_ResetIfAllClaimed() {
    if (PassCode != "checkin" || !m_cPass) return false;
    const int steps = m_cPass->xNum.AsInt();
    if (m_nStepMission < steps) return false;
    Player& player = *Player::inst();
    for (int no = 1; no <= m_nStepMission; ++no)
        if (!player.PassReward_IsSet(PassCode, no) || !player.PassReward_IsSet(PassCode + "_ad", no)) return false;
    player.ReSetCheckIn();
    player.PassReward_Clear(PassCode, steps);
    player.PassReward_Clear(PassCode + "_ad", steps);
    m_nStepMission = 0;
    for (CPassItem& item : m_listPassItem) {
        item.IsLock = item.IsFreeGet = item.IsAdGet = true;
        item.IsLoading = false;
    }
    RecycleScrollView->Refresh();
    RecycleScrollView->Snap(0, 0.75f);
    nvEncryptDBMng::AddInt("ChkInPass:Clear", Main::Num1());
    player.Save();
    return true;
}

void uiPass::CheckNewPoint(float duration) {
    // A step that is ready stands in view only while the list shows it whole: one cut off at the list's edge, whose
    // rewards are out of reach, is brought in.
    const auto shownWhole = [&](int index) {
        const nvRecycleCell* cell = RecycleScrollView->CellAt(index);
        if (!cell || !RecycleScrollView->scrollRect) return cell != nullptr;
        const Rect view = RecycleScrollView->scrollRect->Viewport()->CanvasBounds();
        const Rect row = cell->GetNode()->CanvasBounds();
        return row.y >= view.y - 1 && row.Max().y <= view.Max().y + 1;
    };
    const bool anyRewardable = std::ranges::any_of(m_listPassItem, &CPassItem::IsRewardable);
    if (anyRewardable) {
        for (int i = 0; i < std::ssize(m_listPassItem); ++i)
            if (m_listPassItem[i].IsRewardable() && shownWhole(i)) return;
    }
    for (const CPassItem& item : m_listPassItem) {
        if (item.IsLock) continue;
        if (item.IsFreeGet || (item.IsAdGet && (PassCode == "checkin" || m_bBuyPass))) {
            RecycleScrollView->Snap(std::max(0, item.Index - 1), duration);
            return;
        }
    }
}

CPassItem* uiPass::GetPassItem(int index) {
    return index >= 0 && index < std::ssize(m_listPassItem) ? &m_listPassItem[index] : nullptr;
}

void uiPass::redrawCells() {
    // The cells read the player's save, which is gone once the game closes with the window open.
    if (!Player::inst()) return;
    if (RecycleScrollView && RecycleScrollView->IsInitialized()) RecycleScrollView->UpdateVisible();
}

void uiPass::setRewardLoading(bool loading) {
    if (!m_cPass || !m_cPass->xIsAd.AsBool()) return;
    for (int i = 0; i < std::min<int>(m_nStepMission, std::ssize(m_listPassItem)); ++i)
        m_listPassItem[i].IsLoading = loading;
    redrawCells();
}

void uiPass::MarkRewardGet(int no, bool free) {
    Player::inst()->PassReward_Set(free ? PassCode : PassCode + "_ad", no);
}

MoneyPanel::GrantResult uiPass::PreGrantReward(int no, const CPassList& row, bool free) {
    const PassReward reward = RewardOf(row, free);
    MarkRewardGet(no, free);
    MoneyPanel::GrantResult grant = MoneyPanel::Grant(reward.Item, reward.Count, 1, true, 10);
    RewardQueueManager::RequestSave();
    return grant;
}

MoneyPanel::GrantResult uiPass::PreGrantBeginnerItems(int no, const std::vector<nvItemPtr>& items) {
    MoneyPanel::GrantResult merged;
    MarkRewardGet(no, true);
    for (const nvItemPtr& item : items) merged.Merge(MoneyPanel::Grant(item, 1, true, 10));
    RewardQueueManager::RequestSave();
    return merged;
}

MoneyPanel* uiPass::Money() const {
    PassHost* host = HostOf(GetNode());
    return host ? host->PassMoney() : nullptr;
}

void uiPass::AddDiamond(int no, const CPassList& row, Vec2 from, bool free, const MoneyPanel::GrantResult* grant) {
    if (free) {
        Main::EventLog("LevelPass_Free");
        Main::StageLog("lb61");
        m_bGetFreeMoney = true;
    } else if (m_bBuyPass) {
        Main::EventLog("LevelPass_PassFree");
        Main::StageLog("lb63");
    }
    if (!grant) MarkRewardGet(no, free);
    MoneyPanel* panel = Money();
    const PassReward reward = RewardOf(row, free);
    if (panel && grant) {
        panel->AddPaid(*grant, from);
    } else if (panel) {
        panel->Add(reward.Item, reward.Count, from, 1, false);
    } else if (grant) {
        RewardHold::Release(grant->listHold);
    }
    afterClaim();
}

void uiPass::AddBeginnerItem(const nvItemPtr& item, Vec2 from) {
    if (MoneyPanel* panel = Money()) panel->Add(item, from, 1, true);
}

void uiPass::AddBeginnerItemComplete(int no) {
    m_bGetFreeMoney = true;
    MarkRewardGet(no, true);
    CheckNewPoint(0.75f);
    if (PassHost* host = HostOf(GetNode())) host->OnPassClaim(PassCode);
}

void uiPass::afterClaim() {
    if (PassHost* host = HostOf(GetNode())) host->OnPassClaim(PassCode);
    CheckNewPoint(0.75f);
    CheckIn_ResetIfAllClaimed();
}

void uiPass::StartAdPassItem(LevelPassItem& cell) {
    if (m_cPass && m_cPass->xIsPass.AsBool()) {
        syncBuyPass();
        if (m_bBuyPass) return cell.AdDiamondOk();
        return Main::Alert("#PASS_BUY_ALERT");
    }
    if (!m_cPass || !m_cPass->xIsAd.AsBool() || !ShopPurchases::AdvertReady()) return;
    Main::StartLoading(0.85f, 10);
    setRewardLoading(true);
    Ref<LevelPassItem> target(&cell);
    const bool shown = nvAdsMng::inst()->ShowRewardedAd(
        ShopPurchases::kAdPlacement, Owned(this, [this, target](bool rewarded) { onRewardResult(target, rewarded); }));
    if (!shown) onRewardResult(target, false);
}

void uiPass::onRewardResult(Ref<LevelPassItem> cell, bool rewarded) {
    Main::StopLoading();
    setRewardLoading(!ShopPurchases::AdvertReady());
    if (!rewarded || !cell) return;
    cell->AdDiamondOk();
    Main::EventLog("LevelPass_Ad");
    Main::StageLog("lb62");
}

void uiPass::OnRewardAd(nvAdAction action) {
    if (action == nvAdAction::Load) setRewardLoading(false);
}

void uiPass::OnClickBuyPass() {
    if (syncBuyPass()) return checkLevelPass();
    if (m_bBuyPass || m_bStartPurchase || xPassInApp.empty() || !Main::CheckIAP()) return;
    m_bStartPurchase = true;
    Main::StartLoading(0.85f, 10);
    nvIAPMng::inst()->Purchase(xPassInApp);
    if (Loading) Loading->SetActive(true);
}

void uiPass::OnIAPPurchase(const std::string& result, const std::string& productId) {
    // Only this pass's answer ends the wait: another product's result leaves it pending.
    if (!m_bStartPurchase || productId != xPassInApp) return;
    m_bStartPurchase = false;
    Main::StopLoading();
    if (Loading) Loading->SetActive(false);
    if (result != "OK") return;
    Player& player = *Player::inst();
    player.InApp_onceBuy(xPassInApp);
    if (player.InAppBuy_IsRepair(xPassInApp)) player.InAppBuy_Pop(xPassInApp, false);
    player.Save();
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    if (nvAdsMng::inst()) nvAdsMng::inst()->OnRewardAd.Unsubscribe(this);
    m_bSubscribed = false;
    Main::EventLog("Shop_LevelPass");
    Main::StageLog("lb60");
    applyBought();
    Main::Alert("#BUYOK_ALERT");
}

void uiPass::OnClose() {
    GameSnd::Play("click");
}
