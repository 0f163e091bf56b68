#include "game/events/townbingo/uie_TownBingo_Hooks.h"

#include "game/events/townbingo/uie_TownBingo_Data.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"

nvUIEventHook uie_TownBingo_Hooks::Make() {
    return {.IsTarget = IsTarget, .Settle = Settle};
}

bool uie_TownBingo_Hooks::IsTarget(const nvUIEventHookContext&) {
    const auto data = uie_TownBingo_Data::Get();
    return data && data->IsValid();
}

std::vector<nvItemPtr> uie_TownBingo_Hooks::Settle(const nvUIEventHookContext& context) {
    if (!context.xEventData) return {};
    return uie_TownBingo_Main::SettleHeld(*context.xEventData);
}
