#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Pointer.h"

class BackdropPanes;
class uiLobby;

/// Sits on the town's scroll view. It tells the town when a scroll begins and when the tower has come to rest, moves
/// the two backdrop layers more slowly than the tower, lays the backdrop's panes round the rooms once they have moved,
/// has the floors culled as the tower moves, and gives the memory that a scroll left free back once the tower has
/// stood still for a while.
class BldgDragHandler : public Component, public DragHandler {
public:
    static void Describe(Schema<BldgDragHandler>& schema);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    Routine WaitUntilSettled();
    void MoveLayer(Node& layer) const;
    void Cull();
    float TowerY() const { return BLDGGroup->AnchoredPosition().y; }

    Ref<Node> BLDGGroup, ScrollBackground, ScrollBackground2;
    Ref<BackdropPanes> Backdrop;
    /// The floors are culled each time the tower has moved this far.
    int CheckScrollY = 200;

    Ref<uiLobby> m_lobby;
    float m_dragStartY = 0;
    bool m_bScrolling = false;
    int m_band = 0;
    /// Since the tower last moved, and whether it has moved through a band since the memory was last given back.
    float m_lastY = 0, m_stillFor = 0;
    bool m_roomToGiveBack = false;
    RoutineHandle m_settling;
};
