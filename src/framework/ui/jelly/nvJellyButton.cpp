#include "framework/ui/jelly/nvJellyButton.h"

#include "engine/ui/Button.h"

REGISTER_COMPONENT(nvJellyButton, JellyTrigger);

void nvJellyButton::Describe(Schema<nvJellyButton>& schema) {
    schema.Field("_trigger", &nvJellyButton::_trigger, {"Click", "PointerDown", "PointerUp"})
        .Field("_respectInteractable", &nvJellyButton::_respectInteractable)
        .Handler("Fire", &nvJellyButton::Fire);
}

void nvJellyButton::FireOn(Trigger happened) {
    if (happened == _trigger) Fire();
}

void nvJellyButton::Fire() {
    const auto button = GetComponent<Button>();
    if (_respectInteractable && button && !button->Answers()) return;
    if (_jelly) _jelly->Jiggle();
}
