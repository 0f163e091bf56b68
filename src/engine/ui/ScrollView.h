#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Field.h"
#include "engine/ui/Pointer.h"

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Moves its `content` within its viewport by drag and by wheel, glides on after a flick and springs back from the
/// ends. The viewport is its own node unless another is named; it does no clipping itself.
class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    ScrollView() : Component(DrawRole::Scroll) {}
    static void Describe(Schema<ScrollView>& schema);

    Node* Content() const { return m_content; }
    void SetContent(Node* content) { m_content = content; }
    Node* Viewport() const { return m_viewport ? m_viewport.Get() : GetNode(); }

    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool scrolls) { m_horizontal = scrolls; }
    bool IsVertical() const { return m_vertical; }
    void SetVertical(bool scrolls) { m_vertical = scrolls; }
    ScrollMovement Movement() const { return m_movement; }
    void SetMovement(ScrollMovement movement) { m_movement = movement; }
    bool HasInertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }

    /// (0, 0) shows the content's bottom left and (1, 1) its top right. The setters bring the layout up to date first.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float x) { ScrollAxisTo(0, x); }
    void SetVerticalNormalizedPosition(float y) { ScrollAxisTo(1, y); }
    /// The normalised position that shows `target`, a node in the content, as near the middle as it can be.
    Vec2 NormalizedPositionOf(const Node& target) const;
    /// Scrolls the least, over `seconds`, that brings `target`, a node in the content, whole into the viewport (or as
    /// much of it as fits, from its top left), along the ways that the view scrolls; false if it shows already. A drag
    /// stops it.
    bool Reveal(const Node& target, float seconds = 0.2f);

    /// In design units a second.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() {
        m_velocity = {};
        m_revealLeft = 0;
    }
    bool IsDragging() const { return m_dragging; }

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool SuitsDrag(Vec2 direction) const override;
    void OnWheel(const PointerEvent& event) override;

    /// With the normalised position, late in each frame in which the content moved or either size changed.
    Event<Vec2> OnValueChanged;

protected:
    void OnDisable() override;
    void LateUpdate() override;

    /// The content's box in the viewport's space, grown about its pivot to be no smaller than the viewport.
    Rect ContentBounds() const;

private:
    bool Scrolls(int axis) const { return axis == 0 ? m_horizontal : m_vertical; }
    /// The move that would bring the content back over the viewport, after it had been moved by `shift`.
    Vec2 WayBack(Vec2 shift = {}) const;
    void MoveContent(Vec2 position);
    void ScrollAxisTo(int axis, float normalized);
    void Glide(float seconds);
    void ReportChange();

    Ref<Node> m_content, m_viewport;
    bool m_horizontal = false, m_vertical = true;
    ScrollMovement m_movement = ScrollMovement::Elastic;
    float m_elasticity = 0.1f;  // Seconds that the spring takes, roughly.
    bool m_inertia = true;
    float m_deceleration = 0.135f;  // The share of the speed that is left after a second.
    float m_wheelStep = 90;
    Binding m_onChange;

    Vec2 m_velocity;
    Vec2 m_revealFrom, m_revealTo;
    float m_revealSeconds = 0, m_revealLeft = 0;
    bool m_dragging = false;
    Vec2 m_pointerStart, m_contentStart;
    Vec2 m_lastPosition, m_lastContentSize, m_lastViewSize;
};
