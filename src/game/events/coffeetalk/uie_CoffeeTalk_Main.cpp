#include "game/events/coffeetalk/uie_CoffeeTalk_Main.h"

#include "game/events/common/nvUIEventLeftovers.h"
#include "game/events/common/nvUIEventRegister.h"

REGISTER_COMPONENT(uie_CoffeeTalk_Main, nvUIEventMain);

namespace {
/// What a cup of coffee left over at the end is worth.
constexpr int kGoldPerCup = 5;

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = uie_CoffeeTalk_Main::kEventName,
    .Main = "CoffeeTalkMain",
    .Button = "CoffeeTalkButton",
    .ButtonOrder = 1,
    .Hooks = LeftoversToGold(kGoldPerCup),
});
}  // namespace
