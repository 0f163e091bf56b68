#include "game/player/Player/Player.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/DailyLog.h"
#include "game/player/PlatformSetting.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/system/CEncryptDataManager.h"

namespace {

/// One game log, built a field at a time. Counting happens whether or not the log is then sent.
class Entry {
public:
    Entry(const Player& player, std::string category) : m_player(player), m_category(std::move(category)) {}

    Entry& With(std::string_view field, const FormatArg& value) {
        m_fields[field] = ToText(value);
        return *this;
    }
    /// Counts the deed under a key of the store, and reports the count.
    Entry& Count(std::string_view key, std::string_view field = "buyNum") { return Sum(key, Player::Num1(), field); }
    Entry& Sum(std::string_view key, int amount, std::string_view field = "buySum") {
        return With(field, Player::DB2->AddInt(key, amount));
    }
    /// Seconds since a collect event began.
    Entry& PlayTime(const nvEncrypt& since) { return With("ptime", nvDateTime::GetUnixTimeStamp() - since.AsLong()); }
    Entry& PlayTime() { return PlayTime(m_player.CEvt_sdate); }
    Entry& ShopVisits() { return With("shopVisit", Player::DB2->GetString("Shop_visit")); }
    Entry& ShopCounters() { return ShopVisits().With("shopRefresh", Player::DB2->GetString("Shop_refresh")); }

    void Send() { m_player.GameLog(m_category, std::move(m_fields)); }
    /// The ending that most logs share.
    void SendWithShopCounters() { ShopCounters().Send(); }

private:
    const Player& m_player;
    std::string m_category;
    Player::Fields m_fields;
};

using Text = Player::Text;

void LogSale(Entry entry, Text keyPrefix, Text location, Text item, int price) {
    entry.With("location", location).With("price", price).With("item", item);
    entry.Count(keyPrefix + "_buy").Sum(keyPrefix + "_sum", price).SendWithShopCounters();
}

void LogPricedItem(Entry entry, Text keyPrefix, Text item, int price) {
    entry.With("price", price).With("item", item);
    entry.Count(keyPrefix + "_buy").Sum(keyPrefix + "_sum", price).SendWithShopCounters();
}

/// Ends a log of diamonds spent.
void SendSpending(Entry& entry, Text keyPrefix, int diamonds) {
    entry.PlayTime().Count(keyPrefix + "_add").Sum(keyPrefix + "_sum", diamonds).SendWithShopCounters();
}

void LogPassLevel(const Player& player, Text category, const nvEncrypt& began, Text passId, Text pass, Text level,
                  Text diamonds) {
    Entry entry(player, category);
    entry.With("passid", passId).With("pass", pass).With("uplv", level).With("diamond", diamonds);
    entry.PlayTime(began).Count(category, "cevt_lvup").SendWithShopCounters();
}

void LogPassCompleted(const Player& player, Text category, const nvEncrypt& began, Text passId, Text pass) {
    Entry entry(player, category);
    entry.With("passid", passId).With("pass", pass).PlayTime(began).Count(category, "cevt_ok").SendWithShopCounters();
}

void LogBank(Entry entry, Text countKey, Text item, int diamonds, int notReceived, Text reward, Text location) {
    entry.With("item", item).With("diamond", diamonds).With("noget", notReceived);
    entry.With("reward", reward).With("location", location).Count(countKey).SendWithShopCounters();
}

void LogOfferWall(Entry entry, Text keyPrefix, Text items) {
    const std::vector<std::string> idAndCount = Strings::Split(items, ':');
    const int count = idAndCount.size() == 2 ? nvInteger::Parse(idAndCount[1]) : 0;
    entry.With("reward", items).Count(keyPrefix + "_add").Sum(keyPrefix + "_total", count).SendWithShopCounters();
}

DailyLog DailyLogOf(const Player& player) {
    return {*Player::DB2,
            {{player.xDiamond_get.AsInt()},
             {player.xDiamond_use.AsInt()},
             {player.xEnergy_get.AsInt()},
             {player.xEnergy_use.AsInt()},
             {player.xAdView.AsInt()},
             {player.xIAP_sum.AsInt()},
             {player.xEnergy_charge.AsInt()},
             {.value = player.GetLevel(), .delta = false}}};
}

}  // namespace

void Player::LoadGameLogSettings() {
    m_bGameLog = Main::RvBool(PlatformWord() + "GamelogUse");
    for (const std::string& line : Strings::Split(Main::RvString(PlatformWord() + "GamelogList"), '\n')) {
        if (Strings::Contains(line, '*')) m_sGameLogList += Strings::Trim(line) + ",";
    }
}

void Player::GameLog(Text sCategory, Fields dicMain, const Fields& dicEtc) const {
    if (!m_bGameLog || !Strings::Contains(m_sGameLogList, "*" + sCategory + ",")) return;

    dicMain["iapNum"] = xIAP_num.AsString();
    dicMain["iapSum"] = xIAP_sum.AsString();
    dicMain["playCnt"] = DB2->GetString("Play_cnt");
    dicMain["pdiamond"] = xDiamond.AsString();
    dicMain["cdate"] = xCDate.AsString();
    dicMain["energy"] = xEnergy.AsString();
    dicMain["quest"] = xQuest_id.AsString();
    if (IsRealRanking()) dicMain["rank"] = std::to_string(WorldRank());
    nvRivetMng::inst()->GameLog(sCategory, GetID(), GetLevel(), dicMain, dicEtc);
}

std::string Player::UseStat_Mark() const {
    return Format("{0},{1}", xDiamond_use, xEnergy_use);
}

std::string Player::UseStat_Log(std::string_view sMark) const {
    std::string sinceMark = ",";
    if (const std::vector<std::string> mark = Strings::Split(sMark, ','); mark.size() == 2) {
        const auto diamonds = Strings::ParseInt(mark[0]), energy = Strings::ParseInt(mark[1]);
        if (diamonds && energy)
            sinceMark = Format("{0},{1}", xDiamond_use.AsLong() - *diamonds, xEnergy_use.AsLong() - *energy);
    }
    return Format("{0},{1},{2}", sinceMark, xDiamond_use, xEnergy_use);
}

void Player::DailyLog_Check() {
    DailyLogOf(*this).Check(nvDateTime::Now());
}

std::string Player::DailyLog_Get(bool bToday) const {
    return DailyLogOf(*this).Get(bToday);
}

void Player::LevelUpLog() const {
    const OrderedMap<std::string, nvEncrypt> values{
        {"999", Format("{0:00}", GetLevel())}, {"991", xDiamond_use}, {"992", xGold_use}, {"993", xEnergy_use}};
    if (GameDataManager::inst()->EncryptDataManager->SendLog("lvup", values)) return;
    Main::SendLog("@레벨E/", Format("{0},{1},{2}", xGold_get, xGold_use, Gold()));
}

// ---- Spending

void Player::Cookie_log(Text sEvent, int useCookie) {
    DB2->AddInt("UseCookie_add", Num1());
    Entry entry(*this, "aichat");
    entry.With("useCookie", useCookie).With("useCookie_Sum", xCookie_use).With("useCookie_Get", xCookie_get);
    entry.With("service", sEvent).ShopVisits().Send();
    Log::Info("Cookie_log : event = {0} / useCookie = {1}", sEvent, useCookie);
}

void Player::LimitedSale_log(Text sLocation, Text sItem, int nPrice) {
    LogSale({*this, "limitedsale"}, "LSale", sLocation, sItem, nPrice);
}

void Player::LimitedSaleE_log(Text sLocation, Text sItem, int nPrice) {
    LogSale({*this, "limitedsaleE"}, "LSaleE", sLocation, sItem, nPrice);
}

void Player::BubblePang_log(Text sItem, int nPrice) {
    LogPricedItem({*this, "bubble"}, "Bubble", sItem, nPrice);
}

void Player::ChestOpen_log(Text sItem, int nPrice) {
    LogPricedItem({*this, "chestbox"}, "Chest", sItem, nPrice);
}

void Player::InventorySlotAdd_log(Text sSlotNo, int nDiamond) {
    SendSpending(Entry(*this, "inventory").With("slot", sSlotNo).With("diamond", nDiamond), "Inven", nDiamond);
}

void Player::MakeHP_log(Text sMakeItem, int nDiamond) {
    SendSpending(Entry(*this, "make_hp").With("item", sMakeItem).With("diamond", nDiamond), "MakeHP", nDiamond);
}

void Player::Manager_log(Text sManager, int nDiamond) {
    SendSpending(Entry(*this, "manager").With("manager", sManager).With("diamond", nDiamond), "Manager", nDiamond);
}

void Player::Energy_log(Text sNo, int nDiamond, int nEnergy) {
    Entry entry(*this, "energy");
    SendSpending(entry.With("sno", sNo).With("diamond", nDiamond).With("energy", nEnergy), "Energy", nDiamond);
}

void Player::Roulette_log(Text sNo, int nDiamond, Text sReward, int nNum) {
    Entry entry(*this, "roulette");
    entry.With("sno", sNo).With("diamond", nDiamond).With("reward", Format("{0}:{1}", sReward, nNum));
    SendSpending(entry, "Roul", nDiamond);
}

void Player::BoostItem_log(Text sBoost, Text sItem) {
    Entry(*this, "boostitem").With("boost", sBoost).With("item", sItem).Count("Boost_buy").SendWithShopCounters();
}

void Player::Joker_log(Text sBoost, Text sItem) {
    Entry(*this, "joker")
        .With("boost", sBoost)
        .With("item", sItem)
        .PlayTime()
        .Count("Joker_add")
        .SendWithShopCounters();
}

void Player::GoldenKey_log(Text sBoost, Text sItem) {
    Entry entry(*this, "goldenkey");
    entry.With("boost", sBoost).With("item", sItem).PlayTime().Count("GKey_add").SendWithShopCounters();
}

// ---- Passes and banks

void Player::CEvtLevelUp_log(Text sPassID, Text sPass, Text sUpLv, Text sDiamond) {
    LogPassLevel(*this, "cevt_lvup", CEvt_sdate, sPassID, sPass, sUpLv, sDiamond);
}

void Player::CEvt2LevelUp_log(Text sPassID, Text sPass, Text sUpLv, Text sDiamond) {
    LogPassLevel(*this, "cevt2_lvup", CEvt2_sdate, sPassID, sPass, sUpLv, sDiamond);
}

void Player::CEvtComplette_log(Text sPassID, Text sPass) {
    LogPassCompleted(*this, "cevt_ok", CEvt_sdate, sPassID, sPass);
}

void Player::CEvt2Complette_log(Text sPassID, Text sPass) {
    LogPassCompleted(*this, "cevt2_ok", CEvt2_sdate, sPassID, sPass);
}

void Player::PigBank_log(Text sItem, int nDiamond, int nNoGet, Text sRepair, Text sLocation) {
    LogBank({*this, "pigbank"}, "PigBank_add", sItem, nDiamond, nNoGet, sRepair, sLocation);
}

void Player::CopyBank_log(Text sItem, int nDiamond, int nNoGet, Text sRepair, Text sLocation) {
    LogBank({*this, "copybank"}, "CopyBank_add", sItem, nDiamond, nNoGet, sRepair, sLocation);
}

// ---- Rewards and repairs

void Player::CheckIn2_log(Text sDay, Text sItem) {
    Entry(*this, "checkin").With("day", sDay).With("item", sItem).PlayTime().Count("ChkIn2_add").SendWithShopCounters();
}

void Player::Award_log(Text sAward, Text sItem) {
    Entry(*this, "award").With("award", sAward).With("reward", sItem).Count("Award_add").SendWithShopCounters();
}

void Player::AwardRepair_log(Text sAward, int nRepairLevel) {
    Entry entry(*this, "award_repair");
    entry.With("award", sAward).With("rlv", nRepairLevel).Count("AwardRepair_add").SendWithShopCounters();
}

void Player::QDaily_log(Text sDaily, Text sItem) {
    Entry entry(*this, "dailychallenge");
    entry.With("daily", sDaily).With("reward", sItem).Count("QDaily_add").SendWithShopCounters();
}

void Player::RepairItem_log(Text sItem, Text sRepair) {
    Entry(*this, "repair").With("item", sItem).With("reward", sRepair).Count("Repair_add").SendWithShopCounters();
}

void Player::RepairIAP_log(Text sItem, Text sRepair, Text sLocation) {
    Entry entry(*this, "inapp_repair");
    entry.With("item", sItem).With("reward", sRepair).With("location", sLocation);
    entry.Count("RepairIAP_add").SendWithShopCounters();
}

void Player::RepairCS_log(Text sItems, Text sCSCode) {
    Entry entry(*this, "cs_items");
    entry.With("cscode", "C" + sCSCode).With("reward", sItems).Count("RepairCS_add").SendWithShopCounters();
}

void Player::EventMerge_log(Text sEvent, Text sReward) {
    Entry entry(*this, "eventmerge");
    entry.With("event", sEvent).With("reward", sReward).Count("EventMerge_add").ShopCounters();
    entry.With("useStat", UseStat_Log(xEventMerge->GetString("UseMark"))).Send();
}

void Player::ShareReward_log(Text sItems, bool isInviteRecv) {
    Entry entry(*this, "share_reward");
    entry.With("reward", sItems).Count("ShareReward_add").ShopCounters();
    entry.With("rewardType", isInviteRecv ? "Recv" : "Send").Send();
}

void Player::WelcomeReward_log() {
    const int count = DB2->GetNewDictionary("WelcomeReward_Log")->Add("Cnt", Num1());
    Entry entry(*this, "welcome_reward");
    entry.With("buyNum", count).With("day", DB2->GetInt("WelcomeRewardDay")).SendWithShopCounters();
}

// ---- Partners

void Player::OfferWallReward_log(Text sItems) {
    LogOfferWall({*this, "offerwall_reward"}, "OfferWallReward", sItems);
}

void Player::DT_OfferWallReward_log(Text sItems) {
    LogOfferWall({*this, "dtofferwall_reward"}, "DT_OfferWallReward", sItems);
}

void Player::Shopin_Reward_Log(Text orderID, int rewardAmount, int paymentAmount, int commissionAmount) {
    DB2->AddString("shopin_reward_orderid", orderID + ",");
    Entry(*this, "shopin")
        .With("orderID", orderID)
        .With("rewardAmount", rewardAmount)
        .With("paymentAmount", paymentAmount)
        .With("commissionAmount", commissionAmount)
        .Sum("shopin_reward_total", rewardAmount, "rewardTotal")
        .Sum("shopin_payment_total", paymentAmount, "paymentTotal")
        .Sum("shopin_commission_total", commissionAmount, "commissionTotal")
        .Send();
    Log::Info("Shopin_log : orderID = {0} / rewardAmount = {1} / rewardTotal = {2}", orderID, rewardAmount,
              DB2->GetInt("shopin_reward_total"));
}

void Player::AlmediaLink_Success_Log(const std::vector<nvItemPtr>& rewards) {
    std::string reward;
    for (const nvItemPtr& item : rewards) reward += Format("{0}:{1},", item->xID, item->xNum);
    Entry entry(*this, "almedialink_success");
    entry.With("reward", reward).Count("AlmediaLink_success", "linkNum");
    entry.With("location", DB2->GetString("AlmediaLink_location")).Send();
}

void Player::AlmediaLink_Click_Log(Text clickId) {
    Main::SendLog("@알미디어클릭", Format("{0}/{1}", DB2->AddInt("AlmediaLink_click", Num1()), clickId));
}

void Player::AlmediaLink_SetEntry(Text location) {
    DB2->AddInt("AlmediaLink_click", Num1());
    DB2->SetString("AlmediaLink_location", location);
}
