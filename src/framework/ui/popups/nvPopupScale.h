#pragma once

#include "framework/ui/popups/nvPopupScalePreset.h"

/// Scales its own node in, and may fade it, each time it is shown.
class nvPopupScale : public Component {
public:
    static void Describe(Schema<nvPopupScale>& schema);

    void Play();
    void Stop();

    bool StartingHide = false;  ///< Hidden at scale 0 until the play sets the start scale.
    float DelayTime = 0;
    float Time = 0.3f;
    Vec2 StartScale{1, 1};
    Vec2 EndScale{1, 1};
    Ease EaseType = Ease::OutBack;
    float EaseWeight = 1;
    bool UseAlpha = false;
    float StartAlpha = 0;
    float EndAlpha = 1;
    Ease AlphaEaseType = Ease::Linear;
    float AlphaEaseWeight = 1;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    Entrance::BorrowedGroup m_canvasGroup;
};
