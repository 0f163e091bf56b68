#include "game/shell/tutorial/uiTutorial.h"

#include "engine/core/Strings.h"

REGISTER_COMPONENT(uiTutorial, ScreenCover);

void uiTutorial::Describe(Schema<uiTutorial>& schema) {
    schema.Field("TutorialGroup", &uiTutorial::TutorialGroup)
        .Handler("OnClickHideTutorial", &uiTutorial::OnClickHideTutorial)
        .Handler("OnClickCloseCollection", &uiTutorial::OnClickCloseCollection);
}

Ref<Node> uiTutorial::ShowGroup(const std::string& code) {
    Ref<Node> first;
    for (const Ref<Node>& group : TutorialGroup->ChildrenSnapshot()) {
        group->SetActive(Strings::Contains(group->Name(), code));
        if (!first && group->ActiveSelf()) first = group;
    }
    return first;
}

void uiTutorial::OnClickHideTutorial() {
    Main::HideTutorial2();
}

void uiTutorial::OnClickCloseCollection() {
    Main::SetClearTutorialMask(TutorialMask::Collection);
    Main::HideTutorial2();
    if (Main::IsUIVisible("Collection")) Main::GetUI("Collection")->GetNode()->SendMessage("OnClose");
}
