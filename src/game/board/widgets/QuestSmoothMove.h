#pragma once

#include "engine/scene/Component.h"

/// Glides a widget of the order bar to its place. The first move after it appears is a jump.
class QuestSmoothMove : public Component {
public:
    /// Hides the widget, at scale 0.
    void Init();
    /// The position is local. A fixed glide waits in place.
    void SetMove(Vec2 position, bool fixed = false);
    /// Stands at once where it is to be, as the widgets in a column do.
    void Jump(Vec2 position);
    void SetFixed(bool fixed) { m_bFixed = fixed; }

private:
    void OnDisable() override;
    Routine Glide();

    Vec2 m_vec3Target;
    RoutineHandle m_corMove;
    bool m_bFixed = false;
    bool m_bFirstMove = true;
};
