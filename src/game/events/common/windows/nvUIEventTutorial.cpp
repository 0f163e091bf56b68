#include "game/events/common/windows/nvUIEventTutorial.h"

#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(nvUIEventTutorial, zViewBehaviour);

void nvUIEventTutorial::Describe(Schema<nvUIEventTutorial>& schema) {
    schema.Handler("OnClose", &nvUIEventTutorial::OnClose)
        .Handler("OnBackKeyClicked", &nvUIEventTutorial::OnBackKeyClicked);
}

void nvUIEventTutorial::Open() {
    SetActive(false);
    show();
}

void nvUIEventTutorial::Close() {
    if (!isVisible()) return;
    hide();
    GetNode()->Destroy();
}

void nvUIEventTutorial::OnClose() {
    PlaySound("click");
    Close();
}

void nvUIEventTutorial::PlaySound(const std::string& name) const {
    if (const auto center = nvUIEventCenter::inst()) center->PlaySound(name);
}
