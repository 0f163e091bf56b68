// clang-format off
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/Reward_SQ.h"
#include "game/rewards/RewardQueueItem.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/flight/nvItemFlyEffect.h"
#include "game/rewards/events/UIEventRewardBoxCeremony.h"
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
WEAK Reward_SQ::Reward_SQ(nvEncrypt, nvEncrypt, Vec2) {}
WEAK Reward_SQ::Reward_SQ(nvEncrypt, RewardList, Vec2) {}
WEAK Reward_SQ::Reward_SQ(nvEncrypt, int, RewardList, Vec2) {}
WEAK Reward_SQ::Reward_SQ(const nvItem &, Vec2) {}
WEAK auto Reward_SQ::Make(const std::string &, int, Vec2) -> RewardPtr { return Nothing<RewardPtr>(); }
WEAK auto Reward_SQ::MakeBox(const std::string &, RewardList, Vec2) -> RewardPtr { return Nothing<RewardPtr>(); }
WEAK auto Reward_SQ::FromItem(const nvItemPtr &, Vec2) -> RewardPtr { return Nothing<RewardPtr>(); }
WEAK auto Reward_SQ::FromItemList(const std::vector<nvItemPtr> &, Vec2) -> RewardList { return Nothing<RewardList>(); }
WEAK auto Reward_SQ::ToItemList(const RewardList &) -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto Reward_SQ::Become(const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto Reward_SQ::GetReceiveRewardType(const nvEncrypt &) -> RecieveRewardType { return Nothing<RecieveRewardType>(); }
WEAK auto Reward_SQ::IsValidReward() const -> bool { return Nothing<bool>(); }
WEAK auto Reward_SQ::GetDrawnItems() const -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto Reward_SQ::ToDrawnString(const std::vector<nvItemPtr> &) -> std::string { return Nothing<std::string>(); }
WEAK auto Reward_SQ::GrantedItems() const -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto Reward_SQ::FromJsonArray(const Json &) -> RewardList { return Nothing<RewardList>(); }
WEAK auto Reward_SQ::ToJsonArray(const RewardList &) -> Json { return Nothing<Json>(); }
WEAK auto RewardCeremonyOptions::Default() -> RewardOptionsPtr { return Nothing<RewardOptionsPtr>(); }
WEAK auto RewardCeremonyOptions::AutoPass() -> RewardOptionsPtr { return Nothing<RewardOptionsPtr>(); }
WEAK auto RewardCeremonyOptions::GetDropRatio(RewardDisplayPosition) -> float { return Nothing<float>(); }
WEAK auto RewardCeremonyOptions::WithPosition(Vec2) const -> RewardOptionsPtr { return Nothing<RewardOptionsPtr>(); }
WEAK auto RewardQueueItem::ToJson() const -> Json { return Nothing<Json>(); }
WEAK auto RewardQueueItem::FromJson(const Json &) -> RewardQueueItemPtr { return Nothing<RewardQueueItemPtr>(); }
WEAK auto RewardQueueManager::Describe(Schema<RewardQueueManager> &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::Enqueue(RewardList, RewardQueueType, RecieveRewardAniType, Json, Action, RewardOptionsPtr, bool) -> RewardQueueItemPtr { return Nothing<RewardQueueItemPtr>(); }
WEAK auto RewardQueueManager::StartRewardSession(RewardList, RewardQueueType, Action, RecieveRewardAniType, Json, RewardOptionsPtr) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::EnqueueHiddenItemTokenRewardDirect(const std::vector<nvItemPtr> &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::ReleaseDeferred(const RewardQueueItemPtr &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::RewardOK() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::ResumeRewardProcessing() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::RemoveCurrentQueueItemIfEmpty() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::CheckAndProcessAllRewards() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::AddPendingRewards(RewardList, RewardQueueType, RecieveRewardAniType) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::StartPendingRewards(Action) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::CallCardAlbum(const std::string &, std::vector<std::any>) -> std::any { return Nothing<std::any>(); }
WEAK auto RewardQueueManager::AskCardAlbum(const std::string &, std::vector<std::any>) -> bool { return Nothing<bool>(); }
WEAK auto RewardQueueManager::GetPaidHold(std::string_view) -> int64_t { return Nothing<int64_t>(); }
WEAK auto RewardQueueManager::PreGrant(const RewardList &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::RequestSave() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::SaveQueueToDB(bool) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::LoadFromDB() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::Clear() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::Awake() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::OnDisable() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::LoadOnce() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::EnsureLoadedFromDB() -> bool { return Nothing<bool>(); }
WEAK auto RewardQueueManager::SaveAtEndOfFrame() -> Routine { return Nothing<Routine>(); }
WEAK auto RewardQueueManager::CountPaid(const RewardList &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::ProcessNextReward() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::FilterInvalidRewardsFromQueue() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::IsDeferred(const RewardQueueItemPtr &) const -> bool { return Nothing<bool>(); }
WEAK auto RewardQueueManager::ProcessRewardQueue(const RewardQueueItemPtr &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::ProcessRewardWithPanel(const RewardQueueItemPtr &, UI_Panel_RecieveReward &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::ProcessAutoPassBatch(UI_Panel_RecieveReward &) -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::HandleEmptyQueue() -> void { return Nothing<void>(); }
WEAK auto RewardQueueManager::RunPendingChain() -> bool { return Nothing<bool>(); }
WEAK auto Extensions_ZoviDivave::ApplyRewardToPlayer(const nvItem &) -> void { return Nothing<void>(); }
WEAK auto Extensions_ZoviDivave::Settle(Reward_SQ &) -> void { return Nothing<void>(); }
WEAK auto Extensions_ZoviDivave::KeepUnopened(Reward_SQ &) -> void { return Nothing<void>(); }
WEAK auto Extensions_ZoviDivave::DetermineRewardType(const std::string &) -> RecieveRewardType { return Nothing<RecieveRewardType>(); }
WEAK auto Extensions_ZoviDivave::RewardNameToAssetName(const std::string &) -> std::string { return Nothing<std::string>(); }
WEAK auto Extensions_ZoviDivave::RewardAmountToString(const nvItem &) -> std::string { return Nothing<std::string>(); }
WEAK auto Extensions_ZoviDivave::FindAssetType(std::string_view) -> std::optional<AssetType> { return Nothing<std::optional<AssetType>>(); }
WEAK auto Extensions_ZoviDivave::ToAssetType(const nvEncrypt &) -> AssetType { return Nothing<AssetType>(); }
WEAK auto Extensions_ZoviDivave::AssetName(AssetType) -> std::string { return Nothing<std::string>(); }
WEAK auto nvItemFlyEffect::Describe(Schema<nvItemFlyEffect> &) -> void { return Nothing<void>(); }
WEAK auto nvItemFlyEffect::Add(Vec2, int, int, Accept, int) -> void { return Nothing<void>(); }
WEAK auto nvItemFlyEffect::AddItem(Vec2, Node *, int, int, Accept, int, float) -> void { return Nothing<void>(); }
WEAK auto nvItemFlyEffect::Create() -> void { return Nothing<void>(); }
WEAK auto nvItemFlyEffect::Fly(const BurstPtr &, Ref<Node>, int) -> void { return Nothing<void>(); }
WEAK auto nvItemFlyEffect::Land(Burst &, Ref<Node>, int) -> void { return Nothing<void>(); }
WEAK auto nvItemFlyEffect::Flash(Ref<Node>) -> void { return Nothing<void>(); }
WEAK auto UIEventRewardBoxCeremony::Describe(Schema<UIEventRewardBoxCeremony> &) -> void { return Nothing<void>(); }
WEAK auto UIEventRewardBoxCeremony::Open(const std::string &, const nvItemPtr &, Action, Action) -> void { return Nothing<void>(); }
WEAK auto UIEventRewardBoxCeremony::Open(const std::string &, const Items &, Action, Action) -> void { return Nothing<void>(); }
WEAK auto UIEventRewardBoxCeremony::OpenWithPositions(const std::string &, const Items &, std::vector<Vec2>, Action) -> void { return Nothing<void>(); }
WEAK auto UIEventRewardBoxCeremony::Open(const std::string &, const nvItemPtr &, const Items &, Action) -> void { return Nothing<void>(); }
WEAK auto UIEventRewardBoxCeremony::CheckHasRewardBoxItem(const Items &) const -> bool { return Nothing<bool>(); }
WEAK auto UIEventRewardBoxCeremony::ToReward(const std::string &, const nvItem &, Vec2, int) -> RewardPtr { return Nothing<RewardPtr>(); }
WEAK auto UIEventRewardBoxCeremony::StartSession(RewardList, Action, const Action &) -> void { return Nothing<void>(); }
