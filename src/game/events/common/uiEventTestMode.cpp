#include "game/events/common/uiEventTestMode.h"

#include "engine/ui/Button.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uiEventTestMode, Component);

void uiEventTestMode::Describe(Schema<uiEventTestMode>& schema) {
    schema.Field("IsInverse", &uiEventTestMode::IsInverse);
}

void uiEventTestMode::OnEnable() {
    StartRoutine(Decide());
}

Routine uiEventTestMode::Decide() {
    while (!nvUIEventCenter::inst()) co_await NextFrame();
    Node* parent = GetNode()->Parent();
    if (!parent) co_return;
    // Inside a button it sits in the button's face: the whole button goes, or its bare hit area would still take taps.
    for (Node* node = parent; node; node = node->Parent()) {
        if (node->GetComponent<Button>()) {
            parent = node;
            break;
        }
    }
    if (nvUIEventCenter::inst()->IsDeviceTestMode) {
        if (IsInverse) parent->SetActive(false);
        co_return;
    }
    parent->SetActive(IsInverse);
    if (IsInverse) SetActive(false);
}
