#include "game/events/townbingo/uie_TownBingo_Play.h"

#include "engine/ui/Label.h"
#include "game/events/common/nvUIEventMain.h"

REGISTER_COMPONENT(uie_TownBingo_Play, nvUIEventPlay);

void uie_TownBingo_Play::Describe(Schema<uie_TownBingo_Play>& schema) {
    schema.Field("ItemText", &uie_TownBingo_Play::ItemText)
        .Handler("OnClickOpenGameplay", &uie_TownBingo_Play::OnClickOpenGameplay);
}

void uie_TownBingo_Play::UIEvent_Open() {
    if (!emain) return;
    emain->OnChangeItem.Unsubscribe(this);
    emain->OnChangeItem.Subscribe(this, [this](int, int) { RefreshItemText(); });
    RefreshItemText();
}

void uie_TownBingo_Play::UIEvent_Close() {
    if (!emain) return;
    emain->OnChangeItem.Unsubscribe(this);
    if (emain->IsFinish()) Finish();
}

void uie_TownBingo_Play::RefreshItemText() {
    ItemText->SetText(std::to_string(emain ? emain->GetItem() : 0));
}

void uie_TownBingo_Play::OnClickOpenGameplay() {
    if (emain) emain->OnClickOpenGamePlay();
}
