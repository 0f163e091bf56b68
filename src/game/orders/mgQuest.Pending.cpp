#pragma GCC diagnostic ignored "-Wunused-private-field"
// clang-format off
#include "game/orders/mgQuest.h"
#include "game/orders/book/BookCell.h"
#include "game/orders/book/uiAllCollection2.h"
#include "game/orders/book/uiCollection.h"
#include "game/orders/book/BookTab.h"
#include "game/orders/book/WholeBook.h"
#include "game/orders/book/mgAcquireSlot.h"
#include "game/orders/book/uiAllCollection.h"
#include "game/orders/book/mgCollection.h"
#include "game/orders/book/mgChestRateInfoSlot.h"
#include "game/orders/special/QuestEventItem.h"
#include "game/orders/special/mgQuestEvent.h"
#include "game/orders/special/uiEvent.h"
#include "game/orders/popups/ui_SupriseCapsuleM.h"
#include "game/orders/popups/SpinPopup.h"
#include "game/orders/popups/ui_UIEventBonusGift.h"
#include "game/orders/popups/ui_SupriseGift.h"
#include "game/orders/mgQuestReward.h"
#include "game/orders/mgQuestItem.h"
#include "game/orders/daily/mgQuestDaily.h"
#include "game/orders/daily/DailyMission.h"
#include "game/orders/daily/uiDailyChallenge.h"
#include "game/orders/daily/mgDailyQuest.h"
#include "game/orders/BarTile.h"
#include "game/orders/tiles/mgEventMerge.h"
#include "game/orders/tiles/MaxLevelReward.h"
#include "game/orders/tiles/mgQuestLvUpEvent.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/orders/tiles/mgEventLevel.h"
#include "game/orders/tiles/mgCooltimeZero.h"
#include "game/orders/prefabQuestBonus1.h"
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
WEAK auto ui_UIEventBonusGift::Describe(Schema<ui_UIEventBonusGift> &) -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::onCreate() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::Open() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::OnDisable() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::ResetView() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::PlayIdle() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::OnClickOpen() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::PlayOpening() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::BurstOpen() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::ScatterConfetti() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::PopPacks() -> void { return Nothing<void>(); }
WEAK auto ui_UIEventBonusGift::SendPacks() -> void { return Nothing<void>(); }
