#include "game/shell/tutorial/rigHandAction.h"

#include "engine/animation/Tween.h"

REGISTER_COMPONENT(rigHandAction, Component);

void rigHandAction::Describe(Schema<rigHandAction>& schema) {
    schema.Field("HandImage", &rigHandAction::HandImage)
        .Field("HandRig", &rigHandAction::HandRig)
        .Field("TargetImage", &rigHandAction::TargetImage)
        .Field("IsSwipe", &rigHandAction::IsSwipe);
}

void rigHandAction::OnEnable() {
    m_vec3Start = HandImage->LocalPosition();
    HandImage->SetActive(IsSwipe);
    HandRig->SetActive(!IsSwipe);
    if (IsSwipe) StartRoutine(Swipe());
}

// Put back, or the next showing would start from wherever this swipe had got to.
void rigHandAction::OnDisable() {
    Tween::KillAll(HandImage);
    HandImage->SetLocalPosition(m_vec3Start);
}

Routine rigHandAction::Swipe() {
    for (;;) {
        HandImage->SetLocalPosition(m_vec3Start);
        HandImage->SetActive(true);
        co_await Seconds(0.3f);
        co_await Tween::Move(HandImage, TargetImage->Position(), 1);
        HandImage->SetActive(false);
        co_await Seconds(0.5f);
    }
}
