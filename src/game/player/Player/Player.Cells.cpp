// The keys, kinds and defaults of the player's saved values. The keys are part of the save format.

#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

nvEncrypt IntCell(std::string_view key, int fallback = 0) {
    return Player::DB2->GetNewEncrypt(key, fallback);
}

nvEncrypt LongCell(std::string_view key) {
    return Player::DB2->GetNewEncrypt(key, nvEncryptType::Long);
}

nvEncrypt TextCell(std::string_view key, std::string_view fallback = {}) {
    return Player::DB2->GetNewEncrypt(key, fallback);
}

nvEncryptDictionaryPtr Dictionary(std::string_view key) {
    return Player::DB2->GetNewDictionary(key);
}

void BindCurrencies(Player& player) {
    player.xDiamond = IntCell("M_Diamond", Main::RvIntCfg("StartDiamond"));
    player.xGold = IntCell("M_Gold", Main::RvIntCfg("StartGold"));
    player.xStar = IntCell("M_Star", Main::RvIntCfg("StartStar"));
    player.xCookie = IntCell("M_Cookie", Main::RvIntCfg("StartCookie"));
    player.xEnergy = IntCell("M_Energy", Main::RvIntCfg("StartEnergy"));
    player.xEnergyTimer = TextCell("M_EnergyTimer", "0");
    player.xEventEnergy = IntCell("M_EventEnergy", Main::RvIntCfg("StartEnergy"));
    player.xEventEnergyTimer = TextCell("M_EventEnergyTimer", "0");
    player.xBooster = LongCell("Booster");
    player.xGold_use = IntCell("Gold_use");
    player.xGold_get = IntCell("Gold_get");
    player.xDiamond_use = IntCell("Diamond_use");
    player.xDiamond_get = IntCell("Diamond_get");
    player.xEnergy_use = IntCell("Energy_use");
    player.xEnergy_get = IntCell("Energy_get");
    player.xEnergy_charge = IntCell("Energy_charge");
    player.xCookie_use = IntCell("Cookie_use");
    player.xCookie_get = IntCell("Cookie_get");
    player.xGoldRevenue = LongCell("GoldRevenue");
    player.xGoldRevenueOffline = LongCell("GoldRevenueOffline");
    player.xIAP_num = IntCell("InApp_buy");
    player.xIAP_sum = IntCell("InApp_sum");
    player.xAdView = IntCell("AdView");
    player.xAdReward = IntCell("AdReward");
}

void BindAccount(Player& player) {
    player.XID = TextCell("xid");
    player.xAppType = IntCell("AppType2");
    player.xDataMoveCode = TextCell("DataMoveCode");
    player.xDataMoveSeq = IntCell("DataMoveSeq");
    player.xRankNextTime = LongCell("RankNextTime");
    player.xWelcomeRewardTime = LongCell("WelcomeRewardTime");
    player.xOptVibration = IntCell("OptVibration", 1);
    player.xOptPush = IntCell("OptPush", 1);
    player.xInvite = Dictionary("Invite");
    player.xShareReward = IntCell("ShareReward");
}

void BindTown(Player& player) {
    player.xShopLv_floor = IntCell("ShopLv_floor", 1);
    player.xShopLv_step = IntCell("ShopLv_step", 5);
    player.xShopLv_exp = IntCell("ShopLv_exp", 12);
    player.xShopLv_reward = IntCell("ShopLv_reward");
    player.xShopLv_deco = TextCell("ShopLv_deco");
    player.xShopLv_error = IntCell("ShopLv_error");
    player.xTutStory = Dictionary("Tut_Story");
    player.xDance = Dictionary("Dance");
    player.xDanceTime = Dictionary("DanceTime");
    player.xDanceBonus = Player::DB2->GetNewJSONObject("Dance_Bonus");
}

void BindBoard(Player& player) {
    player.xQInven = Player::DB2->GetNewItemList("QInven");
    player.xInven = Player::DB2->GetNewItemList("Inven");
    player.xInven_num = IntCell("Inven_num");
    player.xInven_extend = IntCell("Inven_extend");
    player.xInven_max = IntCell("Inven_max", Main::RvIntCfg("InvenStartNum"));
    player.xInven_sort = TextCell("Inven_sort");
    player.xInven_size = IntCell("Inven_size", 4);
    player.xSubQuest = TextCell("mgSubQuest");
    player.xMaxLevelReward = Dictionary("MaxLvReward");
    player.xQDaily = Dictionary("QDaily");
    player.xQuest_id = TextCell("Quest_id");
    player.xQuest_cnt = IntCell("Quest_cnt");
    player.xCauldronPopUpTIme = LongCell("CauldronPopUpTIme");
    player.xPowerMode = IntCell("PowerMode");
    player.xSort_free = IntCell("Sort_free");
    player.xSort_dia = IntCell("Sort_dia");
    player.xSort_num = IntCell("Sort_num", Main::RvIntCfg("sortFree", 30));
    player.xHelpItem = TextCell("HItem", ",");
}

void BindShops(Player& player) {
    player.xPackShop_id = TextCell("PShop_id");
    player.xPackShop_state = IntCell("PShop_state");
    player.xPackShop_lv = IntCell("PShop_lv");
    player.xPackShop_buyNum = IntCell("PShop_buyNum");
    player.xPackShop_sdate = LongCell("PShop_sdate");
    player.xPackShop_edate = LongCell("PShop_edate");
    player.xDicCrate = Dictionary("Crate");
    player.xCShop = Dictionary("CShop");
    player.xShopAD = Dictionary("ShopAD");
    player.xInAppBuy = Dictionary("InAppBuy");
    player.xWeekendPack = Dictionary("WeekendPack");
    player.xOnePlusOne = Dictionary("OnePlusOne");
    player.xOnePlusOnePkg = Dictionary("OnePlusOnePkg");
    player.xBlackFriday = Dictionary("BlackFriday");
    player.xMusthavePkg = Dictionary("MusthavePkg");
    player.xVipPkg = Dictionary("VipPkg");
    player.xCauldronPkg = Dictionary("CauldronPkg");
    player.xAnniversary1Pkg = Dictionary("Anniversary1Pkg");
    player.xAnniversary2Pkg = Dictionary("Anniversary2Pkg");
    player.xPigBank = Dictionary("PigBank");
    player.xCopyBank = Dictionary("CopyBank");
    player.xParade = Dictionary("Parade");
    player.xShopParade = Dictionary("ShopParade");
    player.xCardAlbumParade = Dictionary("CardAlbumParade");
    player.xLimitedSale_edate = LongCell("LimitedSale_edate");
}

void BindPassEvents(Player& player) {
    player.CEvt_id = TextCell("CEvt_id");
    player.CEvt_state = IntCell("CEvt_state");
    player.CEvt_num = IntCell("CEvt_num");
    player.CEvt_prevNum = IntCell("CEvt_prevNum");
    player.CEvt_ntbl = IntCell("CEvt_ntbl");
    player.CEvt_sdate = LongCell("CEvt_sdate");
    player.CEvt_edate = LongCell("CEvt_edate");
    player.CEvt_getFree = {Player::DB2, "CEvt_free"};
    player.CEvt_getCash1 = {Player::DB2, "CEvt_cash1"};
    player.CEvt_getCash2 = {Player::DB2, "CEvt_cash2"};
    player.CEvt_getCash3 = {Player::DB2, "CEvt_cash3"};

    player.CEvt2_id = TextCell("CEvt2_id");
    player.CEvt2_state = IntCell("CEvt2_state");
    player.CEvt2_num = IntCell("CEvt2_num");
    player.CEvt2_prevNum = IntCell("CEvt2_prevNum");
    player.CEvt2_sdate = LongCell("CEvt2_sdate");
    player.CEvt2_edate = LongCell("CEvt2_edate");
    player.CEvt2_getFree = {Player::DB2, "CEvt2_free"};
    player.CEvt2_getCash1 = {Player::DB2, "CEvt2_cash1"};
    player.CEvt2_getCash2 = {Player::DB2, "CEvt2_cash2"};
    player.CEvt2_getCash3 = {Player::DB2, "CEvt2_cash3"};

    player.LvUpEvt_id = TextCell("LvUpEvt_id");
    player.LvUpEvt_state = IntCell("LvUpEvt_state");
    player.LvUpEvt_num = IntCell("LvUpEvt_num");
    player.LvUpEvt_prevNum = IntCell("LvUpEvt_prevNum");
    player.LvUpEvt_pass = Player::DB2->GetNewEncrypt("LvUpEvt_pass", nvEncryptType::Bool);
    player.LvUpEvt_sdate = LongCell("LvUpEvt_sdate");
    player.LvUpEvt_edate = LongCell("LvUpEvt_edate");
    player.LvUpEvt_getFree = {Player::DB2, "LvUpEvt_free"};
    player.LvUpEvt_getCash1 = {Player::DB2, "LvUpEvt_cash1"};
    player.LvUpEvt_getCash2 = {Player::DB2, "LvUpEvt_cash2"};
    player.LvUpEvt_getCash3 = {Player::DB2, "LvUpEvt_cash3"};
}

void BindTimedFeatures(Player& player) {
    player.xEventMerge = Dictionary("EMerge");
    player.xEventMergeBoard = TextCell("EMergeBoard");
    player.xEventMergeSID = TextCell("EMergeID");
    player.xEventMergeSDate = TextCell("EMergeSD");
    player.xSupriseCapsule = Dictionary("SupriseCapsule");
    player.xCooltimeZero = Dictionary("CooltimeZero");
    player.xCheckInCnt = IntCell("ChkIn_Cnt");
    player.xEvtDisable = IntCell("EvtDis_cnt");
}

}  // namespace

void Player::BindCells() {
    m_cPassReward.Init(DB2, "");
    m_cMergeFindCheck.Init(DB2, "mg");
    m_cMergeRewardCheck.Init(DB2, "mgR");
    m_cMergeMakeCheck.Init(DB2, "mgM");
    ++s_mergeFlagWrites;

    BindCurrencies(*this);
    BindAccount(*this);
    BindTown(*this);
    BindBoard(*this);
    BindShops(*this);
    BindPassEvents(*this);
    BindTimedFeatures(*this);
}
