// The cat shop: while it runs, the harbour cats sell boxes for the fish that the player earns on the board. Its main
// keeps nothing but the framework's keys, so it is the default one.

#include "game/events/common/nvUIEventLeftovers.h"
#include "game/events/common/nvUIEventRegister.h"

namespace {
/// What a fish left over when the shop closes is worth.
constexpr int kGoldPerFish = 5;

[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = "CatShop",
    .DefaultMain =
        nvUIEventRegister::Windows{.EventUI = "CatShop", .StartUI = "CatShopStart", .FinishUI = "CatShopFinish"},
    .Button = "CatShopButton",
    .ButtonOrder = 2,
    .Hooks = LeftoversToGold(kGoldPerFish),
});
}  // namespace
