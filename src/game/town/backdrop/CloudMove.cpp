#include "game/town/backdrop/CloudMove.h"

#include "engine/scene/Time.h"
#include "engine/ui/ScreenDim.h"
#include "framework/services/G.h"

REGISTER_COMPONENT(CloudMove, Component);

void CloudMove::Describe(Schema<CloudMove>& schema) {
    schema.Field("Speed", &CloudMove::Speed).Field("Space", &CloudMove::Space);
}

void CloudMove::DrawSpeed() {
    m_speed = Speed * static_cast<float>(G::Rand(10, 50));
}

void CloudMove::Update() {
    Node* cloud = GetNode();
    // Under a window's dim the sky stands still.
    if (ScreenDim::Over(*cloud)) return;
    Vec2 position = cloud->AnchoredPosition() + Vec2{m_speed * Time::Delta(), 0};
    const float outOfSight = G::RCX + cloud->Size().x * cloud->Scale().x * cloud->Pivot().x;
    if (position.x > outOfSight) {
        position.x = -outOfSight - Space;
        DrawSpeed();
    }
    cloud->SetAnchoredPosition(position);
}
