#include "game/town/backdrop/BldgDragHandler.h"

#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "framework/services/G.h"
#include "game/town/backdrop/BackdropPanes.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(BldgDragHandler, Component);

namespace {

constexpr float kScrollThreshold = 48;
// The tower rests once it has hardly moved in a few samples running.
constexpr int kRestSamples = 3;
constexpr float kSampleSeconds = 0.05f;
constexpr float kRestDistance = 5;
// A scroll leaves free room in the heaps, as floors give their pages and guests up and others come; it goes back to
// the system once the tower has stood still this long, not in a frame of the scroll, as giving memory back pauses
// the threads of a renderer that paints on the processor. By then the kept picture of the screen stands for the town.
constexpr float kStillSecondsBeforeGivingBack = 2;
// The floors near the window have their pages read once the tower has stood this long, by when the kept picture of the
// screen stands for the town: not in a frame that draws it all.
constexpr float kStillSecondsBeforeReadingAhead = 0.25f;

}  // namespace

void BldgDragHandler::Describe(Schema<BldgDragHandler>& schema) {
    schema.Field("BLDGGroup", &BldgDragHandler::BLDGGroup)
        .Field("ScrollBackground", &BldgDragHandler::ScrollBackground)
        .Field("ScrollBackground2", &BldgDragHandler::ScrollBackground2)
        .Field("CheckScrollY", &BldgDragHandler::CheckScrollY)
        .Optional("Backdrop", &BldgDragHandler::Backdrop);
}

void BldgDragHandler::Start() {
    m_lobby = GetComponentInParent<uiLobby>();
    m_lobby->SetTheme(ScrollBackground);
    m_lobby->SetTheme(ScrollBackground2);
    G::OnScreenChanged.Subscribe(this, &BldgDragHandler::Cull);
}

void BldgDragHandler::OnDisable() {
    m_bScrolling = false;
}

void BldgDragHandler::OnBeginDrag(const PointerEvent& event) {
    m_dragStartY = event.world.y;
}

void BldgDragHandler::OnDrag(const PointerEvent& event) {
    if (m_bScrolling || std::abs(event.world.y - m_dragStartY) * kUnitsPerWorldUnit <= kScrollThreshold) return;
    m_settling.Stop();
    m_bScrolling = true;
    m_lobby->SetScroll(true);
}

void BldgDragHandler::OnEndDrag(const PointerEvent&) {
    if (std::exchange(m_bScrolling, false)) m_settling = StartRoutine(WaitUntilSettled());
}

Routine BldgDragHandler::WaitUntilSettled() {
    float last = TowerY();
    for (int calm = 1; calm < kRestSamples; last = TowerY()) {
        co_await Seconds(kSampleSeconds);
        calm = std::abs(TowerY() - last) <= kRestDistance ? calm + 1 : 0;
    }
    m_lobby->SetScroll(false);
}

void BldgDragHandler::LateUpdate() {
    if (!m_lobby || !m_lobby->GetScrollRect()) return;
    MoveLayer(*ScrollBackground);
    MoveLayer(*ScrollBackground2);
    if (Backdrop) Backdrop->Follow();
    const int band = static_cast<int>(TowerY()) / CheckScrollY;
    if (std::exchange(m_band, band) != band) {
        Cull();
        m_roomToGiveBack = true;
    } else {
        m_lobby->ReadFloorsAhead();
    }
    m_stillFor = std::exchange(m_lastY, TowerY()) == TowerY() ? m_stillFor + Time::UnscaledDelta() : 0;
    // After a scroll, the room goes back only once this reading is done too, as nothing goes back while files wait.
    if (m_stillFor >= kStillSecondsBeforeReadingAhead) m_lobby->ReadStandingFloorAhead();
    if (m_roomToGiveBack && m_stillFor >= kStillSecondsBeforeGivingBack && Texture::GiveRoomBack())
        m_roomToGiveBack = false;
}

// A layer passes once through the window while the whole tower does. Where the tower is drawn larger, as on a
// tablet, it moves further on the screen for each of its units, and the layer with it: the layers keep the same share
// of the tower's pace on every screen.
void BldgDragHandler::MoveLayer(Node& layer) const {
    const float rate = (BLDGGroup->Size().y + 2 * G::RH) / layer.Size().y;
    const Node* view = BLDGGroup->Parent();
    const float grown = view && view->Scale().y > 0 ? view->Scale().y : 1;
    layer.SetAnchoredPosition({layer.AnchoredPosition().x, TowerY() * grown / rate});
}

void BldgDragHandler::Cull() {
    m_lobby->CheckShopVisible(CheckScrollY * 3 / 2);
}
