#include "game/town/floors/Prefab_ShopThumbnail.h"

#include "game/player/Player/Player.h"
#include "game/town/Floors.h"
#include "game/town/floors/StillFloor.h"
#include "game/town/floors/btnMake.h"

REGISTER_COMPONENT(Prefab_ShopThumbnail, Component);

void Prefab_ShopThumbnail::LoadShop(const std::string& floor) {
    const Ref<Node> copy = CopyStillFloor(floor, GetNode());
    if (!copy) return;
    copy->SetPivot({0.5f, 0.5f});
    copy->SetLocalPosition({});

    const Ref<Player> player = Player::inst();
    if (floor != Floors::Id(player->GetFloor())) return;
    for (const auto& decoration : copy->GetComponentsInChildren<btnMake>(Inactive::Include))
        decoration->Show(decoration->IsBought(player->GetFloorStep(), player->xShopLv_deco.Text()));
}
