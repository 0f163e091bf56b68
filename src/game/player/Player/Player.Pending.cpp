// clang-format off
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "game/player/Player/Player.h"
#include "game/player/ItemEnergy.h"
#include "game/player/RewardHold.h"
#include <stdexcept>
#include <type_traits>
#define WEAK __attribute__((weak))
template <class T> [[maybe_unused]] static T Nothing() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<T>) return;
    else if constexpr (!requires { sizeof(V); V(); }) throw std::logic_error(__PRETTY_FUNCTION__);
    else if constexpr (std::is_reference_v<T>) { static V* value = new V(); return *value; }
    else return V();
}
WEAK auto Player::Describe(Schema<Player> &) -> void { return Nothing<void>(); }
WEAK auto Player::Save(bool) -> bool { return Nothing<bool>(); }
WEAK auto Player::GetLevel() const -> int { return Nothing<int>(); }
WEAK auto Player::GetTotalExp() const -> int { return Nothing<int>(); }
WEAK auto Player::GetLevelToExp(int) const -> int { return Nothing<int>(); }
WEAK auto Player::isWorldDate() const -> bool { return Nothing<bool>(); }
WEAK auto Player::GetDefaultStage() const -> int { return Nothing<int>(); }
WEAK auto Player::Num1() -> int { return Nothing<int>(); }
WEAK auto Player::GetUniq() -> std::string { return Nothing<std::string>(); }
WEAK auto Player::getValue(std::string_view, std::string_view) -> std::string { return Nothing<std::string>(); }
WEAK auto Player::getValue(std::string_view, int) -> int { return Nothing<int>(); }
WEAK auto Player::GetGold(int) -> std::string { return Nothing<std::string>(); }
WEAK auto Player::AddGold(int, bool) -> void { return Nothing<void>(); }
WEAK auto Player::AddDiamond(int, bool) -> void { return Nothing<void>(); }
WEAK auto Player::AddStar(int, bool) -> void { return Nothing<void>(); }
WEAK auto Player::AddCookie(int, bool) -> void { return Nothing<void>(); }
WEAK auto Player::UseGold(int, bool) -> bool { return Nothing<bool>(); }
WEAK auto Player::UseStar(int, bool) -> bool { return Nothing<bool>(); }
WEAK auto Player::UseDiamond(int) -> bool { return Nothing<bool>(); }
WEAK auto Player::UseCookie(int) -> bool { return Nothing<bool>(); }
WEAK auto Player::BuyConfirmDiamondShop() -> void { return Nothing<void>(); }
WEAK auto Player::SetPendingDeduction(int) -> void { return Nothing<void>(); }
WEAK auto Player::ConfirmPendingDeduction() -> void { return Nothing<void>(); }
WEAK auto Player::ClearPendingDeduction() -> void { return Nothing<void>(); }
WEAK auto Player::GetItem(std::string_view) const -> int { return Nothing<int>(); }
WEAK auto Player::AddItem(std::string_view, int, bool) -> void { return Nothing<void>(); }
WEAK auto Player::AddItemList(std::string_view, bool) -> int { return Nothing<int>(); }
WEAK auto Player::SetLike(int, bool) -> void { return Nothing<void>(); }
WEAK auto Player::IsLike(int) const -> bool { return Nothing<bool>(); }
WEAK auto Player::AllClearLike() -> void { return Nothing<void>(); }
WEAK auto Player::GetMergeFlag(std::string_view, std::string_view) -> uint32_t { return Nothing<uint32_t>(); }
WEAK auto Player::IsMergeFlag(std::string_view, std::string_view, int) -> bool { return Nothing<bool>(); }
WEAK auto Player::CheckMergeFlag(std::string_view, std::string_view, int) -> bool { return Nothing<bool>(); }
WEAK auto Player::CheckMergeFlag(std::string_view, std::string_view) -> bool { return Nothing<bool>(); }
WEAK auto Player::Book_ClearFlag(std::string_view) -> void { return Nothing<void>(); }
WEAK auto Player::IsNewMergeItemRewarded(std::string_view) -> bool { return Nothing<bool>(); }
WEAK auto Player::GetBookFindItemNum(std::string_view) -> int { return Nothing<int>(); }
WEAK auto Player::IsFindRegularCustomer(int) -> bool { return Nothing<bool>(); }
WEAK auto Player::GetRCItems(int) -> nvEncryptItemListPtr { return Nothing<nvEncryptItemListPtr>(); }
WEAK auto Player::GetCheckInCnt() -> int { return Nothing<int>(); }
WEAK auto Player::GetCheckInSeasonPassCnt(Text, bool) -> int { return Nothing<int>(); }
WEAK auto Player::Manager_GetGoldEnergyFullRemainTime() const -> int { return Nothing<int>(); }
WEAK auto Player::HelpItem_isRead(Text) const -> bool { return Nothing<bool>(); }
WEAK auto Player::HelpItem_setRead(Text) -> void { return Nothing<void>(); }
WEAK auto Player::Inven_IsFindItem(std::string_view) -> bool { return Nothing<bool>(); }
WEAK auto Player::ChatAcitve() const -> bool { return Nothing<bool>(); }
WEAK auto Player::ChatChecking() const -> bool { return Nothing<bool>(); }
WEAK auto Player::CanChatLevel() const -> bool { return Nothing<bool>(); }
WEAK auto Player::IsUnlockAIChat(bool) const -> bool { return Nothing<bool>(); }
WEAK auto Player::InApp_onceBuy(Text) -> void { return Nothing<void>(); }
WEAK auto Player::InApp_isBuy(Text) const -> bool { return Nothing<bool>(); }
WEAK auto Player::InApp_reBuy(Text) -> void { return Nothing<void>(); }
WEAK auto Player::IsIAPUser() const -> bool { return Nothing<bool>(); }
WEAK auto Player::IsRewardedSpecialItem() const -> bool { return Nothing<bool>(); }
WEAK auto Player::IsRewardedZevevSpecialItem() const -> bool { return Nothing<bool>(); }
WEAK auto Player::InAppBuy_Push(Text) -> void { return Nothing<void>(); }
WEAK auto Player::InAppBuy_Pop(Text, bool) -> int { return Nothing<int>(); }
WEAK auto Player::CShop_checkNum(const CShopItem *) -> int { return Nothing<int>(); }
WEAK auto Player::CShop_checkNum(Text) -> int { return Nothing<int>(); }
WEAK auto Player::CShop_buy(const CShopItem *) -> int { return Nothing<int>(); }
WEAK auto Player::CShop_Reset(Text) -> void { return Nothing<void>(); }
WEAK auto Player::IsAdDiamond(const nvEncryptDictionaryPtr &, Text) -> bool { return Nothing<bool>(); }
WEAK auto Player::OnRefreshLimitedSaleTimer(bool) -> void { return Nothing<void>(); }
WEAK auto Player::Booster_IsEndTimer() const -> bool { return Nothing<bool>(); }
WEAK auto Player::Parade_NextStep(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::CardAlbumParade_NextStep(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::ShopParade_NextStep(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::SeasonParade_NextStep(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::PigBank_NextStep(Text, bool) -> void { return Nothing<void>(); }
WEAK auto Player::CopyBank_NextStep(Text, bool) -> void { return Nothing<void>(); }
WEAK auto Player::Shop_GetParade() const -> CParade * { return Nothing<CParade *>(); }
WEAK auto Player::CEvt_GetEvent(Text) const -> CCollectEvent * { return Nothing<CCollectEvent *>(); }
WEAK auto Player::CEvt_isBuyPass() const -> bool { return Nothing<bool>(); }
WEAK auto Player::CEvt_isBuyPass(const CCollectEvent *) const -> bool { return Nothing<bool>(); }
WEAK auto Player::CEvt2_isBuyPass() const -> bool { return Nothing<bool>(); }
WEAK auto Player::CEvtChangeRig(Rig *) const -> void { return Nothing<void>(); }
WEAK auto Player::CEvt2ChangeImage(Image *) const -> void { return Nothing<void>(); }
WEAK auto Player::WeekendPack_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::WeekendPack_SetState(int) -> void { return Nothing<void>(); }
WEAK auto Player::WeekendPack_IsPayRound() const -> bool { return Nothing<bool>(); }
WEAK auto Player::WeekendPack_AutoPopup2(bool) -> void { return Nothing<void>(); }
WEAK auto Player::OnePlusOne_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::OnePlusOne_SetState(int) -> void { return Nothing<void>(); }
WEAK auto Player::BlackFriday_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::BlackFriday_SetState(int) -> void { return Nothing<void>(); }
WEAK auto Player::MusthavePkg_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::MusthavePkg_SetState(int) -> void { return Nothing<void>(); }
WEAK auto Player::VipPkg_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::VipPkg_SetState(int) -> void { return Nothing<void>(); }
WEAK auto Player::OnePlusOnePkg_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::OnePlusOnePkg_SetState(int) -> void { return Nothing<void>(); }
WEAK auto Player::CauldronPkg_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::CauldronPkg_SetState(int) -> void { return Nothing<void>(); }
WEAK auto Player::EventMerge_CheckState(bool) -> int { return Nothing<int>(); }
WEAK auto Player::EventMerge_SetState(int) -> int { return Nothing<int>(); }
WEAK auto Player::EventMerge_OnCloseStart(Text) -> void { return Nothing<void>(); }
WEAK auto Player::EventMerge_GetEventID() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::EventMerge_GetEndTimer() const -> int64_t { return Nothing<int64_t>(); }
WEAK auto Player::EventMerge_IsExpiredTimer() const -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_IsAllClear() const -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_IsAlive() const -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_CheckIn() -> CCheckIn2 * { return Nothing<CCheckIn2 *>(); }
WEAK auto Player::EventMerge_GetParade() const -> CParade * { return Nothing<CParade *>(); }
WEAK auto Player::EventMerge_GetPeriod() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::EventMerge_IsPeriod() const -> bool { return Nothing<bool>(); }
WEAK auto Player::SupriseCapsule_CheckEvent() -> int { return Nothing<int>(); }
WEAK auto Player::SupriseCapsule_SetState(int) -> int { return Nothing<int>(); }
WEAK auto Player::SupriseCapsule_UseEnergy(int) -> void { return Nothing<void>(); }
WEAK auto Player::SupriseCapsule_CheckDate() -> void { return Nothing<void>(); }
WEAK auto Player::UIEventBonus_GetActive(Text) const -> CUIEventBonus * { return Nothing<CUIEventBonus *>(); }
WEAK auto Player::UIEventBonus_GetDaily(const CUIEventBonus *) const -> int { return Nothing<int>(); }
WEAK auto Player::UIEventBonus_CheckEvent(Text) -> int { return Nothing<int>(); }
WEAK auto Player::UIEventBonus_SetState(Text, int) -> int { return Nothing<int>(); }
WEAK auto Player::UIEventBonus_IsExpired(Text) const -> bool { return Nothing<bool>(); }
WEAK auto Player::UIEventBonus_UseEnergy(int) -> void { return Nothing<void>(); }
WEAK auto Player::UIEventBonus_CheckDate(Text) -> void { return Nothing<void>(); }
WEAK auto Player::CooltimeZero_IsAvailable() const -> bool { return Nothing<bool>(); }
WEAK auto Player::CooltimeZero_Init() -> void { return Nothing<void>(); }
WEAK auto Player::CooltimeZero_AddTime(int) -> void { return Nothing<void>(); }
WEAK auto Player::CooltimeZero_GetRemainSeconds() const -> int64_t { return Nothing<int64_t>(); }
WEAK auto Player::CheckWelcomeReward() -> bool { return Nothing<bool>(); }
WEAK auto Player::WelcomeReward_NewSession() -> void { return Nothing<void>(); }
WEAK auto Player::CloudAutoSave() -> bool { return Nothing<bool>(); }
WEAK auto Player::GetSaveData() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::SaveCloud(Text) const -> void { return Nothing<void>(); }
WEAK auto Player::CheckCloudRestorePublic() -> void { return Nothing<void>(); }
WEAK auto Player::IsCloudBusy() const -> bool { return Nothing<bool>(); }
WEAK auto Player::CloudManual_Begin() -> void { return Nothing<void>(); }
WEAK auto Player::CloudManual_Cancel() -> void { return Nothing<void>(); }
WEAK auto Player::CloudManual_End() -> void { return Nothing<void>(); }
WEAK auto Player::CloudRestore_MarkApplied() -> void { return Nothing<void>(); }
WEAK auto Player::DataMove_Lock(Text) -> void { return Nothing<void>(); }
WEAK auto Player::DataMove_BeginExport() -> int { return Nothing<int>(); }
WEAK auto Player::GetLoginID() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::IsLogin() const -> bool { return Nothing<bool>(); }
WEAK auto Player::GetLogInfo() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::SendData(Text, Text, Text, Text, Text, TextAction) const -> void { return Nothing<void>(); }
WEAK auto Player::SaveRivet() const -> void { return Nothing<void>(); }
WEAK auto Player::MemSvr_Update(Fields, TextAction) const -> void { return Nothing<void>(); }
WEAK auto Player::SetRanking() -> void { return Nothing<void>(); }
WEAK auto Player::IsActiveRank() const -> bool { return Nothing<bool>(); }
WEAK auto Player::WorldRank() const -> int { return Nothing<int>(); }
WEAK auto Player::GetWorldRank() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::GetLocalRank() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::GetAvata() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::GetNickName() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::IsNickname() const -> bool { return Nothing<bool>(); }
WEAK auto Player::UpdateAvata(Text, std::function<void (bool, Text)>) -> void { return Nothing<void>(); }
WEAK auto Player::UpdateNickName(Text, std::function<void (int, Text)>) -> void { return Nothing<void>(); }
WEAK auto Player::GetRankList(bool, std::function<void (nvRankClass &)>) -> void { return Nothing<void>(); }
WEAK auto Player::UpdateGoldRank() -> void { return Nothing<void>(); }
WEAK auto Player::GetFormatGoldRevenue(int64_t) -> std::string { return Nothing<std::string>(); }
WEAK auto Player::SetBuyRankItem(std::string_view) -> void { return Nothing<void>(); }
WEAK auto Player::GameLog(Text, Fields, const Fields &) const -> void { return Nothing<void>(); }
WEAK auto Player::UseStat_Mark() const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::UseStat_Log(std::string_view) const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::DailyLog_Check() -> void { return Nothing<void>(); }
WEAK auto Player::DailyLog_Get(bool) const -> std::string { return Nothing<std::string>(); }
WEAK auto Player::LevelUpLog() const -> void { return Nothing<void>(); }
WEAK auto Player::Cookie_log(Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::LimitedSale_log(Text, Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::LimitedSaleE_log(Text, Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::BubblePang_log(Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::ChestOpen_log(Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::BoostItem_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::CEvtLevelUp_log(Text, Text, Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::CEvt2LevelUp_log(Text, Text, Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::CEvtComplette_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::CEvt2Complette_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::InventorySlotAdd_log(Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::MakeHP_log(Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::Manager_log(Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::Energy_log(Text, int, int) -> void { return Nothing<void>(); }
WEAK auto Player::Roulette_log(Text, int, Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::Joker_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::GoldenKey_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::CheckIn2_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::Award_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::AwardRepair_log(Text, int) -> void { return Nothing<void>(); }
WEAK auto Player::QDaily_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::RepairItem_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::RepairIAP_log(Text, Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::PigBank_log(Text, int, int, Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::CopyBank_log(Text, int, int, Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::RepairCS_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::EventMerge_log(Text, Text) -> void { return Nothing<void>(); }
WEAK auto Player::ShareReward_log(Text, bool) -> void { return Nothing<void>(); }
WEAK auto Player::OfferWallReward_log(Text) -> void { return Nothing<void>(); }
WEAK auto Player::DT_OfferWallReward_log(Text) -> void { return Nothing<void>(); }
WEAK auto Player::Shopin_Reward_Log(Text, int, int, int) -> void { return Nothing<void>(); }
WEAK auto Player::AlmediaLink_Success_Log(const std::vector<nvItemPtr> &) -> void { return Nothing<void>(); }
WEAK auto Player::AlmediaLink_Click_Log(Text) -> void { return Nothing<void>(); }
WEAK auto Player::AlmediaLink_SetEntry(Text) -> void { return Nothing<void>(); }
WEAK auto Player::WelcomeReward_log() -> void { return Nothing<void>(); }
WEAK auto Player::Awake() -> void { return Nothing<void>(); }
WEAK auto Player::Start() -> void { return Nothing<void>(); }
WEAK auto Player::BindCells() -> void { return Nothing<void>(); }
WEAK auto Player::BindIdentity() -> void { return Nothing<void>(); }
WEAK auto Player::migrateSubQuest() -> void { return Nothing<void>(); }
WEAK auto Player::RepairDeco() -> void { return Nothing<void>(); }
WEAK auto Player::LoadGameLogSettings() -> void { return Nothing<void>(); }
WEAK auto Player::MergeFlags(std::string_view) -> nvEncryptBitCheckMng * { return Nothing<nvEncryptBitCheckMng *>(); }
WEAK auto Player::LimitedSaleTimerCoroutine(bool) -> Routine { return Nothing<Routine>(); }
WEAK auto Player::IsOfferOver(const nvEncryptDictionary &) -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_FindToday() -> CEventMerge * { return Nothing<CEventMerge *>(); }
WEAK auto Player::EventMerge_Begin() -> int { return Nothing<int>(); }
WEAK auto Player::EventMerge_BeginPlay(int) -> void { return Nothing<void>(); }
WEAK auto Player::EventMerge_IsOwnSchedule() const -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_IsOtherCycle() const -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_IsScheduleNotStarted() const -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_IsRunningSchedule(int64_t) const -> bool { return Nothing<bool>(); }
WEAK auto Player::EventMerge_GetStaleGrace(int64_t) const -> int64_t { return Nothing<int64_t>(); }
WEAK auto Player::EventMerge_ClampStaleTimer() -> void { return Nothing<void>(); }
WEAK auto Player::EventMerge_SyncEndTimer() -> void { return Nothing<void>(); }
WEAK auto Player::SupriseCapsule_Row() const -> CEnergyEvent * { return Nothing<CEnergyEvent *>(); }
WEAK auto ItemEnergy::Describe(Schema<ItemEnergy> &) -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::Set() -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::IsBooster() const -> bool { return Nothing<bool>(); }
WEAK auto ItemEnergy::UseEnergy(int) -> bool { return Nothing<bool>(); }
WEAK auto ItemEnergy::AddEnergy(int, bool) -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::GetEnergy(int) -> std::string { return Nothing<std::string>(); }
WEAK auto ItemEnergy::GetEnergyFillAmount() const -> float { return Nothing<float>(); }
WEAK auto ItemEnergy::GetRemainChargeTime() const -> int { return Nothing<int>(); }
WEAK auto ItemEnergy::GetEnergyChargeTime() const -> std::string { return Nothing<std::string>(); }
WEAK auto ItemEnergy::UpdateEnergy(bool) -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::StartChargeEnergy() -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::Start() -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::OnChangeTimer() -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::OnChargeEnergy(float) -> Routine { return Nothing<Routine>(); }
WEAK auto ItemEnergy::LoadSettings() -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::refreshBoosterSetting(bool) -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::settleUntil(DateTime) -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::PointsDue(double) const -> int { return Nothing<int>(); }
WEAK auto ItemEnergy::Regenerate(int) -> void { return Nothing<void>(); }
WEAK auto ItemEnergy::BeginPeriodAt(DateTime) -> void { return Nothing<void>(); }
WEAK auto RewardHold::Hold(std::string_view, int64_t, float) -> HandlePtr { return Nothing<HandlePtr>(); }
WEAK auto RewardHold::ReleasePart(HandlePtr, int64_t) -> void { return Nothing<void>(); }
WEAK auto RewardHold::Release(const HandlePtr &) -> void { return Nothing<void>(); }
WEAK auto RewardHold::Release(const std::vector<HandlePtr> &) -> void { return Nothing<void>(); }
WEAK auto RewardHold::Get(std::string_view) -> int64_t { return Nothing<int64_t>(); }
WEAK auto RewardHold::Display(std::string_view, int) -> int { return Nothing<int>(); }
WEAK auto RewardHold::KeyOf(const std::string &) -> std::string { return Nothing<std::string>(); }
WEAK auto RewardHold::AmountOf(std::string_view, int, int) -> int64_t { return Nothing<int64_t>(); }
WEAK auto RewardHold::BeginBatch() -> void { return Nothing<void>(); }
WEAK auto RewardHold::EndBatch() -> void { return Nothing<void>(); }
WEAK auto RewardHold::NotifyChanged() -> void { return Nothing<void>(); }
WEAK auto RewardHold::NotifyNextFrame() -> void { return Nothing<void>(); }
WEAK auto RewardHold::ResetStatics() -> void { return Nothing<void>(); }
