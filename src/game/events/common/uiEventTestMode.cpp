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

Node* uiEventTestMode::Controlled() const {
    Node* parent = GetNode()->Parent();
    // Inside a button it sits in the button's face: the whole button goes, or its bare hit area would still take taps.
    for (Node* node = parent; node; node = node->Parent()) {
        if (node->GetComponent<Button>()) return node;
    }
    return parent;
}

void uiEventTestMode::DecideAgain(Node& root) {
    for (const Ref<uiEventTestMode>& marker : root.GetComponentsInChildren<uiEventTestMode>(Inactive::Include)) {
        Node* controlled = marker->Controlled();
        if (!controlled) continue;
        // Hidden and shown again, the switch is enabled again and decides on the centre's flag as it is now.
        controlled->SetActive(false);
        marker->GetNode()->SetActive(true);
        controlled->SetActive(true);
    }
}

Routine uiEventTestMode::Decide() {
    while (!nvUIEventCenter::inst()) co_await NextFrame();
    Node* parent = Controlled();
    if (!parent) co_return;
    if (nvUIEventCenter::inst()->IsDeviceTestMode) {
        if (IsInverse) parent->SetActive(false);
        co_return;
    }
    parent->SetActive(IsInverse);
    if (IsInverse) SetActive(false);
}
