#pragma once

#include "engine/render/Graphic.h"
#include "framework/services/pools/zPrefabPool.h"

class EffectPoint;

/// Shows points being earned: small icons pop out of a place, curve to a target and flash, and the owner hears of each
/// landing. Positions are in world units. The icon template is an `Image`.
class nvItemFlyEffect : public Component {
public:
    /// Asked when the first icon arrives; false throws it and the later ones away.
    using Accept = std::function<bool()>;

    static void Describe(Schema<nvItemFlyEffect>& schema);

    /// Sends up to 50 times `bonus` icons to `FlyTarget`, which share `realPoints` (-1: the points), and pops "+n".
    void Add(Vec2 position, int points, int realPoints = -1, Accept callback = {}, int bonus = 1);
    /// The icons alone. A larger `speedFactor` is slower.
    void AddItem(Vec2 position, Node* target, int points, int realPoints, Accept callback = {}, int bonus = 1,
                 float speedFactor = 1);

    /// While locked, icons that land are handed to `OnLockPass` and stay where they are.
    void SetLock(bool locked) { m_bLock = locked; }
    void SetSprite(SpritePtr sprite) { m_cSprite = std::move(sprite); }

    float OffX = 0, OffY = 0;
    float Scale = 1, Speed = 1;
    Ref<Node> ItemPrefab, ItemPrefabGroup, FlyTarget;
    Ref<EffectPoint> Point;
    std::string Sound;

    /// An icon's share of the points, and whether it was the last in the air.
    std::function<void(float, bool)> OnComplete;
    std::function<void(Node*, bool)> OnLockPass;

private:
    struct Burst;
    using BurstPtr = std::shared_ptr<Burst>;

    void Awake() override { Create(); }
    void Create();
    void Fly(const BurstPtr& burst, Ref<Node> icon, int number);
    void Land(Burst& burst, Ref<Node> icon, int number);
    void Flash(Ref<Node> icon);

    zPrefabPool m_prefabItem;
    bool m_created = false;
    int m_nRefCnt = 0;
    MaterialPtr m_matAdditive = Material::Shared(Shader::Additive);
    Color m_colAdditive{0.5f, 0.5f, 0.5f, 1};
    bool m_bLock = false;
    SpritePtr m_cSprite;
};
