#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class UI_flyingAsset;
struct nvFlyEffectSO;

/// Sends pooled icons across the screen, one a call, on a layer over all screens.
class UI_FlyingAssetController : public Component {
public:
    static void Describe(Schema<UI_FlyingAssetController>& schema);

    static inline Ref<UI_FlyingAssetController> Instance;

    /// From a place in world units. On arrival the target bounces, `onArrive` runs and the icon is free again. With
    /// `unseenFor`, the icon shows only after so many seconds of its flight.
    void Fly(const std::string& spriteName, Vec2 from, Node* target, std::function<void()> onArrive = {},
             std::shared_ptr<nvFlyEffectSO> settings = nullptr, float addDelay = 0, bool trail = true,
             float unseenFor = 0);
    Ref<UI_flyingAsset> GetFlyEffect();
    /// Makes hidden icons until there are `count` in all, at most `most` of them now; tells how many it made.
    int Ready(int count, int most);

private:
    void Awake() override;
    std::vector<SpritePtr> FramesOf(const std::string& name) const;

    std::vector<Ref<UI_flyingAsset>> pool_FlyEffect;
    Ref<UI_flyingAsset> prf_FlyEffect;
    Ref<Node> trs_Panel_FlyingAsset;
    std::vector<SpritePtr> sprites_Gold, sprites_Star;
};
