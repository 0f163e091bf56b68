#include "game/events/catshop/uie_CatShop_Main.h"

#include "game/events/common/nvUIEventLeftovers.h"
#include "game/events/common/nvUIEventRegister.h"

REGISTER_COMPONENT(uie_CatShop_Main, nvUIEventMain);

namespace {
/// What a fish left over when the shop closes is worth.
constexpr int kGoldPerFish = 5;

[[maybe_unused]] const bool kRegistered =
    nvUIEventRegister::Add({.EventName = uie_CatShop_Main::kEventName, .Main = "CatShopMain"}) &&
    nvUIEventHooks::Register(uie_CatShop_Main::kEventName, LeftoversToGold(kGoldPerFish));
}  // namespace
