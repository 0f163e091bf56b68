#pragma once

#include "engine/scene/Component.h"

/// The lit place of a tutorial, and the area through which it may be touched.
class highlightArea : public Component {
public:
    static void Describe(Schema<highlightArea>& schema);

    /// In world units.
    void SetTarget(Vec2 position);

private:
    void OnEnable() override;
    void OnDisable() override { CancelInvoke(); }
    void OnClickTouchUp();

    Ref<Node> ViewAreaGroup, TouchAreaGroup;
    /// Seconds after which a touch ends the tutorial; 0 for never.
    int TimeOut = 0;
    bool m_bTouch = false;
};
