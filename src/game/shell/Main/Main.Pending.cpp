// clang-format off
#include "game/shell/Main/Main.h"
#include "framework/foundation/cells/nvEncrypt.h"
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
WEAK auto Main::Describe(Schema<Main> &) -> void { return Nothing<void>(); }
WEAK auto Main::inst() -> Ref<Main> { return Nothing<Ref<Main>>(); }
WEAK auto Main::IsQuayside() -> bool { return Nothing<bool>(); }
WEAK auto Main::IsTartlane() -> bool { return Nothing<bool>(); }
WEAK auto Main::IsFerndrop() -> bool { return Nothing<bool>(); }
WEAK auto Main::IsTestMode() -> bool { return Nothing<bool>(); }
WEAK auto Main::ShowTestMode(bool) -> void { return Nothing<void>(); }
WEAK auto Main::StartGame() -> void { return Nothing<void>(); }
WEAK auto Main::OnChangeLanguage(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::onAction(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::GetUI(std::string_view) -> Ref<zViewBehaviour> { return Nothing<Ref<zViewBehaviour>>(); }
WEAK auto Main::IsUIVisible(std::string_view) -> bool { return Nothing<bool>(); }
WEAK auto Main::OpenUI(std::string_view, bool) -> void { return Nothing<void>(); }
WEAK auto Main::ScreenParent() -> Node * { return Nothing<Node *>(); }
WEAK auto Main::LobbyUI() -> Ref<uiLobby> { return Nothing<Ref<uiLobby>>(); }
WEAK auto Main::MergeUI() -> Ref<uiMerge> { return Nothing<Ref<uiMerge>>(); }
WEAK auto Main::CollectionUI() -> Ref<uiCollection> { return Nothing<Ref<uiCollection>>(); }
WEAK auto Main::AllCollectionUI() -> Ref<uiAllCollection> { return Nothing<Ref<uiAllCollection>>(); }
WEAK auto Main::AllCollection2UI() -> Ref<uiAllCollection2> { return Nothing<Ref<uiAllCollection2>>(); }
WEAK auto Main::PackageEtcUI() -> Ref<uiPackageEtc> { return Nothing<Ref<uiPackageEtc>>(); }
WEAK auto Main::mCloudSelectUI() -> Ref<uiCloudSelect> { return Nothing<Ref<uiCloudSelect>>(); }
WEAK auto Main::ToastInterAd() -> Ref<ui_InterAdToast> { return Nothing<Ref<ui_InterAdToast>>(); }
WEAK auto Main::IsLobby() -> bool { return Nothing<bool>(); }
WEAK auto Main::OpenGoldShop() -> void { return Nothing<void>(); }
WEAK auto Main::OpenDiamondShop(bool) -> void { return Nothing<void>(); }
WEAK auto Main::OpenLimitedSaleShop() -> void { return Nothing<void>(); }
WEAK auto Main::OpenShareUI(bool) -> void { return Nothing<void>(); }
WEAK auto Main::OpenEventNotice(const std::string &, int64_t) -> void { return Nothing<void>(); }
WEAK auto Main::OpenRegularCustomerDetail(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::OpenCollection(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto Main::OpenCheckCollection(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto Main::OpenPackageEtc(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::OpenPackageMusthave(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::OpenPackageVip(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::OpenPackageOnePlusOne(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::OpenPackageCauldron(bool) -> bool { return Nothing<bool>(); }
WEAK auto Main::GetCauldronBuyType(bool) -> int { return Nothing<int>(); }
WEAK auto Main::Review() -> void { return Nothing<void>(); }
WEAK auto Main::AppUpdate() -> void { return Nothing<void>(); }
WEAK auto Main::MoreGame() -> void { return Nothing<void>(); }
WEAK auto Main::Alert(const std::string &, TextAction, const std::string &, float, int) -> void { return Nothing<void>(); }
WEAK auto Main::AlertConfirm(const std::string &, TextAction, bool) -> void { return Nothing<void>(); }
WEAK auto Main::AlertRestart(const std::string &, TextAction) -> void { return Nothing<void>(); }
WEAK auto Main::Confirm(const std::string &, TextAction) -> void { return Nothing<void>(); }
WEAK auto Main::BuyConfirm(const std::string &, int, Action, BuyPay) -> void { return Nothing<void>(); }
WEAK auto Main::CloudSelect(const std::string &, int, const std::string &, int, const std::string &, TextAction) -> void { return Nothing<void>(); }
WEAK auto Main::OnSaveResult(const std::string &, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::StartLoading(float, float) -> void { return Nothing<void>(); }
WEAK auto Main::StartLoadingText(const std::string &, float) -> void { return Nothing<void>(); }
WEAK auto Main::StopLoading() -> void { return Nothing<void>(); }
WEAK auto Main::StartLoading2(float, Action) -> void { return Nothing<void>(); }
WEAK auto Main::StopLoading2() -> void { return Nothing<void>(); }
WEAK auto Main::StartLoading3(float, Action) -> void { return Nothing<void>(); }
WEAK auto Main::StopLoading3() -> void { return Nothing<void>(); }
WEAK auto Main::LockScreen() -> void { return Nothing<void>(); }
WEAK auto Main::UnLockScreen(float) -> void { return Nothing<void>(); }
WEAK auto Main::ScreenTransitionIn(Action) -> void { return Nothing<void>(); }
WEAK auto Main::ScreenTransitionOut(Action) -> void { return Nothing<void>(); }
WEAK auto Main::RvBool(std::string_view, bool) -> bool { return Nothing<bool>(); }
WEAK auto Main::RvInt(std::string_view, int) -> int { return Nothing<int>(); }
WEAK auto Main::RvFloat(std::string_view, float) -> float { return Nothing<float>(); }
WEAK auto Main::RvString(std::string_view, std::string_view) -> std::string { return Nothing<std::string>(); }
WEAK auto Main::RvBoolCfg(std::string_view, bool) -> bool { return Nothing<bool>(); }
WEAK auto Main::RvIntCfg(std::string_view, int) -> int { return Nothing<int>(); }
WEAK auto Main::RvFloatCfg(std::string_view, float) -> float { return Nothing<float>(); }
WEAK auto Main::RvStringCfg(std::string_view, std::string_view) -> std::string { return Nothing<std::string>(); }
WEAK auto Main::Num1() -> int { return Nothing<int>(); }
WEAK auto Main::xNum1() -> nvEncrypt { return Nothing<nvEncrypt>(); }
WEAK auto Main::getOS() -> std::string { return Nothing<std::string>(); }
WEAK auto Main::GetLobbyTheme() -> std::string { return Nothing<std::string>(); }
WEAK auto Main::GetRankClass() -> std::string { return Nothing<std::string>(); }
WEAK auto Main::SendLog(const std::string &, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::ExceptionLog(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::EventLog(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::EventLog(const std::string &, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::EventLog(const std::string &, const LogFields &) -> void { return Nothing<void>(); }
WEAK auto Main::EventLogOnce(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::StageLog(const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto Main::StageLog(int, const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto Main::BuyItemLog(std::string_view, int) -> void { return Nothing<void>(); }
WEAK auto Main::BubbleLog(int, int) -> void { return Nothing<void>(); }
WEAK auto Main::SendCardAlbumLog(LogFields) -> void { return Nothing<void>(); }
WEAK auto Main::CardAlbumLog_PopInt(LogFields &, std::string_view) -> int { return Nothing<int>(); }
WEAK auto Main::TestLog(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::GetSprite(std::string_view, bool) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto Main::GetFlagSprite(std::string_view, bool) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto Main::MaterialAddtive() -> std::shared_ptr<Material> { return Nothing<std::shared_ptr<Material>>(); }
WEAK auto Main::Vibrate(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::GetRandItem(const std::string &, int) -> std::string { return Nothing<std::string>(); }
WEAK auto Main::GetRandItem(const std::string &) -> std::string { return Nothing<std::string>(); }
WEAK auto Main::GetRand(const std::string &, int) -> std::shared_ptr<nvProbabilityItem> { return Nothing<std::shared_ptr<nvProbabilityItem>>(); }
WEAK auto Main::GetRand(const std::string &, int, int) -> std::shared_ptr<nvProbabilityItem> { return Nothing<std::shared_ptr<nvProbabilityItem>>(); }
WEAK auto Main::GetRandPlayable(const std::string &, int) -> std::shared_ptr<nvProbabilityItem> { return Nothing<std::shared_ptr<nvProbabilityItem>>(); }
WEAK auto Main::GetItemName(const std::string &) -> std::string { return Nothing<std::string>(); }
WEAK auto Main::GetItemInfo(const std::string &) -> ItemInfo { return Nothing<ItemInfo>(); }
WEAK auto Main::IsItemInfo(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsBookItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsSpecialItemHelp(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::GetItemPrice(const std::string &) -> int { return Nothing<int>(); }
WEAK auto Main::GetItemBubblePrice(const std::string &, int) -> int { return Nothing<int>(); }
WEAK auto Main::IsBubbleErase(int) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsNormalUser() -> bool { return Nothing<bool>(); }
WEAK auto Main::ShareReward(Vec2) -> void { return Nothing<void>(); }
WEAK auto Main::RewardCollectionDiamond(Vec2, int) -> void { return Nothing<void>(); }
WEAK auto Main::RewardCollection2Diamond(Vec2, int) -> void { return Nothing<void>(); }
WEAK auto Main::CollectionBuyitem(Vec2, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::Collection2Buyitem(Vec2, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::SetLike(int, bool) -> void { return Nothing<void>(); }
WEAK auto Main::StartStory(const std::string &, TextAction) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsPlayableStory(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsCloseStory(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto Main::SetCloseStory(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::ShowTutorial(const CStory &) -> void { return Nothing<void>(); }
WEAK auto Main::SetTutorialPosition(Vec2) -> void { return Nothing<void>(); }
WEAK auto Main::HideTutorial() -> void { return Nothing<void>(); }
WEAK auto Main::HideTutorial2() -> void { return Nothing<void>(); }
WEAK auto Main::CheckTutorial() -> void { return Nothing<void>(); }
WEAK auto Main::CurrentTutorial() -> std::string { return Nothing<std::string>(); }
WEAK auto Main::IsOpenActiveUI() -> bool { return Nothing<bool>(); }
WEAK auto Main::IsTutorialingOrOpenActiveUI() -> bool { return Nothing<bool>(); }
WEAK auto Main::IsClearTutorialMask(int) -> bool { return Nothing<bool>(); }
WEAK auto Main::SetClearTutorialMask(int) -> void { return Nothing<void>(); }
WEAK auto Main::UnSetClearTutorialMask(int) -> void { return Nothing<void>(); }
WEAK auto Main::CheckTutorialMask(int, const std::string &, TextAction) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsPopUpMask(int) -> bool { return Nothing<bool>(); }
WEAK auto Main::SetPopUpMask(int) -> void { return Nothing<void>(); }
WEAK auto Main::SetSkin(Rig *, std::string_view, std::string_view, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::SetGuestSkin(Rig *, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::SetManagerSkin(Rig *, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::ChangeCharacterSkin(Rig *, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::IsGuestMan(const Rig *) -> bool { return Nothing<bool>(); }
WEAK auto Main::IsCharacterMan(const Rig *) -> bool { return Nothing<bool>(); }
WEAK auto Main::SetAnimation(Rig *, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::SetIdle(Node *) -> void { return Nothing<void>(); }
WEAK auto Main::CEvtChangeRig(Rig *, const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::SetEventAtlas(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::CheckNetwork(const Action &) -> bool { return Nothing<bool>(); }
WEAK auto Main::CheckIAP() -> bool { return Nothing<bool>(); }
WEAK auto Main::IsServiceIAP() -> bool { return Nothing<bool>(); }
WEAK auto Main::IsServiceCloud() -> bool { return Nothing<bool>(); }
WEAK auto Main::OnIAPMainPurchase(const std::string &, const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto Main::OnIAPCheckConsume(const std::string &, bool) -> bool { return Nothing<bool>(); }
WEAK auto Main::OpenRepairInApp(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::SetRepairInApp(bool) -> void { return Nothing<void>(); }
WEAK auto Main::IsRepairInApp() -> bool { return Nothing<bool>(); }
WEAK auto Main::IAP_TraceDeferred(const std::string &) -> void { return Nothing<void>(); }
WEAK auto Main::IAPGetPrice(const std::string &) -> std::string { return Nothing<std::string>(); }
WEAK auto Main::CheckCratelinkPurchasedList(bool) -> void { return Nothing<void>(); }
WEAK auto Main::ShowInterstitial(bool, bool) -> bool { return Nothing<bool>(); }
WEAK auto Main::AdInter_ExtendMinutes(int) -> void { return Nothing<void>(); }
WEAK auto Main::AdInter_ExtendDays(int) -> void { return Nothing<void>(); }
WEAK auto Main::AdInter_CanShow() -> bool { return Nothing<bool>(); }
WEAK auto Main::AdInter_GetExpire() -> int64_t { return Nothing<int64_t>(); }
WEAK auto Main::AdInter_CloseToast() -> void { return Nothing<void>(); }
WEAK auto Main::ShowBanner() -> void { return Nothing<void>(); }
WEAK auto Main::HideBanner(bool) -> void { return Nothing<void>(); }
WEAK auto Main::GetTotalClearMission() -> int { return Nothing<int>(); }
WEAK auto Main::GetMaxClearMission() -> int { return Nothing<int>(); }
WEAK auto Main::IsFreeNoAds() -> bool { return Nothing<bool>(); }
WEAK auto Main::CheckUpdateMemberInfo() -> void { return Nothing<void>(); }
WEAK auto Main::CheckInstallInvite() -> void { return Nothing<void>(); }
WEAK auto Main::SetLocalPush() -> void { return Nothing<void>(); }
WEAK auto Main::onApplicationBackgroundMode(bool) -> void { return Nothing<void>(); }
WEAK auto Main::OnClickBackground() -> void { return Nothing<void>(); }
WEAK auto Main::IsBackground() -> bool { return Nothing<bool>(); }
WEAK auto Main::OnBackGroundAd() -> void { return Nothing<void>(); }
WEAK auto Main::DelayCheckCloudRestore() -> void { return Nothing<void>(); }
WEAK auto Main::Exit() -> void { return Nothing<void>(); }
WEAK auto Main::Restart() -> void { return Nothing<void>(); }
WEAK auto Main::ScreenComponent(std::string_view) -> Component * { return Nothing<Component *>(); }
WEAK auto Main::OnClickOpenCollection() -> void { return Nothing<void>(); }
