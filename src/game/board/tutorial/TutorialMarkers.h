#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Lies over the only cell that a guided drag may start from.
class TutorialDragPoint : public Component {};

/// Lies over the only cell that it may end on.
class TutorialDropPoint : public Component {};

/// Keeps a hint on a control whose place is not known in advance. The tutorial ends when that control goes away, is
/// covered by a popup or never shows, so a hint cannot lock the player out.
class TutorialFollower : public Component {
public:
    static void Describe(Schema<TutorialFollower>& schema);

private:
    void OnEnable() override;
    void LateUpdate() override;
    Node* FindTarget() const;

    /// A registered screen, and the name of an active node in it.
    std::string Screen, Target;
    /// A story to close, for a hint that is given only once.
    std::string ClosesStory;
    float Patience = 4;

    Ref<Node> m_target;
    bool m_found = false;
    float m_waited = 0;
};
