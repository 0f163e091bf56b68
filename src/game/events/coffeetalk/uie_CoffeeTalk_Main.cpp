#include "game/events/coffeetalk/uie_CoffeeTalk_Main.h"

#include "framework/online/server/nvRivetMng.h"
#include "game/events/coffeetalk/uie_CoffeeTalkEvent.h"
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

void uie_CoffeeTalk_Main::UIEvent_Reset(bool bRepeat) {
    ClearDB();
    // The window writes the count only when it is made, once a main; a reset wipes it, and a button showing n/0 would
    // be left behind.
    uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager ladder;
    const auto rivet = nvRivetMng::inst();
    ladder.Load(rivet ? rivet->GetObjectArray(uie_CoffeeTalkEvent::kTable) : Json());
    SetIntDB(EventKey::MaxProgress, ladder.GetTotalRewardCount(true));
}
