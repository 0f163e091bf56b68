#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/stores/nvEncryptBitCheck.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "game/player/EventState.h"

class CEventMergeManager;
class CloudSync;
class Image;
class ItemEnergy;
class Rig;
class nvRankClass;
struct CCheckIn2;
struct CCollectEvent;
struct CEnergyEvent;
struct CEventMerge;
struct CParade;
struct CShopItem;
struct CUIEventBonus;

/// Everything that is saved about the player, and the rules that guard it. The values are cells of the store "Main";
/// features may also keep keys of their own in `DB2`. Nothing reaches the disk until `Save`.
///
/// Times are local seconds since 1970 unless they are said to be UTC.
class Player : public Component {
public:
    using Fields = OrderedMap<std::string, std::string>;
    using TextAction = std::function<void(const std::string&)>;
    using Text = const std::string&;

    static void Describe(Schema<Player>& schema);

    /// Null until the main scene has made it.
    static Ref<Player> inst() { return s_instance; }
    static inline Ref<nvEncryptDB> DB2;

    // ---- Creation, saving and level (Player.cpp)

    bool IsCreate() const { return m_bCreate; }
    /// Writes every changed store. `bCloud` marks a milestone; true when that started a cloud save.
    bool Save(bool bCloud = false);

    int GetLevel() const;
    int GetCacheLevel() const { return GetLevel(); }
    int GetTotalExp() const;
    /// The total experience at which a level begins.
    int GetLevelToExp(int nLevel) const;
    /// The experience that a level takes, from its start to the next.
    float GetExpToLevel(int nLevel) const {
        return static_cast<float>(GetLevelToExp(nLevel + 1) - GetLevelToExp(nLevel));
    }
    /// The level of a total experience: five decorations a level up to the top of the first ten floors, and the levels
    /// up to `kTopLevel` spread evenly over the floors above them, so that the last decoration of the tower reaches it.
    static int LevelOfExp(int totalExp);
    /// The least total experience of a level.
    static int ExpOfLevel(int level);
    static constexpr int kTopLevel = 60;
    int GetFloor() const { return xShopLv_floor.AsInt(); }
    int GetFloorStep() const { return xShopLv_step.AsInt(); }
    int GetExp() const { return xShopLv_exp.AsInt(); }
    int GetFloorLevelReward() const { return xShopLv_reward.AsInt(); }

    /// Whether the player began on or after that date.
    bool CheckDateOrMore(std::string_view sDate) const { return sDate <= xCDate.Text(); }
    bool isWorldDate() const;
    bool isWorldTime() const { return true; }
    bool IsBookMake() const { return m_bBookMake; }
    void SetLobbyVisit(bool visited) { m_bLobbyVisit = visited; }
    bool IsLobbyVisit() const { return m_bLobbyVisit; }
    int GetDefaultStage() const;
    static int Num1();
    static std::string GetUniq();
    /// By address, "store:key".
    static std::string getValue(std::string_view name, std::string_view dval);
    static int getValue(std::string_view name, int dval);

    OrderedMap<std::string, int>& GetDanceRewards() { return m_dicDanceRewards; }
    OrderedMap<int, bool>& GetDanceRCRewards() { return m_dicDanceRCRewards; }
    void SetDanceRCReward(int nRC) { m_dicDanceRCRewards[nRC] = true; }

    // ---- Currencies and items (Player.Currencies.cpp)

    int Gold() const { return xGold.AsInt(); }
    int Diamond() const { return xDiamond.AsInt(); }
    int Star() const { return xStar.AsInt(); }
    int Cookie() const { return xCookie.AsInt(); }
    int DisplayCookie() const { return Cookie() - m_nPendingCookieDeduction; }

    // With thousands separators.
    static std::string GetGold(int n);
    static std::string GetDiamond(int n) { return GetGold(n); }
    static std::string GetStar(int n) { return GetGold(n); }
    static std::string GetCookie(int n) { return GetGold(n); }
    std::string GetGold() const { return GetGold(Gold()); }
    std::string GetDiamond() const { return GetDiamond(Diamond()); }
    std::string GetStar() const { return GetStar(Star()); }
    std::string GetCookie() const { return GetCookie(Cookie()); }
    std::string GetDisplayCookie() const { return GetCookie(DisplayCookie()); }

    // A negative amount spends, even past 0. `bNoti` raises the change event.
    void AddGold(int nGold, bool bNoti = true);
    void AddDiamond(int nDiamond, bool bNoti = true);
    void AddStar(int nStar, bool bNoti = true);
    void AddCookie(int nCookie, bool bNoti = true);

    // The guarded way to spend: false when short, and then the player may be shown where to get more.
    bool UseGold(int nGold, bool bPopUp = true);
    bool UseStar(int nStar, bool bPopup = true);
    bool UseDiamond(int nDiamond);
    bool UseDiamond(const nvEncrypt& xAmount) { return UseDiamond(xAmount.AsInt()); }
    bool UseCookie(int nCookie);
    void BuyConfirmDiamondShop();

    void ChangeGold() const { OnChangeGold.Raise(); }
    void ChangeDiamond() const { OnChangeDiamond.Raise(); }
    void ChangeStar() const { OnChangeStar.Raise(); }
    void ChangeCookie() const { OnChangeCookie.Raise(); }
    void ChangeItem() const { OnChangeItem.Raise(); }
    void DailyQuest(Text sQuest, const nvEncrypt& xNum) const { OnDailyQuest.Raise(sQuest, xNum); }

    /// Shows cookies as spent before the charge is final. A second call replaces the first.
    void SetPendingDeduction(int amount);
    void ConfirmPendingDeduction();
    void ClearPendingDeduction();
    bool HasPendingDeduction() const { return m_nPendingCookieDeduction > 0; }
    int GetPendingDeduction() const { return m_nPendingCookieDeduction; }

    int GetItem(std::string_view sName) const;
    void AddItem(std::string_view sName, int nNum, bool bNoti = true);
    /// Lines of "name=count". Gives the gold among them.
    int AddItemList(std::string_view sItemList, bool bNoti = true);

    void SetLike(int nStageIdx, bool bLike);
    bool IsLike(int nStage) const;
    void AllClearLike();

    // ---- Progress flags (Player.Progress.cpp). A flag's type is "find", "make" or "reward".

    /// Bit n is level n of the chain.
    uint32_t GetMergeFlag(std::string_view sType, std::string_view sName);
    bool IsMergeFlag(std::string_view sType, std::string_view sName, int nLv);
    /// Sets the flag, and says whether that is news. Level 0 never is.
    bool CheckMergeFlag(std::string_view sType, std::string_view sName, int nLv);
    bool CheckMergeFlag(std::string_view sType, std::string_view sID);
    bool CheckMergeFindFlag(std::string_view sName, int nLv) { return CheckMergeFlag("find", sName, nLv); }
    bool CheckMergeFindFlag(std::string_view sID) { return CheckMergeFlag("find", sID); }
    bool CheckMergeRewardFlag(std::string_view sName, int nLv) { return CheckMergeFlag("reward", sName, nLv); }
    bool CheckMergeRewardFlag(std::string_view sID) { return CheckMergeFlag("reward", sID); }
    /// Forgets the piece's whole chain.
    void Book_ClearFlag(std::string_view sID);
    /// False only while a piece that was made has its discovery reward waiting.
    bool IsNewMergeItemRewarded(std::string_view sID);
    /// Of one tab, or of all.
    int GetBookFindItemNum(std::string_view tab = {});
    /// The same of every tab at once, by its name: a tab that has none found may be missing. Counted again only once a
    /// flag has been written since.
    std::map<std::string, int, std::less<>> GetBookFindItemNumsByTab();
    /// Grows with every write of a progress flag, so that what is shown of them can tell whether it is out of date. It
    /// is shared by every player made in the process, so that a count read of one is never mistaken for another's.
    static int MergeFlagWrites() { return s_mergeFlagWrites; }

    bool IsFindRegularCustomer(int nGuest);
    bool IsActiveRC(int nGuest) { return IsMergeFlag("make", "guest", nGuest); }
    bool IsRewardRC(int nGuest) { return IsActiveRC(nGuest) && !IsMergeFlag("reward", "guest", nGuest); }
    nvEncryptItemListPtr GetRCItems(int n);
    void AddRCItem(int n, nvEncryptItemPtr item) { GetRCItems(n)->Push(std::move(item)); }

    /// These two count today, if it has not been counted.
    int GetCheckInCnt();
    int GetCheckInSeasonPassCnt(Text sSeason, bool bForceUp = false);
    void ReSetCheckIn() { xCheckInCnt.SetInt(0); }

    bool PassReward_IsSet(std::string_view sName, int nNo) const { return m_cPassReward.IsSet(sName, nNo); }
    void PassReward_Set(std::string_view sName, int nNo) { m_cPassReward.Set(sName, nNo); }
    void PassReward_Clear(std::string_view sName, int nMaxNo) { m_cPassReward.Clear(sName, nMaxNo); }

    void Manager_SetLevel(Text sFloor, int nLv) { DB2->SetInt("ShopMng_" + sFloor, nLv); }
    int Manager_GetLevel(Text sFloor) const { return DB2->GetInt("ShopMng_" + sFloor); }
    /// Seconds until the gold and energy of every floor with a manager are full.
    int Manager_GetGoldEnergyFullRemainTime() const;
    int Quest_GetClearCnt() const { return DB2->GetInt("Quest_ClearCnt"); }

    bool HelpItem_isRead(Text sName) const;
    void HelpItem_setRead(Text sName);

    void Inven_SetChanged() { m_bInvenChanged = true; }
    bool Inven_IsFindItem(std::string_view id);

    bool IsDanceTimeEvent() const { return xDanceTime->GetInt("State") == EventState::Play; }

    bool GetVisitAIChat() const { return DB2->GetInt("AICHAT_ENTER") == Num1(); }
    void SetVisitAIChat() { DB2->SetInt("AICHAT_ENTER", Num1()); }
    int GetNewAIMessageCount() const { return DB2->GetInt("AICHAT_NEW_CNT"); }
    void SetNewAIMessageCount(int count) { DB2->SetInt("AICHAT_NEW_CNT", count); }
    void AddNewAIMessageCount() { SetNewAIMessageCount(GetNewAIMessageCount() + Num1()); }
    bool ChatAcitve() const;
    bool ChatChecking() const;
    bool CanChatLevel() const;
    bool IsUnlockAIChat(bool skipChecking = false) const;

    // ---- Purchases (Player.Purchases.cpp)

    void InApp_onceBuy(Text sProductID);
    bool InApp_isBuy(Text sProductID) const;
    void InApp_reBuy(Text sProductID);
    bool IsIAPUser() const;
    int GetIAPAmount() const { return xIAP_sum.AsInt(); }
    bool IsRewardedSpecialItem() const;
    bool IsRewardedZevevSpecialItem() const;

    // Purchases that are paid but not yet delivered. A push saves at once.
    void InAppBuy_Push(Text sProductID);
    int InAppBuy_Pop(Text sProductID, bool bSave = true);
    int InAppBuy_Cnt(Text sProductID) const { return xInAppBuy->GetInt(sProductID); }
    bool InAppBuy_IsRepair(Text sProductID) const { return InAppBuy_Cnt(sProductID) > 0; }

    /// Buys left in the item's current period; 0 for no item.
    int CShop_checkNum(const CShopItem* cShop);
    int CShop_checkNum(Text sShopID);
    bool CShop_isBuyItem(Text sShopID) { return CShop_checkNum(sShopID) > 0; }
    /// Gives the buys left.
    int CShop_buy(const CShopItem* cShop);
    void CShop_Reset(Text sShopID);

    /// Whether one more advert may pay diamonds today. `sType` is "ShopAd" or "FlyBox".
    bool IsAdDiamond(const nvEncryptDictionaryPtr& xAD, Text sType);
    void OnRefreshLimitedSaleTimer(bool bRefresh);
    bool Booster_IsEndTimer() const;

    // After a purchase; a product that is not the next step changes nothing.
    void Parade_NextStep(Text sParade, Text sProductID);
    void CardAlbumParade_NextStep(Text sParade, Text sProductID);
    void ShopParade_NextStep(Text sParade, Text sProductID);
    void SeasonParade_NextStep(Text sParade, Text sProductID);
    void PigBank_NextStep(Text sProductID, bool bInvoke = true);
    void CopyBank_NextStep(Text sProductID, bool bInvoke = true);
    CParade* Shop_GetParade() const;

    CCollectEvent* CEvt_GetEvent(Text sID) const;
    bool CEvt_isNewTable() const { return CEvt_ntbl.AsInt() == 3; }
    bool CEvt_isBuyPass() const;
    bool CEvt_isBuyPass(const CCollectEvent* event) const;
    bool CEvt2_isBuyPass() const;
    void CEvtChangeRig(Rig* figure) const;
    void CEvt2ChangeImage(Image* image) const;

    // ---- Timed offers (Player.Offers.cpp). States are `OfferState`s; storing `Running` starts the timers.

    int WeekendPack_CheckState(bool bLobby = false);
    void WeekendPack_SetState(int nState);
    bool WeekendPack_IsEndTimer() const { return IsOfferOver(*xWeekendPack); }
    int64_t WeekendPack_GetTimer() const { return xWeekendPack->GetLong("Timer"); }
    /// Ties a purchase that starts now to the current weekend.
    void WeekendPack_SetPayRound() { xWeekendPack->Update("PayTimer", WeekendPack_GetTimer()); }
    bool WeekendPack_IsPayRound() const;
    /// Where the second offer opens by itself: 2 in the town, 1 elsewhere, 0 nowhere.
    void WeekendPack_SetPopup2(int where) { xWeekendPack->Update("Popup2", where); }
    int WeekendPack_GetPopup2() const { return xWeekendPack->GetInt("Popup2"); }
    void WeekendPack_AutoPopup2(bool bLobby);

    int OnePlusOne_CheckState(bool bLobby = false);
    void OnePlusOne_SetState(int nState);
    bool OnePlusOne_IsEndTimer() const { return IsOfferOver(*xOnePlusOne); }
    int64_t OnePlusOne_GetTimer() const { return xOnePlusOne->GetLong("Timer"); }
    bool OnePlusOne_IsEvent() { return IsOfferRunning(OnePlusOne_CheckState()); }

    int BlackFriday_CheckState(bool bLobby = false);
    void BlackFriday_SetState(int nState);
    bool BlackFriday_IsEndTimer() const { return IsOfferOver(*xBlackFriday); }
    int64_t BlackFriday_GetEndTimer() const { return xBlackFriday->GetLong("Timer"); }
    bool BlackFriday_IsEvent() { return IsOfferRunning(BlackFriday_CheckState()); }

    int MusthavePkg_CheckState(bool bLobby = false);
    void MusthavePkg_SetState(int nState);
    bool MusthavePkg_IsEndTimer() const { return IsOfferOver(*xMusthavePkg); }
    int64_t MusthavePkg_GetEndTimer() const { return xMusthavePkg->GetLong("Timer"); }
    bool MusthavePkg_IsEvent() { return IsOfferRunning(MusthavePkg_CheckState()); }

    int VipPkg_CheckState(bool bLobby = false);
    void VipPkg_SetState(int nState);
    bool VipPkg_IsEndTimer() const { return IsOfferOver(*xVipPkg); }
    int64_t VipPkg_GetEndTimer() const { return xVipPkg->GetLong("Timer"); }
    bool VipPkg_IsEvent() { return IsOfferRunning(VipPkg_CheckState()); }

    int OnePlusOnePkg_CheckState(bool bLobby = false);
    void OnePlusOnePkg_SetState(int nState);
    bool OnePlusOnePkg_IsEndTimer() const { return IsOfferOver(*xOnePlusOnePkg); }
    int64_t OnePlusOnePkg_GetTimer() const { return xOnePlusOnePkg->GetLong("Timer"); }
    bool OnePlusOnePkg_IsEvent() { return IsOfferRunning(OnePlusOnePkg_CheckState()); }

    int CauldronPkg_CheckState(bool bLobby = false);
    void CauldronPkg_SetState(int nState);
    bool CauldronPkg_IsEndTimer() const { return IsOfferOver(*xCauldronPkg); }
    int64_t CauldronPkg_GetTimer() const { return xCauldronPkg->GetLong("Timer"); }
    bool CauldronPkg_IsEvent() { return IsOfferRunning(CauldronPkg_CheckState()); }

    // ---- The merge event (Player.EventMerge.cpp). States are `EventMergeState`s.

    /// Starts, advances and ends the event by the schedule.
    int EventMerge_CheckState(bool bLobby = false);
    int EventMerge_SetState(int nState);
    void EventMerge_OnCloseStart(Text sCode = {});
    CEventMerge* EventMerge_GetEvent() const { return m_cEventMerge; }
    void EventMerge_Reset() { m_cEventMerge = nullptr; }
    std::string EventMerge_GetEventID() const;
    int64_t EventMerge_GetTimer() const { return xEventMerge->GetLong("Timer"); }
    /// The end of play for a start now.
    int64_t EventMerge_GetEndTimer() const;
    bool EventMerge_IsExpiredTimer() const;
    bool EventMerge_IsAllClear() const;
    bool EventMerge_IsAlive() const;
    CCheckIn2* EventMerge_CheckIn();
    CParade* EventMerge_GetParade() const;
    bool EventMerge_IsParade() const { return EventMerge_GetParade() != nullptr; }
    /// "3/5~3/19".
    std::string EventMerge_GetPeriod() const;
    /// Whether it runs by the calendar, not for a number of days from the player's start.
    bool EventMerge_IsPeriod() const;

    // ---- Rewards for spending energy, and small boosts (Player.Bonuses.cpp). States are `EventState`s.

    int SupriseCapsule_CheckEvent();
    int SupriseCapsule_SetState(int nState);
    /// UTC.
    int64_t SupriseCapsule_EndTimer() const { return xSupriseCapsule->GetLong("Timer"); }
    void SupriseCapsule_UseEnergy(int nEnergy);
    void SupriseCapsule_CheckDate();

    nvEncryptDictionaryPtr UIEventBonus_Data(Text id) const { return DB2->GetNewDictionary("UIEBonus_" + id); }
    /// Null unless the bonus can run now.
    CUIEventBonus* UIEventBonus_GetActive(Text id) const;
    int UIEventBonus_GetDaily(const CUIEventBonus* row) const;
    int UIEventBonus_CheckEvent(Text id);
    int UIEventBonus_SetState(Text id, int nState);
    /// UTC.
    int64_t UIEventBonus_EndTimer(Text id) const { return UIEventBonus_Data(id)->GetLong("Timer"); }
    bool UIEventBonus_IsExpired(Text id) const;
    bool UIEventBonus_IsPrepare(Text id) const { return UIEventBonus_Data(id)->GetInt("State") == EventState::Prepare; }
    void UIEventBonus_UseEnergy(int nEnergy);
    void UIEventBonus_CheckDate(Text id);

    bool CooltimeZero_IsAvailable() const;
    bool CooltimeZero_IsActive() const { return CooltimeZero_GetRemainSeconds() > 0; }
    /// Grants today's time, once.
    void CooltimeZero_Init();
    void CooltimeZero_AddTime(int seconds);
    int64_t CooltimeZero_GetRemainSeconds() const;

    /// Whether the welcome-back package is due. True at most once between two absences.
    bool CheckWelcomeReward();
    void WelcomeReward_MarkChecked() { m_bCheckWelcomeReward = true; }
    void WelcomeReward_NewSession();

    // ---- The cloud and device transfer (Player.Cloud.cpp; the work is `CloudSync`'s)

    bool CloudAutoSave();
    /// The cloud's form of the present state.
    std::string GetSaveData() const;
    void SaveCloud(Text sFileName) const;
    void CheckCloudRestorePublic();
    bool IsCloudBusy() const;
    // Bracket a save or load that the player asked for. `End` also runs a scan that was put off meanwhile.
    void CloudManual_Begin();
    void CloudManual_Cancel();
    void CloudManual_End();
    /// A restored save waits for the restart: nothing is saved from now on.
    void CloudRestore_MarkApplied();

    void DataMove_Lock(Text sCode);
    void DataMove_Unlock() { DataMove_Lock({}); }
    int DataMove_BeginExport();
    std::string DataMove_GetCode() const { return xDataMoveCode.AsString(); }
    /// This save has been handed to another device.
    bool DataMove_IsLocked() const { return !DataMove_GetCode().empty(); }

    // ---- Identity, the member server and the ranking (Player.Account.cpp)

    std::string GetID() const { return xUID.AsString(); }
    std::string GetLoginID() const;
    std::string GetLoginName() const { return {}; }
    bool IsLogin() const;
    /// What every server log begins with.
    std::string GetLogInfo() const;
    void SendData(Text code, Text id, Text name, Text title, Text log, TextAction onRecv = {}) const;
    void SaveRivet() const;
    /// Sends these fields with the player's vital numbers.
    void MemSvr_Update(Fields dicParam, TextAction onRecv = {}) const;
    void MemSvr_UpdateState(Text sState) const { MemSvr_Update({{"state", sState}}); }

    void SetRanking();
    nvRankClass* GetRankClass() const { return m_cRankClass.get(); }
    bool IsActiveRank() const;
    bool IsRealRanking() const { return IsActiveRank() && WorldRank() > 0; }
    /// 0 for none.
    int WorldRank() const;
    std::string GetWorldRank() const;
    std::string GetLocalRank() const;
    std::string GetAvata() const;
    std::string GetNickName() const;
    bool IsNickname() const;
    void UpdateAvata(Text sAvata, std::function<void(bool, Text)> callback = {});
    void UpdateNickName(Text sNickName, std::function<void(int, Text)> callback);
    void GetRankList(bool bWorld, std::function<void(nvRankClass&)> callback = {});
    void UpdateGoldRank();
    static std::string GetFormatGoldRevenue(int64_t gold);
    bool IsBuyRankItem(std::string_view id) const { return xRank && xRank->GetInt(id) == Num1(); }
    void SetBuyRankItem(std::string_view id);

    // ---- Game logs (Player.Logs.cpp). Each counts in the store, and is sent if the server has enabled its category.

    void GameLog(Text sCategory, Fields dicMain, const Fields& dicEtc = {}) const;
    std::string UseStat_Mark() const;
    /// Diamonds and energy spent since the mark, and in all.
    std::string UseStat_Log(std::string_view sMark) const;
    /// Closes yesterday's record of the `DailyLog`, on the first call of a day.
    void DailyLog_Check();
    std::string DailyLog_Get(bool bToday) const;
    void LevelUpLog() const;

    void Cookie_log(Text sEvent, int useCookie);
    void LimitedSale_log(Text sLocation, Text sItem, int nPrice);
    void LimitedSaleE_log(Text sLocation, Text sItem, int nPrice);
    void BubblePang_log(Text sItem, int nPrice);
    void ChestOpen_log(Text sItem, int nPrice);
    void BoostItem_log(Text sBoost, Text sItem);
    void CEvtLevelUp_log(Text sPassID, Text sPass, Text sUpLv, Text sDiamond);
    void CEvt2LevelUp_log(Text sPassID, Text sPass, Text sUpLv, Text sDiamond);
    void CEvtComplette_log(Text sPassID, Text sPass);
    void CEvt2Complette_log(Text sPassID, Text sPass);
    void InventorySlotAdd_log(Text sSlotNo, int nDiamond);
    void MakeHP_log(Text sMakeItem, int nDiamond);
    void Manager_log(Text sManager, int nDiamond);
    void Energy_log(Text sNo, int nDiamond, int nEnergy);
    void Roulette_log(Text sNo, int nDiamond, Text sReward, int nNum);
    void Joker_log(Text sBoost, Text sItem);
    void GoldenKey_log(Text sBoost, Text sItem);
    void CheckIn2_log(Text sDay, Text sItem);
    void Award_log(Text sAward, Text sItem);
    void AwardRepair_log(Text sAward, int nRepairLevel);
    void QDaily_log(Text sDaily, Text sItem);
    void RepairItem_log(Text sItem, Text sRepair);
    void RepairIAP_log(Text sItem, Text sRepair, Text sLocation);
    void PigBank_log(Text sItem, int nDiamond, int nNoGet, Text sRepair, Text sLocation);
    void CopyBank_log(Text sItem, int nDiamond, int nNoGet, Text sRepair, Text sLocation);
    void RepairCS_log(Text sItems, Text sCSCode);
    void EventMerge_log(Text sEvent, Text sReward);
    void ShareReward_log(Text sItems, bool isInviteRecv);
    void OfferWallReward_log(Text sItems);
    void DT_OfferWallReward_log(Text sItems);
    void Shopin_Reward_Log(Text orderID, int rewardAmount, int paymentAmount, int commissionAmount);
    void AlmediaLink_Success_Log(const std::vector<nvItemPtr>& rewards);
    void AlmediaLink_Click_Log(Text clickId);
    void AlmediaLink_SetEntry(Text location);
    void WelcomeReward_log();

    // ---- Change events

    Event<> OnChangeGold, OnChangeDiamond, OnChangeStar, OnChangeCookie, OnChangeItem, OnCheckItem;
    Event<> OnExpUpdate, OnLevelReward;
    Event<int> OnLevelUp;
    /// The kind of deed, and how many.
    Event<Text, const nvEncrypt&> OnDailyQuest;
    Event<> OnDailyQuestReward, OnChangeLimitedSale, OnChangeRewardItem;
    Event<> OnChangeCEvtNum, OnChangeCEvt2Num, OnChangePigBank, OnChangeCopyBank;
    /// True as an automatic cloud save starts, false when it has been answered.
    Event<bool> OnCloudAutoSave;
    /// Whether the server has accepted it, and the avatar.
    Event<bool, Text> OnChangeAvata;
    Event<int, Text> OnChangeNickName;
    Event<> OnChangeRanking;

    // ---- Saved values. Their keys and defaults are in Player.Cells.cpp.

    Ref<ItemEnergy> Energy, EventEnergy;

    nvEncrypt xDiamond, xGold, xStar, xCookie;
    nvEncrypt xEnergy, xEnergyTimer, xEventEnergy, xEventEnergyTimer;
    /// The end of the energy booster.
    nvEncrypt xBooster;
    nvEncrypt xGold_use, xGold_get, xDiamond_use, xDiamond_get, xCookie_use, xCookie_get;
    nvEncrypt xEnergy_use, xEnergy_get, xEnergy_charge;
    nvEncrypt xGoldRevenue, xGoldRevenueOffline, xIAP_num, xIAP_sum, xAdView, xAdReward;

    nvEncrypt xUID, xCDate, XID, xAppType, xDataMoveCode, xDataMoveSeq, xRankNextTime, xWelcomeRewardTime;
    /// The server's keys of the player's id, which go wherever the save goes.
    nvEncrypt xServerKeys;
    nvEncrypt xOptVibration, xOptPush;
    /// Null until `SetRanking`.
    nvEncryptDictionaryPtr xRank;

    nvEncrypt xShopLv_floor, xShopLv_step, xShopLv_exp, xShopLv_reward, xShopLv_deco, xShopLv_error;
    nvEncrypt xPackShop_id, xPackShop_state, xPackShop_lv, xPackShop_buyNum, xPackShop_sdate, xPackShop_edate;
    nvEncryptDictionaryPtr xTutStory;

    nvEncrypt CEvt_id, CEvt_state, CEvt_num, CEvt_prevNum, CEvt_ntbl, CEvt_sdate, CEvt_edate;
    nvEncryptBitCheck CEvt_getFree, CEvt_getCash1, CEvt_getCash2, CEvt_getCash3;
    nvEncrypt CEvt2_id, CEvt2_state, CEvt2_num, CEvt2_prevNum, CEvt2_sdate, CEvt2_edate;
    nvEncryptBitCheck CEvt2_getFree, CEvt2_getCash1, CEvt2_getCash2, CEvt2_getCash3;
    nvEncrypt LvUpEvt_id, LvUpEvt_state, LvUpEvt_num, LvUpEvt_prevNum, LvUpEvt_sdate, LvUpEvt_edate, LvUpEvt_pass;
    nvEncryptBitCheck LvUpEvt_getFree, LvUpEvt_getCash1, LvUpEvt_getCash2, LvUpEvt_getCash3;

    /// The reward inventory beside the board, and the player's storage.
    nvEncryptItemListPtr xQInven, xInven;
    nvEncrypt xInven_num, xInven_extend, xInven_max, xInven_sort, xInven_size;
    nvEncrypt xSubQuest, xQuest_id, xQuest_cnt, xCauldronPopUpTIme, xHelpItem;
    /// 0 never chosen, 1 off, 2 on.
    nvEncrypt xPowerMode;
    nvEncrypt xSort_free, xSort_dia, xSort_num;
    nvEncryptDictionaryPtr xMaxLevelReward, xQDaily;

    nvEncryptDictionaryPtr xCShop, xDicCrate, xShopAD, xInAppBuy;
    nvEncryptDictionaryPtr xWeekendPack, xOnePlusOne, xOnePlusOnePkg, xBlackFriday, xMusthavePkg, xVipPkg, xCauldronPkg;
    nvEncryptDictionaryPtr xAnniversary1Pkg, xAnniversary2Pkg, xPigBank, xCopyBank;
    nvEncryptDictionaryPtr xParade, xShopParade, xCardAlbumParade;
    nvEncrypt xLimitedSale_edate;

    nvEncryptDictionaryPtr xEventMerge, xInvite, xSupriseCapsule, xCooltimeZero, xDance, xDanceTime;
    nvEncrypt xEventMergeBoard, xEventMergeSID, xEventMergeSDate;
    std::shared_ptr<nvEncryptJSONObject> xDanceBonus;
    nvEncrypt xCheckInCnt, xShareReward, xEvtDisable;

    // ---- In memory only

    /// The loaded merge event, or null.
    CEventMerge* m_cEventMerge = nullptr;
    /// What the current dance party has earned, and the regular customers whom it has rewarded.
    OrderedMap<std::string, int> m_dicDanceRewards;
    OrderedMap<int, bool> m_dicDanceRCRewards;

private:
    void Awake() override;
    void Start() override;
    void BindCells();
    void BindIdentity();
    void migrateSubQuest();
    void RepairDeco();
    void LoadGameLogSettings();

    nvEncryptBitCheckMng* MergeFlags(std::string_view sType);
    const std::map<std::string, int, std::less<>>& FoundByTab();
    Routine LimitedSaleTimerCoroutine(bool bRefresh);

    static bool IsOfferOver(const nvEncryptDictionary& offer);
    static bool IsOfferRunning(int state) { return state == OfferState::Running || state == OfferState::SecondStage; }

    CEventMerge* EventMerge_FindToday();
    int EventMerge_Begin();
    void EventMerge_BeginPlay(int nState);
    bool EventMerge_IsOwnSchedule() const;
    bool EventMerge_IsOtherCycle() const;
    bool EventMerge_IsScheduleNotStarted() const;
    bool EventMerge_IsRunningSchedule(int64_t remain) const;
    int64_t EventMerge_GetStaleGrace(int64_t timer) const;
    void EventMerge_ClampStaleTimer();
    void EventMerge_SyncEndTimer();

    CEnergyEvent* SupriseCapsule_Row() const;

    static inline Ref<Player> s_instance;

    std::shared_ptr<CloudSync> m_cloud;
    Ref<nvEncryptDB> m_dbItem;
    nvEncryptBitCheckMng m_cPassReward, m_cMergeFindCheck, m_cMergeRewardCheck, m_cMergeMakeCheck;
    static inline int s_mergeFlagWrites = 0;
    /// The finds of each tab, as counted at `m_foundCountedAt` writes of the flags.
    std::map<std::string, int, std::less<>> m_foundByTab;
    int m_foundCountedAt = -1;
    bool m_bCreate = false, m_bBookMake = false, m_bLobbyVisit = false;

    int m_nPendingCookieDeduction = 0;
    int m_nLogNegGold = 0, m_nLogNegDia = 0;
    std::string m_sNormalLike;

    bool m_bGameLog = false;
    std::string m_sGameLogList;

    RoutineHandle m_corLimitedSaleTimerCoroutine;
    OrderedMap<std::string, bool> m_dicInvenItem;
    bool m_bInvenChanged = true;

    const CEventMergeManager* m_cEventMergeManager = nullptr;
    CEventMerge* m_cEventMergeToday = nullptr;
    int64_t m_lEventMergeDayStart = 0, m_lEventMergeDayEnd = 0;

    int64_t m_lWelcomeLastAccess = 0;
    bool m_bCheckWelcomeReward = false;

    std::shared_ptr<nvRankClass> m_cRankClass;
    int m_nLocalRankMax = 0, m_nWorldRankMax = 0;
};
