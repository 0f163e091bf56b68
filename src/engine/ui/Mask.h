#pragma once

#include "engine/scene/Component.h"

/// Clips everything below its node to the node's rect, for drawing and for the pointer. It is the cheap mask; when the
/// node is turned it clips to the upright box round it.
class RectMask : public Component {
public:
    static void Describe(Schema<RectMask>& schema);

    RectMask() : Component(DrawRole::RectMask) {}

    /// How far inside the rect the clip lies on each axis. Negative values let things overhang.
    Vec2 Inset() const { return m_inset; }
    /// The clip, in canvas space.
    Rect CanvasClip() const;
    void SetInset(Vec2 inset) { m_inset = inset; }

private:
    Vec2 m_inset;
};

/// Clips everything below its node to the shape of the node's graphic. Masks may be turned and nested. The pointer is
/// clipped to the graphic's rect.
class Mask : public Component {
public:
    static void Describe(Schema<Mask>& schema);

    Mask() : Component(DrawRole::Mask) {}

    bool ShowsGraphic() const { return m_showGraphic; }
    void SetShowGraphic(bool show) { m_showGraphic = show; }

    /// An inverse mask shows what is outside the shape.
    bool IsInverse() const { return m_inverse; }
    void SetInverse(bool inverse) { m_inverse = inverse; }

private:
    bool m_showGraphic = true;
    bool m_inverse = false;
};
