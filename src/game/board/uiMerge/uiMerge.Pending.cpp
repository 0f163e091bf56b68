// clang-format off
#include "game/board/uiMerge/uiMerge.h"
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
WEAK auto uiMerge::Describe(Schema<uiMerge> &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::onCreate() -> void { return Nothing<void>(); }
WEAK auto uiMerge::onOpen() -> void { return Nothing<void>(); }
WEAK auto uiMerge::Open(BoardType, const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::Close() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClose() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnBackKeyClicked() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickLobby() -> void { return Nothing<void>(); }
WEAK auto uiMerge::GoLobby(LobbyMode) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickLobbyBuild() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickLobbyDanceParty() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickPass() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickQuit() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickOpenUI(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickOpenPackageEtc(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickCollection() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickAllCollection() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnOpen() -> void { return Nothing<void>(); }
WEAK auto uiMerge::MiniGameQuit() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckAutoPopup() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsOpenActiveUI() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::GetScaleFactor() const -> float { return Nothing<float>(); }
WEAK auto uiMerge::GetSprite(std::string_view, bool) const -> SpriteHandle { return Nothing<SpriteHandle>(); }
WEAK auto uiMerge::GetSlot(int) const -> mgSlot * { return Nothing<mgSlot *>(); }
WEAK auto uiMerge::GetVoidSlot(Vec2, bool) const -> mgSlot * { return Nothing<mgSlot *>(); }
WEAK auto uiMerge::GetVoidSlotNum() const -> int { return Nothing<int>(); }
WEAK auto uiMerge::GetBoardItem(std::string_view) const -> mgSlot * { return Nothing<mgSlot *>(); }
WEAK auto uiMerge::CheckBoardItem(std::string_view) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::GetBoardEventItemList(int) const -> std::vector<Ref<mgSlot>> { return Nothing<std::vector<Ref<mgSlot>>>(); }
WEAK auto uiMerge::GetMakeItemList(const std::string &, std::vector<std::string> &) const -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetMaxCauldronLevel(bool) const -> float { return Nothing<float>(); }
WEAK auto uiMerge::GetItem(const std::string &) -> Ref<mgItem> { return Nothing<Ref<mgItem>>(); }
WEAK auto uiMerge::GetBook(const std::string &) const -> const CBook * { return Nothing<const CBook *>(); }
WEAK auto uiMerge::GetBookItem(const std::string &) const -> const CBookItem * { return Nothing<const CBookItem *>(); }
WEAK auto uiMerge::GetBookItemCustom(const std::string &) const -> const CBookItemCustom * { return Nothing<const CBookItemCustom *>(); }
WEAK auto uiMerge::GetItemReward(const std::string &) const -> const CBookItemReward * { return Nothing<const CBookItemReward *>(); }
WEAK auto uiMerge::GetChestItem(const std::string &) const -> const CChestItem * { return Nothing<const CChestItem *>(); }
WEAK auto uiMerge::GetMakeLevel(int, const std::string &) const -> const CMakeLevel * { return Nothing<const CMakeLevel *>(); }
WEAK auto uiMerge::GetMaxLevel(const std::string &) const -> int { return Nothing<int>(); }
WEAK auto uiMerge::IsMake(const std::string &) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsActiveMake(const std::string &, int) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsMakeWithoutEnergy(const std::string &) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsNormalItem(const std::string &) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsAllNormalItem(const mgSlot *, bool) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsMaxLevelRewardItem(const std::string &, int) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsMaxPoint(const std::string &, const std::string &, int) const -> int { return Nothing<int>(); }
WEAK auto uiMerge::GetGoldPrice(const std::string &) const -> int { return Nothing<int>(); }
WEAK auto uiMerge::GetGoldSellPrice(const std::string &, int) const -> int { return Nothing<int>(); }
WEAK auto uiMerge::IsSellableMakeItem(const mgSlot *, int) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::SingleMake_Is(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::SingleMake_IsSellable(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsMakeHPUniqBonus(const std::string &) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::AddMakeHPUniqBonus(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnChangeBoardSlot(bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::SaveBoardItem() -> void { return Nothing<void>(); }
WEAK auto uiMerge::LoadBoardItem() -> void { return Nothing<void>(); }
WEAK auto uiMerge::ClearBoard() -> void { return Nothing<void>(); }
WEAK auto uiMerge::UnSealArea(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::UnSealEWSN(int) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckBoardExtend() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsBoardExtend() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::OnClickBoardExpand() -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetSealSprite() const -> SpriteHandle { return Nothing<SpriteHandle>(); }
WEAK auto uiMerge::GetFixedSprite() const -> SpriteHandle { return Nothing<SpriteHandle>(); }
WEAK auto uiMerge::BeginDrag(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::EndDrag(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckAutoHint(mgItem *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::StopAutoHint(bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::InitAutoHint() -> void { return Nothing<void>(); }
WEAK auto uiMerge::StartAutoMake(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::StopAutoMake() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsActiveSkill() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::HideHelpMakeHand(int) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickMergeInventory() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnDropInventory() -> void { return Nothing<void>(); }
WEAK auto uiMerge::RejectInventory() -> void { return Nothing<void>(); }
WEAK auto uiMerge::RejectMakeInventory() -> void { return Nothing<void>(); }
WEAK auto uiMerge::SendInventory(mgSlot *) -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::SendMergeBoard(const nvEncryptItem &) -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::RefreshInventory() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickSort() -> void { return Nothing<void>(); }
WEAK auto uiMerge::ShowBoardSortButton() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnAddSortMerge() -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetSortMergeNum() const -> int { return Nothing<int>(); }
WEAK auto uiMerge::IsPowerMode() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::CheckPowerMode() -> void { return Nothing<void>(); }
WEAK auto uiMerge::MergeInventoryUI() const -> Ref<uiMergeInventory> { return Nothing<Ref<uiMergeInventory>>(); }
WEAK auto uiMerge::CheckTutorial(TutorialType) -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetTutorialMakeItem() const -> nvItemPtr { return Nothing<nvItemPtr>(); }
WEAK auto uiMerge::CloseStory(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckDragTutorial(Node *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::StopDragTutorial() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsTutorialDrag(int) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsTutorialDrop(int) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::CheckCheckIn2New() -> void { return Nothing<void>(); }
WEAK auto uiMerge::checkWelcomeReward() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckShareReward() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckShare2New() -> void { return Nothing<void>(); }
WEAK auto uiMerge::ShareReward(Vec2) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickShareUI() -> void { return Nothing<void>(); }
WEAK auto uiMerge::refreshInviteRewardNum() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickTestMode() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OnClickTestItem() -> void { return Nothing<void>(); }
WEAK auto uiMerge::AddItem(Vec2, const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::FillBoard() -> void { return Nothing<void>(); }
WEAK auto uiMerge::EffectText(std::string_view, Vec2, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::HideEffectText(std::string_view) -> void { return Nothing<void>(); }
WEAK auto uiMerge::Effect(std::string_view, Vec2, std::optional<std::string_view>) -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::ShakeBoard(float, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::MergeEffectLevel(Vec2, float, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::NewItem(Vec2) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OpenNewItem(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::LuckyEffect(const std::string &, Vec2) -> void { return Nothing<void>(); }
WEAK auto uiMerge::JoinHitEffect(Vec2) -> void { return Nothing<void>(); }
WEAK auto uiMerge::UnJoinHitEffect() -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetQuestLevel() const -> int { return Nothing<int>(); }
WEAK auto uiMerge::GetQeustStep() const -> int { return Nothing<int>(); }
WEAK auto uiMerge::NewQuest() -> void { return Nothing<void>(); }
WEAK auto uiMerge::ClearQuest(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::ClearQuestOk() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsAllClearQuest() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::GetQuestActiveNum() const -> int { return Nothing<int>(); }
WEAK auto uiMerge::RemoveSubQuest(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckSubQuest() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckAllQuest() -> void { return Nothing<void>(); }
WEAK auto uiMerge::checkAllBoardQuest() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckQuestEvent() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckClearQuestEvent(mgSlot *) -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::CheckSetEvent(bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckRemoveProbabilityEventItem(const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto uiMerge::TestMode_ClearAllQuests() -> void { return Nothing<void>(); }
WEAK auto uiMerge::AddCntBoardItem(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::SubCntBoardItem(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetCountBoardItem(const std::string &) const -> int { return Nothing<int>(); }
WEAK auto uiMerge::IsExistBoardItem(const std::string &, int) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::AddCntQuestItem(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::SubCntQuestItem(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsExistQuestItem(const std::string &) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsQuestItem(const std::string &) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::GetDailyQuest(std::deque<nvItemPtr> &, int) const -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetDailyQuestList() const -> const CDailyQuestList * { return Nothing<const CDailyQuestList *>(); }
WEAK auto uiMerge::LoadMaxLevelReward() -> void { return Nothing<void>(); }
WEAK auto uiMerge::AddMaxLevelReward(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::AutoAlignQuest(bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::AutoAlignQuest(bool, Node *, float, Action) -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetQuestSlotCenterX(const Node *) const -> float { return Nothing<float>(); }
WEAK auto uiMerge::GetQuestMakeNo() -> int { return Nothing<int>(); }
WEAK auto uiMerge::GetQuestOKNo() -> int { return Nothing<int>(); }
WEAK auto uiMerge::MarkDelivery() -> void { return Nothing<void>(); }
WEAK auto uiMerge::isDeliveryPlaying() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::AddQuestExp(Vec2, const nvEncrypt &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::SelectItem(Vec2, mgSlot *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::UnSelectItem() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsSelectSlot(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::RefreshSelectItem() -> void { return Nothing<void>(); }
WEAK auto uiMerge::SetInfoItem(mgSlot *, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::RefreshInfoItem(mgSlot *, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::OpenItemInfo(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsUnLocking() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::GetChestRemainTime() const -> int { return Nothing<int>(); }
WEAK auto uiMerge::UnLockChestBox(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CloseBubbleEraseUI(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetBubbleUnlockPosition() const -> Vec2 { return Nothing<Vec2>(); }
WEAK auto uiMerge::GetMakeUnlockPosition() const -> Vec2 { return Nothing<Vec2>(); }
WEAK auto uiMerge::CheckItemRewardMerge(mgSlot *, Action) -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::CheckItemRewardTabTab(mgSlot *, Action) -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::ItemReward(mgSlot *) -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::AddGold(Vec2, int, bool) -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetPopItem(const std::string &, bool) const -> std::optional<std::deque<std::string>> { return Nothing<std::optional<std::deque<std::string>>>(); }
WEAK auto uiMerge::AddMakePopItem(mgItem *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::RemoveMakePopItem(mgItem *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckMakePopItem() -> void { return Nothing<void>(); }
WEAK auto uiMerge::AddItemEffect(const std::string &, Vec2, float) -> void { return Nothing<void>(); }
WEAK auto uiMerge::RefreshCollectEventRows() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckCollectEventStart() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckCollectEvent2Start() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckCollectEventTiles() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsCEvt() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsCEvt2() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsCEvt2FeverTime() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsCEvtItem(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsCEvt2Item(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::AddCollect(Vec2, const std::string &, int, float) -> void { return Nothing<void>(); }
WEAK auto uiMerge::AddCollect2(Vec2, const std::string &, int, float) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckFerverTime(Vec2, int) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckLevelUpEventStart() -> void { return Nothing<void>(); }
WEAK auto uiMerge::IsLevelUpEvent() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::IsDanceTime() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::AddDanceTime(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto uiMerge::CheckUIEventBonus() -> void { return Nothing<void>(); }
WEAK auto uiMerge::GetUIEventBonusPrepareID() const -> std::string { return Nothing<std::string>(); }
WEAK auto uiMerge::UIEventBonus_Draw(const std::string &) const -> std::vector<CSupriseGiftItem> { return Nothing<std::vector<CSupriseGiftItem>>(); }
WEAK auto uiMerge::StartUIEventBonus(const std::string &, const std::vector<CSupriseGiftItem> &) -> int { return Nothing<int>(); }
WEAK auto uiMerge::CooltimeZero_IsActive() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::CooltimeZero_Refresh() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CooltimeZero_CheckEvent() -> void { return Nothing<void>(); }
WEAK auto uiMerge::CooltimeZero_Effect() -> void { return Nothing<void>(); }
WEAK auto uiMerge::MakerHighlight_Effect(const std::string &) -> void { return Nothing<void>(); }
WEAK auto uiMerge::checkSupriseGiftPending() -> void { return Nothing<void>(); }
WEAK auto uiMerge::OpenSupriseGift() -> void { return Nothing<void>(); }
WEAK auto uiMerge::StartSupriseGift(const std::vector<CSupriseGiftItem> &, int64_t) -> void { return Nothing<void>(); }
WEAK auto uiMerge::StartSupriseCapsule(Vec2) -> void { return Nothing<void>(); }
WEAK auto uiMerge::isAllClearSupriseCapsule() const -> bool { return Nothing<bool>(); }
WEAK auto uiMerge::EventMerge_AddItem(const std::string &, Vec2, int) -> void { return Nothing<void>(); }
WEAK auto uiMerge::EventMerge_Check(Vec2, int) -> void { return Nothing<void>(); }
WEAK auto uiMerge::EventMerge_Reset() -> void { return Nothing<void>(); }
WEAK auto uiMerge::EventMerge_Refresh() -> void { return Nothing<void>(); }
WEAK auto uiMerge::Update() -> void { return Nothing<void>(); }
