#include "game/player/money/uiInventory.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiInventory, GamePopup);

void uiInventory::Describe(Schema<uiInventory>& schema) {
    schema.Field("ItemList", &uiInventory::ItemList);
}

void uiInventory::Open() {
    show();
    Breadcrumb("Open");

    const Player& player = *Player::inst();
    for (const Node* item : ItemList->Children()) {
        item->FindDeep("&amount")->GetComponent<Label>()->SetText(nvInteger::ToComma(player.GetItem(item->Name())));
    }
    player.OnCheckItem.Raise();
    Main::StageLog("lb29");
}
