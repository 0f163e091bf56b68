#pragma once

#include "engine/scene/Component.h"

/// The hand of a tutorial group: it taps where it stands, or swipes to a target over and over.
class rigHandAction : public Component {
public:
    static void Describe(Schema<rigHandAction>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine Swipe();

    Ref<Node> HandImage, HandRig, TargetImage;
    bool IsSwipe = false;
    Vec2 m_vec3Start;
};
