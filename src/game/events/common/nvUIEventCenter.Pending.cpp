// clang-format off
#include "game/events/common/nvUIEventCenter.h"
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
WEAK auto NameOf(nvUIEventState) -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEvent::GetItemNum() const -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenter::inst() -> Ref<nvUIEventCenter> { return Nothing<Ref<nvUIEventCenter>>(); }
WEAK auto nvUIEventCenter::IsNotPlayEventItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetEventLocalPushes() -> std::vector<nvUIEventLocalPush> { return Nothing<std::vector<nvUIEventLocalPush>>(); }
WEAK auto nvUIEventCenter::AddCall(const std::string &, NamedCall) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::RemoveCall(const std::string &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::Call(const std::string &, const std::vector<std::any> &) -> std::any { return Nothing<std::any>(); }
WEAK auto nvUIEventCenter::IsBoxItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::IsEventItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::IsGameItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::IsGameItemInfo(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetEventNameByItem(const std::string &) -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenter::GetEventIDByItemID(const std::string &) -> std::string { return Nothing<std::string>(); }
WEAK auto nvUIEventCenter::IsPlayEvent(const std::string &, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::EarnWhereItems(const std::string &, Vec2, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetKeepItems() -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto nvUIEventCenter::RefreshItem(const std::string &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::NotifyItemDisplayHoldChanged() -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::BuyEventItem(const nvItemPtr &, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OnChangeItem(const nvItemPtr &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::IsEventRewardItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetBoxRewardItems(const std::string &, const std::string &, bool) -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto nvUIEventCenter::ResolveInstantDraw(const std::string &, std::string &, int &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::PickQuestInvenIndex(const std::vector<nvEncryptItemPtr> &, const std::string &) -> int { return Nothing<int>(); }
WEAK auto nvUIEventCenter::IsEventOn(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetEvent(const std::string &) -> nvUIEvent * { return Nothing<nvUIEvent *>(); }
WEAK auto nvUIEventCenter::GetEventMain(const std::string &) -> nvUIEventMain * { return Nothing<nvUIEventMain *>(); }
WEAK auto nvUIEventCenter::GetEventData(const std::string &) -> std::shared_ptr<nvEncryptDictionary> { return Nothing<std::shared_ptr<nvEncryptDictionary>>(); }
WEAK auto nvUIEventCenter::IsPlayEventItem(const std::string &, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::IsSurelyEndedEvent(const std::string &, int64_t) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetPlayEventSign() -> std::optional<std::string> { return Nothing<std::optional<std::string>>(); }
WEAK auto nvUIEventCenter::GetExpectedItems(const std::string &, const std::set<std::string> &) -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto nvUIEventCenter::EarnEventItem(const std::string &, int, Vec2) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::ResolveUIEReward(const nvItemPtr &, const nvItemPtr &, bool) -> nvItemPtr { return Nothing<nvItemPtr>(); }
WEAK auto nvUIEventCenter::IsUIEPlusActive(const nvItemPtr &, bool) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::SettleEndedEvent(const std::string &) -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto nvUIEventCenter::SettleEventItemsNow(const std::string &, int) -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto nvUIEventCenter::OpenUIEventRewardCeremony(const std::string &, const nvItemPtr &, std::function<void ()>, std::shared_ptr<RewardCeremonyOptions>) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OpenItemInfo(const std::string &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::GetEventButtonTransform(const std::string &) -> Node * { return Nothing<Node *>(); }
WEAK auto nvUIEventCenter::GetSprite(const std::string &, bool) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto nvUIEventCenter::GetRewardSprite(const std::string &) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto nvUIEventCenter::GetSpriteOfRewardItem(const std::string &) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto nvUIEventCenter::PlaySound(const std::string &) -> void { return Nothing<void>(); }
