#pragma once

#include "game/rewards/flight/UI_CometTrail.h"

class Image;
class ParticleSystem;
class nvFlyEffect;

/// One flying icon: a picture that may spin through frames, or else trail a ribbon.
class UI_flyingAsset : public Component {
public:
    static void Describe(Schema<UI_flyingAsset>& schema);

    void SetSprites(const std::vector<SpritePtr>& sprites, bool trail = true);
    void SetSprite(SpritePtr sprite, bool trail = true);
    /// Leaves its picture unseen for so many seconds, from now; at once for none.
    void ShowAfter(float seconds);

    void InitializeTrailEffect();
    /// Its ribbon, made ahead of its first flight.
    void MakeTrail();
    void StopTrailEffect();
    void SetTrailWidth(float width);
    void SetTrailGradient(UI_CometTrail::Gradient gradient);
    void ShowEff_FlyStart();
    void ShowEff_FlyEnd();

    Ref<nvFlyEffect> FlyEffect;

private:
    Routine CycleFrames(std::vector<SpritePtr> frames);
    Routine Show(float after);

    Ref<Image> ItemImage;
    Ref<ParticleSystem> ps_Effect_Start, ps_Effect_End;
    bool useTrailEffect = true;
    Ref<UI_CometTrail> trailPrefab;
    Ref<UI_CometTrail> cometTrail;
    RoutineHandle m_showing;
};
