// clang-format off
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventItemNotifier.h"
#include "game/events/common/uie_btn_detail.h"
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
WEAK auto nvUIEventCenter::BuyEventItem(const nvItemPtr &, bool) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::OnChangeItem(const nvItemPtr &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventCenter::IsEventRewardItem(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetBoxRewardItems(const std::string &, const std::string &, bool) -> std::vector<nvItemPtr> { return Nothing<std::vector<nvItemPtr>>(); }
WEAK auto nvUIEventCenter::ResolveInstantDraw(const std::string &, std::string &, int &) -> bool { return Nothing<bool>(); }
WEAK auto nvUIEventCenter::GetEventButtonTransform(const std::string &) -> Node * { return Nothing<Node *>(); }
WEAK auto nvUIEventCenter::GetSprite(const std::string &, bool) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto nvUIEventCenter::GetRewardSprite(const std::string &) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto nvUIEventCenter::GetSpriteOfRewardItem(const std::string &) -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto nvUIEventCenter::PlaySound(const std::string &) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::Register(const std::string &, const Object *, Node *, std::function<void (int)>) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::UnRegister(const std::string &, const Object *) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::Notify(const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::GetTopListener(const std::string &) -> const ItemListener * { return Nothing<const ItemListener *>(); }
WEAK auto uie_btn_detail::Check(const std::string &, std::vector<nvItemPtr>) -> void { return Nothing<void>(); }
