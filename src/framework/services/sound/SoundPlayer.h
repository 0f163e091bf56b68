#pragma once

#include "engine/scene/Component.h"

/// Lets a screen file play a sound: `onClick="PlaySound(click)"`.
class SoundPlayer : public Component {
public:
    static void Describe(Schema<SoundPlayer>& schema);

    void PlaySound(const std::string& soundName);
};
