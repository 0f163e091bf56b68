#include "game/player/Player/Player.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Image.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/CParadeManager.h"
#include "game/tables/shops/BankTables.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"
#include "game/tables/shops/ProductTables.h"

namespace {

/// What "sgift_" and a gift's code holds once that gift is bought.
constexpr int kGiftBought = 202;
/// For a configuration that gives the limited sale no period.
constexpr int kFallbackSaleMinutes = 360;

GameDataManager& Tables() {
    return *GameDataManager::inst();
}

/// Names the present period of a purchase limit. Empty for a limit that never resets; nothing for no limit.
std::optional<std::string> PeriodOf(std::string_view buyType) {
    if (buyType == "daily") return nvDateTime::Today();
    if (buyType == "weekly" || buyType.starts_with("rweekly_")) return nvDateTime::WeekOfYear();
    if (buyType == "monthly") return nvDateTime::Month();
    if (buyType == "yearly") return nvDateTime::Year();
    if (buyType == "limited" || buyType == "season") return "";
    return std::nullopt;
}

void AdvanceParade(nvEncryptDictionary& progress, const std::string& parade, const std::string& product) {
    const CParadeItem* step = Tables().ParadeManager->GetParadeItemFromIAP(parade, product);
    if (step && step->xNo.AsInt() == progress.GetInt("Step") + 1) progress.Add("Step", Player::Num1());
}

int64_t HoursFromNow(const nvEncrypt& hours) {
    return nvDateTime::GetUnixTimeStamp(Numbers::ToLong(hours.AsDouble() * 3600));
}

/// Empties a bank that was bought and moves it to its next step. False when the row was not the one on offer.
bool AdvanceBank(nvEncryptDictionary& bank, std::string_view savingsKey, const BankRow* row) {
    if (!row || bank.GetInt("Step") + 1 != nvInteger::Parse(row->ID)) return false;
    if (bank.GetInt(savingsKey) < row->xStep1.AsInt()) return false;

    bank.Update(savingsKey, 0);
    bank.Update("PopUp", 0);
    bank.Update("Timer", HoursFromNow(row->xBuyTime));
    bank.Update("NTimer", HoursFromNow(row->xIAPNextTime));
    bank.Add("Step", 1);
    return true;
}

}  // namespace

void Player::InApp_onceBuy(Text sProductID) {
    if (!InApp_isBuy(sProductID)) DB2->SetInt("InApp_" + sProductID, Num1());
}

bool Player::InApp_isBuy(Text sProductID) const {
    return DB2->GetInt("InApp_" + sProductID) >= Num1();
}

void Player::InApp_reBuy(Text sProductID) {
    DB2->SetInt("InApp_" + sProductID, 0);
}

bool Player::IsIAPUser() const {
    return !Main::IsTestMode() && xIAP_num.AsInt() > 0;
}

bool Player::IsRewardedSpecialItem() const {
    return DB2->GetInt("sgift_" + Main::RvString("sgiftCode")) == kGiftBought;
}

bool Player::IsRewardedZevevSpecialItem() const {
    return DB2->GetInt("sgift_" + Main::RvStringCfg("jgiftCode")) == kGiftBought;
}

void Player::InAppBuy_Push(Text sProductID) {
    xInAppBuy->Add(sProductID, Num1());
    Save();
}

int Player::InAppBuy_Pop(Text sProductID, bool bSave) {
    const int left = xInAppBuy->Add(sProductID, -Num1());
    if (left < 1) xInAppBuy->RemoveItem(sProductID);
    if (bSave) Save();
    return left;
}

int Player::CShop_checkNum(const CShopItem* cShop) {
    if (!cShop) return 0;
    if (cShop->BuyType == "d7" || cShop->BuyType == "d30") return Booster_IsEndTimer() ? 1 : 0;
    const std::optional<std::string> period = PeriodOf(cShop->BuyType);
    if (!period) return 1;

    const std::string id = cShop->xShopID.AsString();
    if (*period != xCShop->GetString(id + "_date")) {
        xCShop->Update(id + "_date", *period);
        xCShop->Update(id, 0);
    }
    return cShop->xBuyNum.AsInt() - xCShop->GetInt(id);
}

int Player::CShop_checkNum(Text sShopID) {
    return CShop_checkNum(Tables().ShopItemManager->GetShop(sShopID));
}

int Player::CShop_buy(const CShopItem* cShop) {
    if (!cShop) return 0;
    CShop_checkNum(cShop);  // A new period begins its count first.

    const std::string id = cShop->xShopID.AsString();
    const int bought = xCShop->Add(id, Num1());
    xCShop->Add(id + "_t", Num1());
    return cShop->BuyType.empty() ? 1 : cShop->xBuyNum.AsInt() - bought;
}

void Player::CShop_Reset(Text sShopID) {
    xCShop->RemoveItem(sShopID + "_date");
    xCShop->RemoveItem(sShopID);
}

bool Player::IsAdDiamond(const nvEncryptDictionaryPtr& xAD, Text sType) {
    enum { Undecided, NonPayer, Payer };
    if (!Main::RvBool(sType + "_IAPUser")) {
        if (xAD->GetInt("Class") == Undecided) xAD->Update("Class", int{IsIAPUser() ? Payer : NonPayer});
        if (xAD->GetInt("Class") == Payer) return false;
    }
    if (!nvDateTime::IsToday(xAD->GetString("Date"))) {
        xAD->Update("Date", nvDateTime::Today());
        xAD->Update("Cnt", 0);
    }
    return xAD->GetInt("Cnt") < Main::RvInt(sType + "_MaxNum", 5);
}

void Player::OnRefreshLimitedSaleTimer(bool bRefresh) {
    m_corLimitedSaleTimerCoroutine.Stop();
    m_corLimitedSaleTimerCoroutine = StartRoutine(LimitedSaleTimerCoroutine(bRefresh));
}

Routine Player::LimitedSaleTimerCoroutine(bool bRefresh) {
    co_await Until([] { return GameDataManager::inst() && Tables().ShopLimitedSaleManager; });
    const auto present = [](void (CShopLimitedSaleManager::*fill)()) {
        std::invoke(fill, Tables().ShopLimitedSaleManager);
        std::invoke(fill, Tables().EnergyLimitedSaleManager);
    };
    const int minutes = Main::RvIntCfg("limitedsale_time");
    const int64_t period = int64_t{60} * (minutes > 0 ? minutes : kFallbackSaleMinutes);

    if (const int64_t remaining = nvDateTime::GetRemainTime(xLimitedSale_edate.AsLong()); remaining > 0) {
        present(bRefresh ? &CShopLimitedSaleManager::Refresh : &CShopLimitedSaleManager::Load);
        OnChangeLimitedSale.Raise();
        co_await RealSeconds(static_cast<float>(remaining));
    }
    while (true) {
        present(&CShopLimitedSaleManager::Refresh);
        xLimitedSale_edate.SetLong(nvDateTime::GetUnixTimeStamp(period));
        OnChangeLimitedSale.Raise();
        co_await RealSeconds(static_cast<float>(period));
    }
}

bool Player::Booster_IsEndTimer() const {
    return nvDateTime::IsEndTime(xBooster.AsLong());
}

void Player::Parade_NextStep(Text sParade, Text sProductID) {
    AdvanceParade(*xParade, sParade, sProductID);
}

void Player::CardAlbumParade_NextStep(Text sParade, Text sProductID) {
    AdvanceParade(*xCardAlbumParade, sParade, sProductID);
}

void Player::ShopParade_NextStep(Text sParade, Text sProductID) {
    AdvanceParade(*xShopParade, sParade, sProductID);
}

void Player::SeasonParade_NextStep(Text sParade, Text sProductID) {
    AdvanceParade(*xEventMerge, sParade, sProductID);
}

CParade* Player::Shop_GetParade() const {
    return m_cEventMerge ? Tables().ParadeManager->GetParade(xShopParade->GetString("Parade")) : nullptr;
}

void Player::PigBank_NextStep(Text sProductID, bool bInvoke) {
    const BankRow* row = Tables().PigBankManager->GetPigBankFromIAP(sProductID);
    if (AdvanceBank(*xPigBank, "Diamond", row) && bInvoke) OnChangePigBank.Raise();
}

void Player::CopyBank_NextStep(Text sProductID, bool bInvoke) {
    const BankRow* row = Tables().CopyBankManager->GetCopyBankFromIAP(sProductID);
    if (AdvanceBank(*xCopyBank, "Copy", row) && bInvoke) OnChangeCopyBank.Raise();
}

CCollectEvent* Player::CEvt_GetEvent(Text sID) const {
    return Tables().CollectEventList->GetEvent(sID, CEvt_isNewTable());
}

bool Player::CEvt_isBuyPass() const {
    return CEvt_isBuyPass(CEvt_GetEvent(CEvt_id.AsString()));
}

bool Player::CEvt_isBuyPass(const CCollectEvent* event) const {
    if (!event) return false;
    if (InApp_isBuy(event->xInApp.AsString())) return true;

    // The product under which the older table sold the same pass counts too.
    const Json olderTable = nvRivetMng::inst()->GetObjectArray("collect_event9");
    const std::string olderProduct = olderTable[event->xEventID.AsString()]["inapp"].AsString();
    return !olderProduct.empty() && InApp_isBuy(olderProduct);
}

bool Player::CEvt2_isBuyPass() const {
    const CCollectEvent2* event = Tables().CollectEvent2List->GetEvent(CEvt2_id.AsString());
    return event && InApp_isBuy(event->xInApp.AsString());
}

void Player::CEvtChangeRig(Rig* figure) const {
    Main::CEvtChangeRig(figure, CEvt_id.AsString());
}

void Player::CEvt2ChangeImage(Image* image) const {
    image->SetSprite(Main::GetSprite(CEvt2_id.AsString()));
}
