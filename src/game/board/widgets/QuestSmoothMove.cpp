#include "game/board/widgets/QuestSmoothMove.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(QuestSmoothMove, Component);

namespace {
constexpr float kShareOfTheWayASecond = 7.2f;
constexpr float kStillPoppingInScale = 0.8f;
}  // namespace

void QuestSmoothMove::Init() {
    SetActive(false);
    GetNode()->SetScale(0);
    m_corMove.Stop();
    m_bFirstMove = true;
}

void QuestSmoothMove::OnDisable() {
    m_corMove.Stop();
    if (!ActiveSelf()) m_bFirstMove = true;
}

void QuestSmoothMove::SetMove(Vec2 position, bool fixed) {
    if (!ActiveInHierarchy()) return;
    m_corMove.Stop();
    Node& node = *GetNode();
    const bool first = std::exchange(m_bFirstMove, false);
    if (!first && node.Scale().y <= kStillPoppingInScale && position.x > node.LocalPosition().x) {
        return node.SetLocalPosition(position);
    }

    m_vec3Target = position;
    m_bFixed = fixed;
    if (first) {
        node.SetLocalPosition(position);
    } else {
        m_corMove = StartRoutine(Glide());
    }
}

void QuestSmoothMove::Jump(Vec2 position) {
    m_corMove.Stop();
    m_bFirstMove = false;
    m_bFixed = false;
    m_vec3Target = position;
    GetNode()->SetLocalPosition(position);
}

Routine QuestSmoothMove::Glide() {
    Node& node = *GetNode();
    while (m_bFixed || Distance(node.LocalPosition(), m_vec3Target) > 1) {
        co_await NextFrame();
        if (m_bFixed) continue;
        node.SetLocalPosition(Lerp(node.LocalPosition(), m_vec3Target, Time::Delta() * kShareOfTheWayASecond));
    }
    node.SetLocalPosition(m_vec3Target);
}
