#include "framework/ui/popups/Entrance.h"

#include "engine/scene/Stage.h"
#include "framework/services/sound/GameSnd.h"

namespace Entrance {

void PlaceOutside(Node& node, Vec2 rest, Side side) {
    node.SetAnchoredPosition(rest);
    const Vec2 edge = Stage::Current().CanvasSize() / 2;
    const Rect rect = node.LocalRect();
    Vec2 position = node.CanvasPosition();
    switch (side) {
        case Side::Left: position.x = -edge.x - rect.width; break;
        case Side::Top: position.y = edge.y - rect.Min().y; break;
        case Side::Right: position.x = edge.x - rect.Min().x; break;
        case Side::Bottom: position.y = -edge.y - rect.Max().y; break;
    }
    node.SetCanvasPosition(position);
}

void PlaySound(const std::string& name) {
    if (!name.empty()) GameSnd::Play(name);
}

Wait Delay(float seconds, bool unscaled) {
    return unscaled ? RealSeconds(seconds) : Seconds(seconds);
}

CanvasGroup* BorrowedGroup::Take(Node& node) {
    if (!m_group) {
        m_added = !node.GetComponent<CanvasGroup>();
        m_group = node.GetOrAddComponent<CanvasGroup>();
    }
    return m_group;
}

void BorrowedGroup::GiveBack() {
    Tween::KillAll(m_group);
    if (m_group && m_added) {
        m_group->SetAlpha(1);
        m_group->DestroyComponent();
    }
    *this = {};
}

}  // namespace Entrance
