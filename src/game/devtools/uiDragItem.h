#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Canvas;

/// Makes an element draggable within the screen, and puts it back where it was left at the next start. Its position is
/// kept in the preferences under `DragID` + "_x" and "_y".
class uiDragItem : public Component, public PointerHandler, public DragHandler {
public:
    static void Describe(Schema<uiDragItem>& schema);

    /// Whether the press in hand became a drag, so that its release is no tap.
    bool IsDrag() const { return m_bDrag; }

    std::string DragID;
    int DefPosX = 45, DefPosY = -220;

    /// The anchored position that keeps the element wholly inside a screen of that size, measured from its top left.
    static Vec2 Clamp(Vec2 position, const Rect& rect, Vec2 screen);

private:
    void Start() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    bool m_bDrag = false;
};
