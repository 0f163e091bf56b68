#include "game/devtools/TestMode.h"

#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(TestMode, Component);

void TestMode::Describe(Schema<TestMode>& schema) {
    schema.Field("IsInverse", &TestMode::IsInverse);
}

void TestMode::OnEnable() {
    StartRoutine(Decide());
}

Routine TestMode::Decide() {
    while (!Main::inst()) co_await NextFrame();
    Node* parent = GetNode()->Parent();
    if (!parent) co_return;
    if (Main::IsTestMode()) {
        if (IsInverse) parent->SetActive(false);
        co_return;
    }
    parent->SetActive(IsInverse);
    if (IsInverse) GetNode()->SetActive(false);
}
