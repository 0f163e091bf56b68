#pragma once

#include "engine/scene/Presets.h"
#include "framework/ui/popups/Entrance.h"

/// A scale-in, with or without a fade, that several popups can share.
struct nvPopupScalePreset : Preset {
    static void Describe(Schema<nvPopupScalePreset>& schema);

    /// Plays on a node. `mirror` multiplies both scales.
    void Play(Node& target, Entrance::BorrowedGroup& group, Object* owner, float delay, float duration,
              Vec2 mirror = {1, 1}) const;

    bool StartingHide = false;
    float DelayTime = 0;
    float Duration = 0.3f;
    Vec2 StartScale{0, 0};
    Vec2 EndScale{1, 1};
    Ease ScaleEase = Ease::OutBack;
    float ScaleEaseWeight = 1;
    bool UseAlpha = false;
    float StartAlpha = 0;
    float EndAlpha = 1;
    Ease AlphaEase = Ease::Linear;
    float AlphaEaseWeight = 1;
};
