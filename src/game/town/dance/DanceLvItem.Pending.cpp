#pragma clang diagnostic ignored "-Wunused-private-field"
// clang-format off
#include "game/town/dance/DanceLvItem.h"
#include "game/town/dance/DanceParty.h"
#include "game/town/dance/btnDanceTime.h"
#include "game/town/dance/mgDanceTimeEvent.h"
#include "game/town/dance/uiPlayingDanceTime.h"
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
WEAK auto DanceLvItem::Describe(Schema<DanceLvItem> &) -> void { return Nothing<void>(); }
WEAK auto DanceLvItem::Set(ui_DanceTimeEvent *, const CDanceTimeMission &) -> void { return Nothing<void>(); }
WEAK auto DanceLvItem::RefreshNum() -> void { return Nothing<void>(); }
WEAK auto DanceLvItem::OnClickReward() -> void { return Nothing<void>(); }
WEAK auto DanceLvItem::ThrowParty() -> void { return Nothing<void>(); }
WEAK auto DJAction::Describe(Schema<DJAction> &) -> void { return Nothing<void>(); }
WEAK auto DJAction::ShowDialogue(int) -> void { return Nothing<void>(); }
WEAK auto DanceParty::Describe(Schema<DanceParty> &) -> void { return Nothing<void>(); }
WEAK auto DanceParty::OnEventAction(const std::string &) -> void { return Nothing<void>(); }
WEAK auto DanceParty::OnEnable() -> void { return Nothing<void>(); }
WEAK auto btnDanceTime::Describe(Schema<btnDanceTime> &) -> void { return Nothing<void>(); }
WEAK auto btnDanceTime::Check() -> void { return Nothing<void>(); }
WEAK auto btnDanceTime::OnClickOpenDanceTime() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::Describe(Schema<mgDanceTimeEvent> &) -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::CheckEvent() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::IsMaxLevel() const -> bool { return Nothing<bool>(); }
WEAK auto mgDanceTimeEvent::AddDanceTimeEventItem() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::HasPendingReward() const -> bool { return Nothing<bool>(); }
WEAK auto mgDanceTimeEvent::RefreshHasPendingReward() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::OnClickDanceTimeEvent() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::onCreate() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::ResetOnNewDay(int) -> int { return Nothing<int>(); }
WEAK auto mgDanceTimeEvent::StartEvent() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::EndEvent() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::OpenStartPopup() const -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::ShowIcon(bool) -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::checkLevelUp() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::levelUp() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::refreshEvent() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::refreshTimer() -> void { return Nothing<void>(); }
WEAK auto mgDanceTimeEvent::MaxNum() const -> int { return Nothing<int>(); }
WEAK auto uiPlayingDanceTime::Describe(Schema<uiPlayingDanceTime> &) -> void { return Nothing<void>(); }
WEAK auto uiPlayingDanceTime::Open(const CDanceParty &, std::function<void ()>) -> void { return Nothing<void>(); }
WEAK auto uiPlayingDanceTime::OnClickStopDanceTime() -> void { return Nothing<void>(); }
WEAK auto uiPlayingDanceTime::PlayDance(int, int, std::function<void ()>) -> Routine { return Nothing<Routine>(); }
WEAK auto uiPlayingDanceTime::StopDance() -> void { return Nothing<void>(); }
