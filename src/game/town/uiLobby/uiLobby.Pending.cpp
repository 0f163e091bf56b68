#pragma clang diagnostic ignored "-Wunused-private-field"
// clang-format off
#include "game/town/uiLobby/uiLobby.h"
#include "game/town/ui_ItemDetail.h"
#include "game/town/floors/Prefab_ShopThumbnail.h"
#include "game/town/level/mgLevel.h"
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
WEAK auto uiLobby::Describe(Schema<uiLobby> &) -> void { return Nothing<void>(); }
WEAK auto uiLobby::onCreate() -> void { return Nothing<void>(); }
WEAK auto uiLobby::Open() -> void { return Nothing<void>(); }
WEAK auto uiLobby::Close() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClose() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnBackKeyClicked() -> void { return Nothing<void>(); }
WEAK auto uiLobby::IsOpenActiveUI() const -> bool { return Nothing<bool>(); }
WEAK auto uiLobby::OnClickMerge() -> void { return Nothing<void>(); }
WEAK auto uiLobby::GoMerge() -> void { return Nothing<void>(); }
WEAK auto uiLobby::GoLevelUpEventMerge() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickOpenUI(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickOpenNoSoundUI(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickPassCenter() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickSeasonPass_Summer() -> void { return Nothing<void>(); }
WEAK auto uiLobby::ShareReward(Vec2) -> void { return Nothing<void>(); }
WEAK auto uiLobby::playLobbyMusic() -> void { return Nothing<void>(); }
WEAK auto uiLobby::GetShopNo(std::string_view) const -> Ref<Node> { return Nothing<Ref<Node>>(); }
WEAK auto uiLobby::GetManagerSkeletonDataAsset(std::string_view) const -> Ref<Rig> { return Nothing<Ref<Rig>>(); }
WEAK auto uiLobby::CheckShopVisible(int) -> void { return Nothing<void>(); }
WEAK auto uiLobby::SetTheme(Node *) const -> void { return Nothing<void>(); }
WEAK auto uiLobby::SetWeather() -> void { return Nothing<void>(); }
WEAK auto uiLobby::SetScrollRect(bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::GetScrollRect() const -> bool { return Nothing<bool>(); }
WEAK auto uiLobby::SetScroll(bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::MoveToManager(const std::string &, Action) -> void { return Nothing<void>(); }
WEAK auto uiLobby::QuickMove(bool, Action) -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickQuickMove() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckManagerEmployLevel() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckManagerReward() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnManagerReward() -> void { return Nothing<void>(); }
WEAK auto uiLobby::ShowTopMenu(bool, float, bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::ShowBottomMenu(bool, float, bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::ShowFastTopMenu() -> void { return Nothing<void>(); }
WEAK auto uiLobby::ShowMenu(bool, bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::editdeco_setVisibleMenu(bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnToggleMenu() -> void { return Nothing<void>(); }
WEAK auto uiLobby::ShowShopButton(bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckReadyBuy() -> void { return Nothing<void>(); }
WEAK auto uiLobby::BuyDeco(const std::string &, btnMake *) -> void { return Nothing<void>(); }
WEAK auto uiLobby::BuyDecoComplete() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CeremonyManager(std::string_view) -> void { return Nothing<void>(); }
WEAK auto uiLobby::CompleteFloorRewardBonus(Node *, bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnCallBackGoldBonus() -> bool { return Nothing<bool>(); }
WEAK auto uiLobby::CheckRouletteNew() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckBookNew() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckPassNew() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckSNSRewardNew() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckAIChatNew() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckCheckInNew() -> void { return Nothing<void>(); }
WEAK auto uiLobby::GetRouletteNo() const -> int { return Nothing<int>(); }
WEAK auto uiLobby::IsCheckNewCollectionReward(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto uiLobby::isAllCheckNewCollectionReward() -> bool { return Nothing<bool>(); }
WEAK auto uiLobby::CheckNewCollectionReward() -> void { return Nothing<void>(); }
WEAK auto uiLobby::isAllCheckNewPassReward() -> int { return Nothing<int>(); }
WEAK auto uiLobby::IsCheckNewPassReward(const std::string &) -> int { return Nothing<int>(); }
WEAK auto uiLobby::IsPassRewards(const std::string &, int, bool) -> int { return Nothing<int>(); }
WEAK auto uiLobby::getPassLevel(const std::string &) -> int { return Nothing<int>(); }
WEAK auto uiLobby::OnShow() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckPackageShop() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckPackageEvent() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckOnePlusOneEvent() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckBlackFridayEvent() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckPackageMusthave() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckVipPkg() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckOnePlusOnePkg() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckAnniversaryPkg1() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckAnniversaryPkg2() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckSpecialGift() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckAIChat() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckCheckInEvent() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickPackageShop() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickPackageEvent() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickOnePlusOne() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickBlackFridayPackage() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickMusthavePackage() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickEventMergeStart() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickEventMergePackage() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickCollectEventStart() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickCheckIn2Event() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnEndTimerPackShop() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnEndTimerOnePlusOne() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnEndTimerPackageEvent() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnTimerEndParadeSeason() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnTimerEndParade() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnTimerEndCardAlbumParade() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckAutoCat() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickAutoCat() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnClickFree1AutoCat() -> void { return Nothing<void>(); }
WEAK auto uiLobby::PlayDanceTime(CDanceParty *) -> void { return Nothing<void>(); }
WEAK auto uiLobby::StopDanceTime() -> void { return Nothing<void>(); }
WEAK auto uiLobby::EndDanceParty(bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnEventAction(const std::string &, const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiLobby::getAnimationList(std::string_view) -> std::vector<CDancePartyAction> { return Nothing<std::vector<CDancePartyAction>>(); }
WEAK auto uiLobby::SlidingMenu::Set(Node *, Vec2) -> void { return Nothing<void>(); }
WEAK auto uiLobby::SlidingMenu::Stop() const -> void { return Nothing<void>(); }
WEAK auto uiLobby::SlidingMenu::Slide(bool, float, Action) -> void { return Nothing<void>(); }
WEAK auto uiLobby::DescribeButtons(Schema<uiLobby> &) -> void { return Nothing<void>(); }
WEAK auto uiLobby::RestoreRewardQueueOnce() -> void { return Nothing<void>(); }
WEAK auto uiLobby::LayOutFloors() -> void { return Nothing<void>(); }
WEAK auto uiLobby::SetUpFloors() -> void { return Nothing<void>(); }
WEAK auto uiLobby::WindowY(float) const -> float { return Nothing<float>(); }
WEAK auto uiLobby::ScrollLimit(float) const -> float { return Nothing<float>(); }
WEAK auto uiLobby::ScrollToShow(const Node &) const -> float { return Nothing<float>(); }
WEAK auto uiLobby::OnBuildMode() -> Routine { return Nothing<Routine>(); }
WEAK auto uiLobby::StartDecoStories() -> void { return Nothing<void>(); }
WEAK auto uiLobby::ArmDecorations(const Node &) -> bool { return Nothing<bool>(); }
WEAK auto uiLobby::CheckNextStep() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckNextLevel() -> bool { return Nothing<bool>(); }
WEAK auto uiLobby::RestoreDeco(btnMake *) -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnComplete(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::FlyRewardIcon(Node *, float) -> void { return Nothing<void>(); }
WEAK auto uiLobby::AdvanceFloor() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnCompleteRewardItem() -> void { return Nothing<void>(); }
WEAK auto uiLobby::showFloor(int, bool) -> void { return Nothing<void>(); }
WEAK auto uiLobby::onCloseDialogueShopStart(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiLobby::CreateNewCollectionReward() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckTimedEventButtons() -> void { return Nothing<void>(); }
WEAK auto uiLobby::CheckListedButtons() -> void { return Nothing<void>(); }
WEAK auto uiLobby::ShowPackageShop() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnCloseGetAll() -> void { return Nothing<void>(); }
WEAK auto uiLobby::startAutoCat() -> void { return Nothing<void>(); }
WEAK auto uiLobby::OnStartAutoCat() -> void { return Nothing<void>(); }
WEAK auto uiLobby::LandAutoCat(const CAutoCatReward &) -> void { return Nothing<void>(); }
WEAK auto uiLobby::FaceAutoCat(Vec2) -> void { return Nothing<void>(); }
WEAK auto uiLobby::AutoCatCoroutine() -> Routine { return Nothing<Routine>(); }
WEAK auto uiLobby::stopAutoCat() -> void { return Nothing<void>(); }
WEAK auto ui_ItemDetail::Describe(Schema<ui_ItemDetail> &) -> void { return Nothing<void>(); }
WEAK auto ui_ItemDetail::Open(const std::string &) -> void { return Nothing<void>(); }
WEAK auto ui_ItemDetail::OnClickCeremony() -> void { return Nothing<void>(); }
WEAK auto Prefab_ShopThumbnail::LoadShop(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgLevel::Describe(Schema<mgLevel> &) -> void { return Nothing<void>(); }
WEAK auto mgLevel::Add(Vec2, int, Acceptance, int) -> void { return Nothing<void>(); }
WEAK auto mgLevel::AddExp(Vec2, Node *, int, Acceptance, int, float) -> void { return Nothing<void>(); }
WEAK auto mgLevel::OnClickLevelUpReward() -> void { return Nothing<void>(); }
WEAK auto mgLevel::OnEnable() -> void { return Nothing<void>(); }
WEAK auto mgLevel::getFillExp(int) -> float { return Nothing<float>(); }
WEAK auto mgLevel::OnLevelReward() -> void { return Nothing<void>(); }
WEAK auto mgLevel::OnExpUpdate() -> void { return Nothing<void>(); }
WEAK auto mgLevel::Celebrate() -> void { return Nothing<void>(); }
WEAK auto mgLevel::AnnounceLevel(int) -> void { return Nothing<void>(); }
WEAK auto mgLevel::InviteRecieve_GetRewardableNum() -> void { return Nothing<void>(); }
