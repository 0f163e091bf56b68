#pragma once

#include "framework/ui/fades/zFade.h"

/// The same fade for its own node's graphic, after a delay.
class nvFadeOld : public zFade {
public:
    static void Describe(Schema<nvFadeOld>& schema);

    float DelayTime = 0;

protected:
    void Begin() override { Fade(GetComponent<Graphic>()).SetDelay(DelayTime); }
};
