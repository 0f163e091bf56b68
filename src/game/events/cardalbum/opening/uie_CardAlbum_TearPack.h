#pragma once

#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/events/cardalbum/opening/TearMotion.h"

class CanvasGroup;
class Image;
class ParticleSystem;
class uie_CardAlbum_Main;

/// A card pack that tears open by itself: it takes the pack icon's place, grows, is gripped with a tremble, tears
/// from the top down along a seam that differs each time, splits into two halves that spin and fall away, and fades
/// once the cards have left it. One is made for the opening screen and reused for every pack.
class uie_CardAlbum_TearPack : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_TearPack>& schema);

    /// The mask over the whole lower part, and the one over the opening upper part.
    Ref<Node> rm_Lower, rm_Upper;
    Ref<Node> rt_Left, rt_Right;
    Ref<Image> img_Whole, img_Left, img_Right;
    Ref<Image> img_LeftEdge, img_RightEdge;
    std::vector<SpritePtr> arrSpr_Edge;
    Ref<CanvasGroup> cg_Left, cg_Right, canvasGroup;
    Ref<Node> rt_TearLine;
    Ref<ParticleSystem> ps_TearBurst, ps_MouthSpark, ps_TearTrail;
    Ref<Node> rt_TrailAnchor;

    /// Takes the icon's picture, place and size (times `sizeScale`), whole and at rest.
    void Setup(Image* icon, float sizeScale);
    /// Plays the tear; `grown` runs once the pack has grown, when the cards can be put inside it.
    void PlayTear(uie_CardAlbum_Main* main, std::function<void()> grown);
    /// Fades the pack out once its halves have fallen, `delay` seconds after the last card left.
    void DropAway(float delay);
    void EmitMouthSpark(int count);
    bool IsTorn() const { return m_bTorn; }
    float Height() const;
    /// A point inside the pack at that share of its height, in world units.
    Vec2 GetInsidePosition(float heightRatio) const;
    /// Where the cards are aimed from.
    Vec2 TearLinePosition() const;

protected:
    void OnDisable() override;

private:
    Routine Tear(Ref<uie_CardAlbum_Main> main, std::function<void()> grown);
    void SetTearFront(float progress);
    void PoseHalf(Node* half, Vec2 origin, float angle, Vec2 pivot, Vec2 move = {});
    void PoseHalvesFall(float t);
    void Tremble(float amount, float yRatio);
    void Kill();

    Vec2 m_vLeftOrigin, m_vRightOrigin, m_vRootPosition;
    bool m_bCached = false, m_bTorn = false;
    TearMotion::Tear m_tear;
    TearMotion::Fall m_FallLeft, m_FallRight;
    float m_fStartScale = 1;
    RoutineHandle m_routine;
    Tween m_fall, m_drop, m_shake;
};
