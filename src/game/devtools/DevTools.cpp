#include "game/devtools/DevTools.h"

#include "engine/scene/Node.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/player/Player/Player.h"

namespace DevTools {

void SetLevel(int level) {
    constexpr int kDecorationsPerFloor = 15, kDecorationsPerStep = 3;
    Player& player = *Player::inst();
    const int bought =
        player.GetFloor() * kDecorationsPerFloor + player.GetExp() + Player::ExpOfLevel(level) - player.GetTotalExp();
    player.xShopLv_floor.SetInt(bought / kDecorationsPerFloor);
    player.xShopLv_exp.SetInt(bought % kDecorationsPerFloor);
    player.xShopLv_step.SetInt(player.GetExp() / kDecorationsPerStep + 1);
    player.xShopLv_reward.SetInt(level);
    player.OnLevelUp.Raise(level);
}

void CheckEventAlone(const std::string& event, bool force) {
    nvUIEventCenter* centre = nvUIEventCenter::inst();
    if (!centre) return;
    const std::string holder = "Buttons." + event;
    if (const Ref<Node> old = centre->GetNode()->Find(holder)) old->Destroy();
    const Ref<Node> buttons = Node::Create(holder, centre->GetNode());
    Node::Create(event, buttons)->AddComponent<nvUIEventButton>()->EventName = event;
    if (!force) return centre->CheckButtonList(buttons, true);
    // Checks wait for one another: the test mode must hold until this one has run.
    const bool testing = std::exchange(centre->IsDeviceTestMode, true);
    const Ref<nvUIEventCenter> held = centre;
    centre->CheckButtonList(buttons, true, [held, testing] {
        if (held) held->IsDeviceTestMode = testing;
    });
}

void ResetEvent(const std::string& event) {
    nvUIEventCenter* centre = nvUIEventCenter::inst();
    if (!centre) return;
    if (nvUIEventMain* main = centre->GetEventMain(event)) main->GetNode()->Destroy();
    if (nvUIEvent* definition = centre->GetEvent(event)) {
        definition->State = nvUIEventState::None;
        definition->Timer = 0;
        if (definition->xEventData) definition->xEventData->RemoveAll();
    }
}

}  // namespace DevTools
