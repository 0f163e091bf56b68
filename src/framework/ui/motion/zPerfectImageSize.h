#pragma once

#include "engine/scene/Component.h"

enum class zPerfectImageAlign { Top, Middle, Bottom, None };

/// Scales a background drawn for the design size so that it covers a screen of any shape.
class zPerfectImageSize : public Component {
public:
    static void Describe(Schema<zPerfectImageSize>& schema);

    zPerfectImageAlign ImageAlign = zPerfectImageAlign::Middle;

protected:
    void Awake() override { m_fOrgY = GetNode()->LocalPosition().y; }

private:
    void Update() override;

    Vec2 m_screenSize;
    float m_fOrgY = 0;
};
