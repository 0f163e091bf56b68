// clang-format off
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
WEAK auto nvUIEventItemNotifier::Register(const std::string &, const Object *, Node *, std::function<void(int)>) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::UnRegister(const std::string &, const Object *) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::Notify(const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto nvUIEventItemNotifier::GetTopListener(const std::string &) -> const ItemListener * { return Nothing<const ItemListener *>(); }
WEAK auto uie_btn_detail::Check(const std::string &, std::vector<nvItemPtr>) -> void { return Nothing<void>(); }
