#pragma once

#include "engine/scene/Component.h"

class nvFade;

/// Shows its node and plays one of two fades. Left unset, the first `nvFade` on the node fades in, and the second out.
class FadeInOut : public Component {
public:
    static void Describe(Schema<FadeInOut>& schema);

    void FadeIn() { Play(true); }
    void FadeOut() { Play(false); }

    Ref<nvFade> comp_Fade_In;
    Ref<nvFade> comp_Fade_Out;

private:
    void Play(bool in);
};
