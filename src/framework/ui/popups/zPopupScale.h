#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

/// Scales its node evenly from one size to another each time it is shown.
class zPopupScale : public Component {
public:
    static void Describe(Schema<zPopupScale>& schema);

    float StartDelayTime = 0;
    float StartScale = 0;
    float EndScale = 1;
    float ScaleSpeedTime = 0.5f;
    Ease ScaleEase = Ease::Unset;

protected:
    void OnEnable() override;

private:
    Tween m_tween;
};
