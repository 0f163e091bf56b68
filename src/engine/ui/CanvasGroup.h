#pragma once

#include "engine/scene/Component.h"

/// Fades a whole subtree, and switches its answers to the pointer on and off. Groups inside each other multiply.
class CanvasGroup : public Component {
public:
    static void Describe(Schema<CanvasGroup>& schema);

    CanvasGroup() : Component(DrawRole::Group) {}

    /// False when a group on `node` or above it is not interactable.
    static bool AllowsInteraction(const Node& node);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha > 0 ? (alpha < 1 ? alpha : 1) : 0; }

    /// Whether the controls below work. They still stop the pointer when they do not.
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    /// Whether the graphics below can be hit at all.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    bool IgnoresParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};
