#pragma once

#include "engine/scene/Component.h"

/// Shows its node and plays one of two fades: the first `nvFade` on the node fades in, and the second out.
class FadeInOut : public Component {
public:
    static void Describe(Schema<FadeInOut>& schema);

    void FadeIn() { Play(0); }
    void FadeOut() { Play(1); }

private:
    void Play(int which);
};
