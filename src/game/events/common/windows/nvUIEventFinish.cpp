#include "game/events/common/windows/nvUIEventFinish.h"

#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(nvUIEventFinish, zViewBehaviour);

void nvUIEventFinish::Describe(Schema<nvUIEventFinish>& schema) {
    schema.Optional("EventNameText", &nvUIEventFinish::EventNameText)
        .Field("EventGroup", &nvUIEventFinish::EventGroup)
        .Handler("OnClose", &nvUIEventFinish::OnClose)
        .Handler("OnBackKeyClicked", &nvUIEventFinish::OnBackKeyClicked)
        .Handler("OnClickStart", &nvUIEventFinish::OnClickStart);
}

void nvUIEventFinish::Open(const std::string& event, std::function<void()> result) {
    if (!nvTransform::AllHideChildsStartsWith(EventGroup, event)) {
        if (result) result();
        GetNode()->Destroy();
        return;
    }
    SetActive(false);
    m_actResult = std::move(result);
    show();
    if (EventNameText) EventNameText->SetText(nvLangMng::GetText("UIE_" + event));
}

void nvUIEventFinish::Close() {
    if (!isVisible()) return;
    OnClosing.Raise();
    hide();
    if (auto result = std::exchange(m_actResult, {})) result();
    GetNode()->Destroy();
}

void nvUIEventFinish::OnClose() {
    if (const auto center = nvUIEventCenter::inst()) center->PlaySound("click");
    Close();
}
