#include "game/shops/partners/AlmediaPopupBackClose.h"

#include "engine/ui/Button.h"
#include "framework/services/screen/nvBackKey.h"

REGISTER_COMPONENT(AlmediaPopupBackClose, Component);

void AlmediaPopupBackClose::Describe(Schema<AlmediaPopupBackClose>& schema) {
    schema.Optional("closeButton", &AlmediaPopupBackClose::closeButton)
        .Optional("backgroundButton", &AlmediaPopupBackClose::backgroundButton)
        .Handler("OnBackKeyClicked", &AlmediaPopupBackClose::OnBackKeyClicked);
}

void AlmediaPopupBackClose::Awake() {
    if (!backgroundButton) return;
    backgroundButton->OnClick.Unsubscribe(this);
    backgroundButton->OnClick.Subscribe(this, [this] { CloseNow(); });
}

void AlmediaPopupBackClose::OnEnable() {
    // The popup may come before any screen of the game has set the stack up.
    if (!nvBackKey::IsLive() && !nvBackKey::IsDisabled()) nvBackKey::Init();
    nvBackKey::Push(GetNode());
}

void AlmediaPopupBackClose::OnDisable() {
    nvBackKey::Pop(GetNode());
}

void AlmediaPopupBackClose::CloseNow() {
    if (closeButton) closeButton->Click();
}
