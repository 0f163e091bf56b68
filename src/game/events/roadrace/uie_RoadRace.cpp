#include "game/events/roadrace/uie_RoadRace.h"

#include "engine/ui/Label.h"
#include "game/events/common/nvUIEventLeftovers.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/nvUIEventRegister.h"

REGISTER_COMPONENT(uie_RoadRace, nvUIEventPlay);

namespace {
/// What a unit of the currency left over at the end is worth.
constexpr int kGoldEach = 5;

// The main needs nothing of its own yet: the default main opens these windows. Give the event a main of its own
// (a class derived from nvUIEventMain, and its screen in .Main) once it keeps state of its own.
[[maybe_unused]] const bool kRegistered = nvUIEventRegister::Add({
    .EventName = "RoadRace",
    .DefaultMain =
        nvUIEventRegister::Windows{.EventUI = "RoadRace", .StartUI = "RoadRaceStart", .FinishUI = "RoadRaceFinish"},
    .Button = "RoadRaceButton",
    .ButtonOrder = 100,
    .Hooks = LeftoversToGold(kGoldEach),
});
}  // namespace

void uie_RoadRace::Describe(Schema<uie_RoadRace>& schema) {
    schema.Field("ItemText", &uie_RoadRace::ItemText)
        .Handler("OnClickOpenGameplay", &uie_RoadRace::OnClickOpenGameplay);
}

void uie_RoadRace::UIEvent_Open() {
    if (!emain) return;
    emain->OnChangeItem.Unsubscribe(this);
    emain->OnChangeItem.Subscribe(this, [this](int, int) { RefreshItemText(); });
    RefreshItemText();
}

void uie_RoadRace::UIEvent_Close() {
    if (!emain) return;
    emain->OnChangeItem.Unsubscribe(this);
    if (emain->IsFinish()) Finish();
}

void uie_RoadRace::RefreshItemText() {
    ItemText->SetText(std::to_string(emain ? emain->GetItem() : 0));
}

void uie_RoadRace::OnClickOpenGameplay() {
    if (emain) emain->OnClickOpenGamePlay();
}
