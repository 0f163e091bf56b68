#include "game/events/catshop/uie_CatShop_Main.h"

#include "game/events/common/nvUIEventLeftovers.h"

REGISTER_COMPONENT(uie_CatShop_Main, nvUIEventDefaultMain);

namespace {
/// What a fish left over when the shop closes is worth.
constexpr int kGoldPerFish = 5;

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = uie_CatShop_Main::kEventName,
    .DefaultMain = nvUIEventRegister::Windows{.EventUI = "CatShop",
                                              .StartUI = "CatShopStart",
                                              .FinishUI = "CatShopFinish",
                                              .Component = "uie_CatShop_Main"},
    .Button = "CatShopButton",
    .ButtonOrder = 2,
    .Hooks = LeftoversToGold(kGoldPerFish),
});
}  // namespace
