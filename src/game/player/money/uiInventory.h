#pragma once

#include "game/shell/GamePopup.h"

/// Shows how many of each counted item the player has. Each child of `ItemList` is named after its item.
class uiInventory : public GamePopup {
public:
    static void Describe(Schema<uiInventory>& schema);

    void Open();
    void onOpen() override { Open(); }

private:
    Ref<Node> ItemList;
};
