#include "game/board/mgBoardSlot.h"

#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"

REGISTER_COMPONENT(mgBoardSlot, Component);

namespace {
/// From the surface's top edge to the grid's.
constexpr float kTopInset = 1;
}  // namespace

void mgBoardSlot::Describe(Schema<mgBoardSlot>& schema) {
    schema.Field("Inset", &mgBoardSlot::Inset)
        .Optional("Columns", &mgBoardSlot::m_nCol)
        .Optional("Rows", &mgBoardSlot::m_nRow);
}

void mgBoardSlot::Awake() {
    m_uiMerge = GetComponentInParent<MergeBoard>();
}

void mgBoardSlot::OnDisable() {
    // A hidden surface never hears of the release.
    if (m_cDragSlot) m_cDragSlot->CancelDrag();
    m_cSlot = m_cDragSlot = nullptr;
}

Vec2 mgBoardSlot::toGrid(Vec2 position) const {
    const Vec2 local = GetNode()->WorldToLocal(position), half = GetNode()->Size() / 2.f;
    return Vec2{half.x + local.x - Inset, half.y - local.y - kTopInset} / BoardGrid::Pitch;
}

int mgBoardSlot::GetSlotNo(Vec2 position) const {
    const Vec2 at = toGrid(position);
    const int column = Numbers::ToInt(at.x), row = Numbers::ToInt(at.y);
    return column >= 0 && column < m_nCol && row >= 0 && row < m_nRow ? row * m_nCol + column : -1;
}

int mgBoardSlot::getSlotNo(const PointerEvent& event) const {
    const Vec2 at = toGrid(event.world);
    return at.x < 0 || at.y < 0 ? -1 : GetSlotNo(event.world);
}

mgSlot* mgBoardSlot::getSlot(int no, bool bVoid) const {
    mgSlot* slot = m_uiMerge && no >= 0 && no < m_nCol * m_nRow ? m_uiMerge->GetSlot(no) : nullptr;
    return slot && (bVoid || !slot->IsVoid()) ? slot : nullptr;
}

void mgBoardSlot::OnPointerDown(const PointerEvent& event) {
    // A quick hand finds the board as its last gesture left it.
    if (m_cDragSlot) m_cDragSlot->CancelDrag();
    if (m_lastDragSlot) m_lastDragSlot->FinishMerge();

    m_nStartNo = m_nRollOverNo = getSlotNo(event);
    m_cSlot = m_cDragSlot = getSlot(m_nStartNo, false);
    if (m_cSlot) m_cSlot->OnPointerDown();
}

void mgBoardSlot::OnBeginDrag(const PointerEvent&) {
    if (m_cDragSlot) m_cDragSlot->OnBeginDrag();
}

void mgBoardSlot::OnDrag(const PointerEvent& event) {
    if (!m_cDragSlot) return;
    m_cDragSlot->OnDrag(event.world);

    const int no = getSlotNo(event);
    if (no == m_nRollOverNo) return;
    if (mgSlot* left = getSlot(m_nRollOverNo, false)) left->OnRollOut();
    if (mgSlot* entered = getSlot(no, false)) entered->OnRollOver();
    m_nRollOverNo = no;
}

void mgBoardSlot::OnPointerUp(const PointerEvent& event) {
    const Ref<mgSlot> pressed = std::exchange(m_cSlot, nullptr);
    if (const int no = getSlotNo(event); no != m_nStartNo) {
        if (mgSlot* under = getSlot(no, true)) {
            under->OnDrop();
        } else if (pressed) {
            pressed->OnDropOut();
        }
    }
    if (pressed) pressed->OnPointerUp();
}

void mgBoardSlot::OnEndDrag(const PointerEvent&) {
    m_lastDragSlot = std::exchange(m_cDragSlot, nullptr);
    mgSlot* slot = m_lastDragSlot;
    if (slot && !slot->IsBubble() && !slot->IsFixed() && !slot->IsClose()) slot->OnEndDrag();
}
