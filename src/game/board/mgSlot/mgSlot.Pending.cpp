// clang-format off
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/mgItem/mgItem.h"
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
WEAK auto mgSlot::Describe(Schema<mgSlot> &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::Set(int, MergeBoard *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::SetBackColor(int) -> void { return Nothing<void>(); }
WEAK auto mgSlot::SetSlotVisible(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::SetItem(const std::string &, bool, bool) -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::SetID(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::SetVoid(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::ChangeItem(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::Charge(Vec2, float, bool, bool, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::ChargeComplete() -> void { return Nothing<void>(); }
WEAK auto mgSlot::MakeItem(const std::string &, Vec2, float, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::CheckQuest() -> void { return Nothing<void>(); }
WEAK auto mgSlot::GetName() const -> std::string { return Nothing<std::string>(); }
WEAK auto mgSlot::GetLevel() const -> int { return Nothing<int>(); }
WEAK auto mgSlot::IsVoid(bool) const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsNoExtend() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsBubble() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsSeal() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsFixed() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsLock() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsUnLocking() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsMaxLevel() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsCounted() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsActiveMake(int) const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsMakeItem() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsBoostItem() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsMakeCharge() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::GetItemOrder() const -> int { return Nothing<int>(); }
WEAK auto mgSlot::OnPointerDown() -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnPointerUp() -> void { return Nothing<void>(); }
WEAK auto mgSlot::SelectItem(bool, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::unSelectItem() -> void { return Nothing<void>(); }
WEAK auto mgSlot::Shake(float) -> void { return Nothing<void>(); }
WEAK auto mgSlot::GetVoidSlot(bool) -> mgSlot * { return Nothing<mgSlot *>(); }
WEAK auto mgSlot::explode() -> void { return Nothing<void>(); }
WEAK auto mgSlot::rewardItem() -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnBeginDrag() -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnDrag(Vec2) -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnRollOver() -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnRollOut() -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnDrop() -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnDropOut() -> void { return Nothing<void>(); }
WEAK auto mgSlot::OnEndDrag() -> void { return Nothing<void>(); }
WEAK auto mgSlot::CancelDrag() -> void { return Nothing<void>(); }
WEAK auto mgSlot::MoveItem() -> void { return Nothing<void>(); }
WEAK auto mgSlot::PushingItem(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::RePos(mgItem *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::rejectInventory() -> void { return Nothing<void>(); }
WEAK auto mgSlot::rejectMakeInventory() -> void { return Nothing<void>(); }
WEAK auto mgSlot::IsMerge() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::BeginBoostMerge(const mgSlot *) -> int { return Nothing<int>(); }
WEAK auto mgSlot::SetBoostMerge(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::EndBoostMerge(const mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::IsBoostMerge() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::CheckAutoHint(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsAutoHintBoost() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsAutoHintBoostTarget(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::getBoostCheckLevel(const std::string &) const -> int { return Nothing<int>(); }
WEAK auto mgSlot::MergeOK(mgSlot *, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::LevelUp(int, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::makeToItem(const std::string &, int) const -> std::string { return Nothing<std::string>(); }
WEAK auto mgSlot::MakeItem() -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::MakePopCauldron() -> int { return Nothing<int>(); }
WEAK auto mgSlot::EffectMakeCaludron() -> void { return Nothing<void>(); }
WEAK auto mgSlot::RefreshMakePowerMode() -> void { return Nothing<void>(); }
WEAK auto mgSlot::ClearQuest(Node *, Action) -> void { return Nothing<void>(); }
WEAK auto mgSlot::BubblePang(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::SetAdLock(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::UnSeal(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::UnFixed() -> void { return Nothing<void>(); }
WEAK auto mgSlot::SetLock(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::CheckChest() -> void { return Nothing<void>(); }
WEAK auto mgSlot::SellHide() -> void { return Nothing<void>(); }
WEAK auto mgSlot::SellShow(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::CheckCEvtItem(float) -> void { return Nothing<void>(); }
WEAK auto mgSlot::CheckCEvt2Item(float) -> void { return Nothing<void>(); }
WEAK auto mgSlot::CreateCEvtItem() -> void { return Nothing<void>(); }
WEAK auto mgSlot::CreateCEvt2Item() -> void { return Nothing<void>(); }
WEAK auto mgSlot::RemoveCEvt() -> void { return Nothing<void>(); }
WEAK auto mgSlot::RemoveCEvt2() -> void { return Nothing<void>(); }
WEAK auto mgSlot::GetSlotData() const -> Json { return Nothing<Json>(); }
WEAK auto mgSlot::IsSelected() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::IsOpened() const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::EnterCount() -> void { return Nothing<void>(); }
WEAK auto mgSlot::LeaveCount() -> void { return Nothing<void>(); }
WEAK auto mgSlot::Seat(mgItem *, std::string) -> void { return Nothing<void>(); }
WEAK auto mgSlot::Land(bool, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::ShowLucky() -> void { return Nothing<void>(); }
WEAK auto mgSlot::EarnEventItems(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::Vibrate(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::Tap() -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::TapSelected() -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::TapChest() -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::TapRandomBox() -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::OpenChest() -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::ShakeRandomBox() -> void { return Nothing<void>(); }
WEAK auto mgSlot::SettleRandomBox(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::selectItemBox() -> void { return Nothing<void>(); }
WEAK auto mgSlot::SetOpened(bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::TakeContent() -> std::string { return Nothing<std::string>(); }
WEAK auto mgSlot::RefuseDrag() -> void { return Nothing<void>(); }
WEAK auto mgSlot::DropOnInventory() -> void { return Nothing<void>(); }
WEAK auto mgSlot::DropOnCell(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::DropOnEqual(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::DropOnOther(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::MoveTo(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::FeedCauldron(mgSlot *, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::AnswerBooster(const mgSlot *) const -> BoostAnswer { return Nothing<BoostAnswer>(); }
WEAK auto mgSlot::IsInReachOf(const mgSlot *) const -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::ResolveMerge(mgSlot *, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::CreditMergeTokens(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgSlot::RaiseLevel(int) -> void { return Nothing<void>(); }
WEAK auto mgSlot::ReportMerge(bool, int) -> void { return Nothing<void>(); }
WEAK auto mgSlot::ApplyBooster(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::PlaceCopy(int) -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::Split() -> void { return Nothing<void>(); }
WEAK auto mgSlot::AddCharges(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::ChooseBonusDrop(int, bool) -> BonusDrop { return Nothing<BonusDrop>(); }
WEAK auto mgSlot::SpawnBonusDrop(BonusDrop, int) -> void { return Nothing<void>(); }
WEAK auto mgSlot::WrapInBubble(const BonusDrop &, int) -> void { return Nothing<void>(); }
WEAK auto mgSlot::ShowLevelStep(int, int, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::RefuseWithoutCharges() -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::PayForMake(bool) -> bool { return Nothing<bool>(); }
WEAK auto mgSlot::DrawMake() const -> std::shared_ptr<nvProbabilityItem> { return Nothing<std::shared_ptr<nvProbabilityItem>>(); }
WEAK auto mgSlot::SettleDraw(const nvProbabilityItem &, bool) -> void { return Nothing<void>(); }
WEAK auto mgSlot::RetireIfUsedUp() -> void { return Nothing<void>(); }
WEAK auto mgSlot::PlaceCauldronPop(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgSlot::LateUpdate() -> void { return Nothing<void>(); }
WEAK auto mgItem::Describe(Schema<mgItem> &) -> void { return Nothing<void>(); }
WEAK auto mgItem::Set(mgSlot *, const std::string &, MergeBoard *, bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetItem(const std::string &, bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetSlot(mgSlot *) -> void { return Nothing<void>(); }
WEAK auto mgItem::LevelUP(const std::string &, bool) -> int { return Nothing<int>(); }
WEAK auto mgItem::MakeOk(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::Remove() -> void { return Nothing<void>(); }
WEAK auto mgItem::GetData() const -> Json { return Nothing<Json>(); }
WEAK auto mgItem::GetItemType() const -> MergeItemType { return Nothing<MergeItemType>(); }
WEAK auto mgItem::IsMaxLevel() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsActiveMake(int) const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsMakeItem() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsNormalMake() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsUseEnergyMake() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsUsePowerMake() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsBoostItem() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsActiveBoostItem() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::GetSelfLvUp() const -> int { return Nothing<int>(); }
WEAK auto mgItem::IsChestBox() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsRandItemBox() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsQuestEvent() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsNormalItem() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::SetSeal(bool, int) -> void { return Nothing<void>(); }
WEAK auto mgItem::IsSeal() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::SetFixed(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::IsFixed() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::SetBubble(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::IsBubble() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::SetLock(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::IsLock() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsUnLocking() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::CheckQuest() -> void { return Nothing<void>(); }
WEAK auto mgItem::CheckSpecialItem() -> void { return Nothing<void>(); }
WEAK auto mgItem::SetMaxPoint() -> void { return Nothing<void>(); }
WEAK auto mgItem::IsMaxPoint() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::IsRewardPoint() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::SetActiveBoostItem() -> void { return Nothing<void>(); }
WEAK auto mgItem::ShowLevel(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::BeginBoost() -> void { return Nothing<void>(); }
WEAK auto mgItem::EndBoost() -> void { return Nothing<void>(); }
WEAK auto mgItem::CreateCEvtItem() -> void { return Nothing<void>(); }
WEAK auto mgItem::IsCEvtItem() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::RemoveCEvtItem() -> void { return Nothing<void>(); }
WEAK auto mgItem::CreateCEvt2Item() -> void { return Nothing<void>(); }
WEAK auto mgItem::IsCEvt2Item() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::RemoveCEvt2Item() -> void { return Nothing<void>(); }
WEAK auto mgItem::Home() const -> Vec2 { return Nothing<Vec2>(); }
WEAK auto mgItem::Rest() -> void { return Nothing<void>(); }
WEAK auto mgItem::SetTopMost() -> void { return Nothing<void>(); }
WEAK auto mgItem::TakeCellOrder() -> void { return Nothing<void>(); }
WEAK auto mgItem::StartAutoHint(Vec2, bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::StopAutoHint(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetSquash(float, float) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetSquashLoop(bool, float, float) -> void { return Nothing<void>(); }
WEAK auto mgItem::ResetPosScale() -> void { return Nothing<void>(); }
WEAK auto mgItem::LightEffect() -> void { return Nothing<void>(); }
WEAK auto mgItem::BubbleLoop() -> void { return Nothing<void>(); }
WEAK auto mgItem::BubblePang(const Action &) -> void { return Nothing<void>(); }
WEAK auto mgItem::Explode() -> void { return Nothing<void>(); }
WEAK auto mgItem::SetTimer(DateTime, double, bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::StartTimer(bool, TimerType) -> void { return Nothing<void>(); }
WEAK auto mgItem::StopTimer() -> void { return Nothing<void>(); }
WEAK auto mgItem::EndTimer() -> void { return Nothing<void>(); }
WEAK auto mgItem::GetRemainTime() const -> int { return Nothing<int>(); }
WEAK auto mgItem::SetAdLock(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetMake(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetMakeReset() -> void { return Nothing<void>(); }
WEAK auto mgItem::SetMakeHP(int, bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetMakeAddHP(int) -> void { return Nothing<void>(); }
WEAK auto mgItem::UpdateMakeGauge(int) -> bool { return Nothing<bool>(); }
WEAK auto mgItem::GetMakeExtendHP() const -> int { return Nothing<int>(); }
WEAK auto mgItem::SetMakeLock(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::MakeLock_RestartTimer() -> bool { return Nothing<bool>(); }
WEAK auto mgItem::GetDownItem() const -> std::string { return Nothing<std::string>(); }
WEAK auto mgItem::SetCooltimeZeroMode(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::RefreshMakePowerMode() -> void { return Nothing<void>(); }
WEAK auto mgItem::IsMakeCauldronClose(const mgItem *, bool &) const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::SetCauldronPushing(float) -> double { return Nothing<double>(); }
WEAK auto mgItem::IsMakeCauldronPushing() const -> bool { return Nothing<bool>(); }
WEAK auto mgItem::EndCauldronPushing(double) -> void { return Nothing<void>(); }
WEAK auto mgItem::Swallow(mgItem *, int) -> void { return Nothing<void>(); }
WEAK auto mgItem::MakePopCauldron() -> bool { return Nothing<bool>(); }
WEAK auto mgItem::SetBoxPopItem() -> bool { return Nothing<bool>(); }
WEAK auto mgItem::GetPopItem(std::string &) -> bool { return Nothing<bool>(); }
WEAK auto mgItem::EffectOpenBox(Action) -> void { return Nothing<void>(); }
WEAK auto mgItem::SetChestBox() -> void { return Nothing<void>(); }
WEAK auto mgItem::Awake() -> void { return Nothing<void>(); }
WEAK auto mgItem::SetIdentity(const std::string &) -> void { return Nothing<void>(); }
WEAK auto mgItem::HideOverlays() -> void { return Nothing<void>(); }
WEAK auto mgItem::RefreshBadges() -> void { return Nothing<void>(); }
WEAK auto mgItem::RefreshIconTone() -> void { return Nothing<void>(); }
WEAK auto mgItem::SetHighlight(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::ShowGlow(bool, float, float) -> void { return Nothing<void>(); }
WEAK auto mgItem::ShowRing(TimerType) -> void { return Nothing<void>(); }
WEAK auto mgItem::PopUp() -> void { return Nothing<void>(); }
WEAK auto mgItem::Elapsed() const -> double { return Nothing<double>(); }
WEAK auto mgItem::TickLength() const -> float { return Nothing<float>(); }
WEAK auto mgItem::RunTimer() -> Routine { return Nothing<Routine>(); }
WEAK auto mgItem::DueCharges() const -> int { return Nothing<int>(); }
WEAK auto mgItem::LoadMakeValues() -> bool { return Nothing<bool>(); }
WEAK auto mgItem::StartLockClock() -> void { return Nothing<void>(); }
WEAK auto mgItem::StartRefill(int, TimerType) -> void { return Nothing<void>(); }
WEAK auto mgItem::DrawCharges() -> void { return Nothing<void>(); }
WEAK auto mgItem::updateGauge(Image *, int) -> void { return Nothing<void>(); }
WEAK auto mgItem::UpdateCauldronGauge() -> void { return Nothing<void>(); }
WEAK auto mgItem::refreshMakeCauldron() -> void { return Nothing<void>(); }
WEAK auto mgItem::SetCauldronOpen(bool) -> void { return Nothing<void>(); }
WEAK auto mgItem::ResolveOrderPiece(const std::string &) -> std::string { return Nothing<std::string>(); }
