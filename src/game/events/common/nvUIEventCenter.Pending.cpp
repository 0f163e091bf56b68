// clang-format off
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventTypes.h"
#include "game/events/common/nvUIEventItemNotifier.h"
#include <stdexcept>
#include <type_traits>
#define WEAK __attribute__((weak))
struct nvUIEventCenterCommon::State {};
template <class T> [[maybe_unused]] static T Nothing() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<T>) return;
    else if constexpr (!requires { sizeof(V); V(); }) throw std::logic_error(__PRETTY_FUNCTION__);
    else if constexpr (std::is_reference_v<T>) { static V* value = new V(); return *value; }
    else return V();
}
WEAK auto NameOf(nvUIEventState) -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventSchedule::EndOfRun() const -> int64_t { return Nothing<int64_t>(); }
WEAK auto nvUIEvent::CheckEvent() -> bool { return Nothing<bool>(); }
WEAK auto nvUIEvent::CheckScheduleList() -> int64_t { return Nothing<int64_t>(); }
WEAK auto nvUIEvent::getEventDay() const -> int { return Nothing<int>(); }
WEAK auto nvUIEvent::SetState(nvUIEventState) -> void { return Nothing<void>(); }
WEAK auto nvUIEvent::GetTimer() const -> int64_t { return Nothing<int64_t>(); }
WEAK auto nvUIEvent::IsExpired() const -> bool { return Nothing<bool>(); }
WEAK auto nvUIEvent::GetItemNum() const -> int { return Nothing<int>(); }
WEAK auto nvUIEvent::GetRewardItems(const Json &, std::string_view) const -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto nvUIEvent::GetWhereItemNum(std::string_view) const -> float { return Nothing<float>(); }
WEAK auto nvUIEvent::WhereEarnNum(std::string_view) -> int { return Nothing<int>(); }
WEAK auto nvUIEvent::GetWhereProbItems(std::string_view, std::vector<nvItemPtr> &) const -> void { return Nothing<void>(); }
WEAK auto nvUIEvent::ItemPoint() const -> float { return Nothing<float>(); }
WEAK auto nvUIEvent::SetItemPoint(float) -> void { return Nothing<void>(); }
WEAK auto nvUIEvent::GetKeepEventItemNum() const -> int { return Nothing<int>(); }
WEAK auto nvUIEvent::FlushKeepEventItem() -> void { return Nothing<void>(); }
WEAK auto nvUIEvent::GetKeepEventItem() -> std::optional<nvKeepEventItem> { return Nothing<std::optional<nvKeepEventItem>>(); }
WEAK auto nvUIEvent::EndOfOwnRun() const -> int64_t { return Nothing<int64_t>(); }
WEAK auto nvUIEvent::Apply(const nvUIEventSchedule &) -> void { return Nothing<void>(); }
WEAK auto nvUIEvent::AddItemWhereListRatio(const Json &, const Json &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::Describe(Schema<nvUIEventCenterCommon> &) -> void { return Nothing<void>(); }
WEAK nvUIEventCenterCommon::nvUIEventCenterCommon() {}
WEAK nvUIEventCenterCommon::~nvUIEventCenterCommon() {}
WEAK auto nvUIEventCenterCommon::Init() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::IsEventOn(Text) const -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::GetRegister(Text) const -> const nvUIEventRegister * { return Nothing<const nvUIEventRegister *>(); }
WEAK auto nvUIEventCenterCommon::GetRegisterList() const -> std::vector<const nvUIEventRegister *> { return Nothing<std::vector<const nvUIEventRegister *>>(); }
WEAK auto nvUIEventCenterCommon::GetEvent(Text) -> nvUIEvent * { return Nothing<nvUIEvent *>(); }
WEAK auto nvUIEventCenterCommon::GetEventList() -> std::vector<nvUIEvent *> { return Nothing<std::vector<nvUIEvent *>>(); }
WEAK auto nvUIEventCenterCommon::GetEventButton(Text) -> Ref<nvUIEventButton> { return Nothing<Ref<nvUIEventButton>>(); }
WEAK auto nvUIEventCenterCommon::GetEventMain(Text) const -> nvUIEventMain * { return Nothing<nvUIEventMain *>(); }
WEAK auto nvUIEventCenterCommon::RefreshItem(Text) const -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::AddCall(Text, NamedCall) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::RemoveCall(Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::Call(Text, const std::vector<std::any> &) -> std::any { return Nothing<std::any>(); }
WEAK auto nvUIEventCenterCommon::GetIntDB(Text, int) const -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenterCommon::SetIntDB(Text, int) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::GetFloatDB(Text, float) const -> float { return Nothing<float>(); }
WEAK auto nvUIEventCenterCommon::SetFloatDB(Text, float) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::GetStringDB(Text, Text) const -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenterCommon::SetStringDB(Text, Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OnAction(Text, nvUIEventHandler) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OnUIAction(Text, nvUIEventHandler) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::SendAction(Text, nvUIEventAction, const std::any &) -> std::any { return Nothing<std::any>(); }
WEAK auto nvUIEventCenterCommon::SendAction(Text, const nvUIEventButtonMessage &) -> std::any { return Nothing<std::any>(); }
WEAK auto nvUIEventCenterCommon::SendUIAction(Text, nvUIEventAction, const std::any &) -> std::any { return Nothing<std::any>(); }
WEAK auto nvUIEventCenterCommon::CheckUIEvent(Text, nvUIEventButton *) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenFinish(Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::QueueStartPopUp(Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::IsPlayEvent(Text, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::IsSurelyEndedEvent(Text, int64_t) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::CheckButtonList(Node *, bool, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::CheckButtonList(std::vector<Ref<Node>>, bool, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::TryInvokeCheckButtonListEndCallback() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OnAddressableLoadStarted() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OnAddressableLoadCompleted() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::EarnWhereItems(std::string_view, Vec2, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::GetKeepItems() const -> Items { return Nothing<Items>(); }
WEAK auto nvUIEventCenterCommon::EarnKeepEventItems() const -> std::vector<nvUIEvent *> { return Nothing<std::vector<nvUIEvent *>>(); }
WEAK auto nvUIEventCenterCommon::EarnEventItem(Text, int, Vec2) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::GetExpectedItems(Text, const std::optional<std::set<std::string>> &) const -> Items { return Nothing<Items>(); }
WEAK auto nvUIEventCenterCommon::GetPlayEventSign() const -> std::optional<std::string> { return Nothing<std::optional<std::string>>(); }
WEAK auto nvUIEventCenterCommon::AddEventItem(const nvItemPtr &, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::BuyEventItem(const nvItemPtr &, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::FindEventMainByItem(const nvItemPtr &, int &) -> nvUIEventMain * { return Nothing<nvUIEventMain *>(); }
WEAK auto nvUIEventCenterCommon::SetFlyEarnEventItems(const nvUIEventEarnItem &, Node *, Action, FlySettings, Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::SetFlyEarnEventItem(Text, Vec2, Node *, Action, FlySettings, Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::IsBoxItem(Text) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::IsEventItem(Text) const -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::IsBuyItem(Text) const -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::GetEventItem(Text) const -> const nvUIEventItem * { return Nothing<const nvUIEventItem *>(); }
WEAK auto nvUIEventCenterCommon::GetEventItemType(Text) const -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenterCommon::GetEventNameByItem(Text) const -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenterCommon::GetNeedItem(Text) -> nvItemPtr { return Nothing<nvItemPtr>(); }
WEAK auto nvUIEventCenterCommon::GetEventIDByItemID(Text) const -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenterCommon::IsPlayEventItem(Text, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::IsNotPlayEventItem(Text, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::RemoveNotPlayCardPacks(Items) -> Items { return Nothing<Items>(); }
WEAK auto nvUIEventCenterCommon::FilterEventItems(const Items &, bool) -> Items { return Nothing<Items>(); }
WEAK auto nvUIEventCenterCommon::RefilterEventItems(const Items &, Items &, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::ResolveUIEReward(const nvItemPtr &, const nvItemPtr &, bool) -> nvItemPtr { return Nothing<nvItemPtr>(); }
WEAK auto nvUIEventCenterCommon::IsUIEPlusActive(const nvItemPtr &, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::IsBuyPackage(Text) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::PackageBuyOK(Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::GetEventRewardItem(Text) -> const CUIEventRewarBox * { return Nothing<const CUIEventRewarBox *>(); }
WEAK auto nvUIEventCenterCommon::GetBoxRewardItems(Text, Text, bool) -> Items { return Nothing<Items>(); }
WEAK auto nvUIEventCenterCommon::PickQuestInvenIndex(const std::vector<nvEncryptItemPtr> &, Text) -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenterCommon::GetEventLocalPushes() -> std::vector<nvUIEventLocalPush> { return Nothing<std::vector<nvUIEventLocalPush>>(); }
WEAK auto nvUIEventCenterCommon::GetEventTopCanvas() const -> Node * { return Nothing<Node *>(); }
WEAK auto nvUIEventCenterCommon::GetEventRewardCanvas() const -> Node * { return Nothing<Node *>(); }
WEAK auto nvUIEventCenterCommon::SetTopMost(Node *, bool) const -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::IsItemInfo(Text) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::OpenEventItemInfo(Text, Node *, const Items &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::CloseEventItemInfo() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenEventItemCustomInfo(Text) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::GetCommonSprite(Text, bool) const -> SpritePtr { return Nothing<SpritePtr>(); }
WEAK auto nvUIEventCenterCommon::GetProfileSprite(Text, bool) const -> SpritePtr { return Nothing<SpritePtr>(); }
WEAK auto nvUIEventCenterCommon::LoadSprite(const std::any &, Text, const SpriteCallback &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::LoadSpriteFromJPG(const std::any &, Text, const SpriteCallback &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::Vibration(std::string_view) const -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardListCeremony(Text, const Items &, Action, Options) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardBoxWithItems(Text, const nvItemPtr &, const Items &, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardListWithBox(Text, const Items &, const nvItemPtr &, const Items &, Action, Options) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardListCeremonyWithPositions(Text, const Items &, std::vector<Vec2>, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardCeremony(Text, const nvItemPtr &, Action, Options) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardCeremony(Text, const nvItemPtr &, Action, const Action &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewarditemFinish(Node *, Action, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardNonPopUp(nvUIEventMain *, Node *, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::OpenUIEventRewardWithItems(const Items &, const std::vector<Vec2> &, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::GetProfileList(int) -> std::vector<std::string> { return Nothing<std::vector<std::string>>(); }
WEAK auto nvUIEventCenterCommon::StartLoading(float, float) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::StopLoading() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::LockScreen() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::ResolveInstantDraw(Text, std::string &, int &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenterCommon::Start() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenterCommon::settleByHook(Text, bool, int) -> Items { return Nothing<Items>(); }
WEAK auto nvUIEventCenter::Describe(Schema<nvUIEventCenter> &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::inst() -> Ref<nvUIEventCenter> { return Nothing<Ref<nvUIEventCenter>>(); }
WEAK auto nvUIEventCenter::GetSpriteOfRewardItem(const nvItemPtr &) -> SpritePtr { return Nothing<SpritePtr>(); }
WEAK auto nvUIEventCenter::GetEventButtonTransform(Text) -> Node * { return Nothing<Node *>(); }
WEAK auto nvUIEventCenter::JSONToItemSafe(const Json &, int, bool) -> nvItemPtr { return Nothing<nvItemPtr>(); }
WEAK auto nvUIEventCenter::xNum1() -> nvEncrypt { return Nothing<nvEncrypt>(); }
WEAK auto nvUIEventCenter::GetEventBonusItemNameList(Text) -> std::vector<std::string> { return Nothing<std::vector<std::string>>(); }
WEAK auto nvUIEventCenter::GetBonusItemInfoList(Text) -> std::vector<BonusItemInfo> { return Nothing<std::vector<BonusItemInfo>>(); }
WEAK auto nvUIEventCenter::AddBonusItemsToReward(Items &, const std::vector<int> &, const std::vector<BonusItemInfo> &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetExpectedItems_At_StartPopup(Text) -> Items { return Nothing<Items>(); }
WEAK auto nvUIEventCenter::OpenUIEventRewardListCeremony(Text, const Items &, Action, Options) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OpenUIEventRewardListWithBox(Text, const Items &, const nvItemPtr &, const Items &, Action, Options) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OpenUIEventRewarditemFinish(Node *, Action, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OpenUIEventRewardNonPopUp(nvUIEventMain *, Node *, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OpenUIEventRewardWithItems(const Items &, const std::vector<Vec2> &, Action) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetQuestInvenCounts(Text) -> std::vector<std::pair<std::string, int>> { return Nothing<std::vector<std::pair<std::string, int>>>(); }
WEAK auto nvUIEventCenter::UseQuestInvenItem(Text) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetQuestInvenEntries(Text) -> std::vector<nvUIEventQuestInvenEntry> { return Nothing<std::vector<nvUIEventQuestInvenEntry>>(); }
WEAK auto nvUIEventCenter::UseQuestInvenItemAt(int, Text, int) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::SetQuestInvenItemNum(int, Text, int, int) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::NotifyQuestInvenChanged() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetItemName(Text) -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenter::GetItemInfo(Text) -> std::optional<nvUIEventItemInfo> { return Nothing<std::optional<nvUIEventItemInfo>>(); }
WEAK auto nvUIEventCenter::IsGameItem(Text) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::IsGameItemInfo(Text) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::ResolveInstantDraw(Text, std::string &, int &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetItemDisplayHold(Text) -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenter::GetUserID() -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenter::GetQuestID() -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenter::SaveGame() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::IsNormalUser() -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::UIEventLog(Text, LogFields) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::StageLog(Text, int) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::StageLog(int, Text, int) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetUseMark() -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenter::GetUseLog(Text) -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenter::GetDB() -> nvEncryptDB * { return Nothing<nvEncryptDB *>(); }
WEAK auto nvUIEventCenter::GetEventData(Text) -> std::shared_ptr<nvEncryptDictionary> { return Nothing<std::shared_ptr<nvEncryptDictionary>>(); }
WEAK auto nvUIEventCenter::PlaySound(Text, float, float) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetSprite(Text, bool) -> SpritePtr { return Nothing<SpritePtr>(); }
WEAK auto nvUIEventCenter::IsOpenEventUI() -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::SendLog(Text, Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::SendAlbumLog(LogFields) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetIapCount() -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenter::GetIapSum() -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenter::GetPlayerLevel() -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenter::GetCurrency() -> nvEncrypt { return Nothing<nvEncrypt>(); }
WEAK auto nvUIEventCenter::UseCurrency(const nvEncrypt &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::OpenCurrencyShop() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OpenItemInfo(Text, Node *, const Items &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OnChangeItem(const nvItemPtr &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::InAppBuy_Pop(Text) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::Awake() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::Start() -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::Register(const std::string &, const Object *, Node *, std::function<void (int)>) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::UnRegister(const std::string &, const Object *) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::Notify(const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::GetTopListener(const std::string &) -> const ItemListener * { return Nothing<const ItemListener *>(); }
WEAK auto nvUIEventItemNotifier::GetListenerCount(const std::string &) -> int { return Nothing<int>(); }
WEAK auto nvUIEventItemNotifier::Clear() -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::Clear(const std::string &) -> void { return Nothing<void>(); }
