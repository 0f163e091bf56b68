#include "game/shell/dialogs/uiConfirm.h"

#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(uiConfirm, GamePopup);

void uiConfirm::Describe(Schema<uiConfirm>& schema) {
    schema.Field("mContentText", &uiConfirm::mContentText).Handler("OnClickButton", &uiConfirm::OnClickButton);
}

void uiConfirm::Open(const std::string& content, Main::TextAction callback) {
    show();
    Breadcrumb("Open");
    mContentText->SetText(content);
    m_onCallBack = std::move(callback);
    GameSnd::Play("alert");
}

void uiConfirm::OnClickButton(const std::string& result) {
    OnClose();
    if (const auto callback = std::exchange(m_onCallBack, nullptr)) callback(result);
}
