#include "game/rewards/flight/UI_FlyingAssetController.h"

#include "engine/core/Strings.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/rewards/RewardItems.h"
#include "game/rewards/flight/UI_flyingAsset.h"

REGISTER_COMPONENT(UI_FlyingAssetController, Component);

namespace {

void Bounce(Node* target) {
    if (!target || !target->ActiveInHierarchy()) return;
    Tween::KillAll(target);
    target->SetScale(1);
    Tween::Sequence(target)
        .Append(Tween::Scale(target, 1.3f, 0.1f).SetEase(Ease::OutBack))
        .Append(Tween::Scale(target, 1, 0.1f).SetEase(Ease::InOutQuad));
}

}  // namespace

void UI_FlyingAssetController::Describe(Schema<UI_FlyingAssetController>& schema) {
    schema.Field("prf_FlyEffect", &UI_FlyingAssetController::prf_FlyEffect)
        .Field("trs_Panel_FlyingAsset", &UI_FlyingAssetController::trs_Panel_FlyingAsset)
        .Field("sprites_Gold", &UI_FlyingAssetController::sprites_Gold)
        .Field("sprites_Star", &UI_FlyingAssetController::sprites_Star);
}

void UI_FlyingAssetController::Awake() {
    if (!Instance) Instance = this;
}

void UI_FlyingAssetController::Fly(const std::string& spriteName, Vec2 from, Node* target,
                                   std::function<void()> onArrive, std::shared_ptr<nvFlyEffectSO> settings,
                                   float addDelay, bool trail, float unseenFor) {
    const Ref<UI_flyingAsset> icon = GetFlyEffect();
    // Placed first, so that its ribbon begins here.
    icon->GetNode()->SetPosition(from);
    icon->GetNode()->SetScale(1);
    icon->SetActive(true);
    icon->SetSprites(FramesOf(spriteName), trail);
    icon->ShowAfter(unseenFor);
    icon->ShowEff_FlyStart();

    const auto arrive = [icon, goal = Ref(target), onArrive = std::move(onArrive)] {
        Bounce(goal);
        if (onArrive) onArrive();
        icon->SetActive(false);
    };
    icon->FlyEffect->SetFly(target, arrive, std::move(settings), addDelay);
}

Ref<UI_flyingAsset> UI_FlyingAssetController::GetFlyEffect() {
    const auto free = std::ranges::find_if(pool_FlyEffect, [](const auto& icon) { return !icon->ActiveSelf(); });
    const Ref<UI_flyingAsset> icon =
        free != pool_FlyEffect.end() ? *free
                                     : pool_FlyEffect.emplace_back(Instantiate(prf_FlyEffect, trs_Panel_FlyingAsset));
    icon->GetNode()->SetAsFirstSibling();
    return icon;
}

int UI_FlyingAssetController::Ready(int count, int most) {
    int made = 0;
    for (; static_cast<int>(pool_FlyEffect.size()) < count && made < most; ++made) {
        const Ref<UI_flyingAsset> icon = pool_FlyEffect.emplace_back(Instantiate(prf_FlyEffect, trs_Panel_FlyingAsset));
        icon->SetActive(false);
        icon->MakeTrail();
    }
    return made;
}

std::vector<SpritePtr> UI_FlyingAssetController::FramesOf(const std::string& name) const {
    if (Strings::Contains(name, "gold") && !Strings::Contains(name, "goldenoven")) return sprites_Gold;
    if (Strings::Contains(name, "star")) return sprites_Star;
    return {RewardItems::SpriteOf(name)};
}
