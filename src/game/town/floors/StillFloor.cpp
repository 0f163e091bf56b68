#include "game/town/floors/StillFloor.h"

#include "engine/animation/Rig.h"
#include "engine/render/ParticleSystem.h"
#include "framework/foundation/nvTransform.h"
#include "game/events/dance/DanceParty.h"
#include "game/shell/Main/Main.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/floors/btnMake.h"
#include "game/town/guests/guestMoveArea.h"
#include "game/town/managers/btnShopManager.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

template <class... Kinds>
void DestroyAll(Node* root) {
    (nvTransform::AllDestroyComponents<Kinds>(root, true), ...);
}

}  // namespace

Ref<Node> CopyStillFloor(std::string_view floor, Node* parent) {
    nvTransform::AllDestroyChilds(parent, true);
    const Ref<Node> live = Main::LobbyUI()->GetShopNo(floor);
    if (!live) return nullptr;

    // Under a hidden node, so that nothing that is about to go wakes up.
    const Ref<Node> workshop = Node::Create("workshop", parent);
    workshop->SetActive(false);
    const Ref<Node> copy = live->Clone(workshop);
    nvTransform::AllDestroyChilds(copy, true, "Group_Theme|truck");
    DestroyAll<guestMoveArea, btnShopManager, ShopEnergyReward, Rig, ParticleSystem, DanceParty>(copy);
    for (const auto& decoration : copy->GetComponentsInChildren<btnMake>(Inactive::Include)) decoration->SetBuy(true);

    copy->SetParent(parent);
    workshop->DestroyNow();
    copy->SetScale(1);
    copy->SetActive(true);
    return copy;
}
