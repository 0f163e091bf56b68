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
