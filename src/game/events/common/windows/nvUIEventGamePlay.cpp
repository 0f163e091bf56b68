#include "game/events/common/windows/nvUIEventGamePlay.h"

#include "game/events/common/nvUIEventMain.h"

REGISTER_COMPONENT(nvUIEventGamePlay, zViewBehaviour);

void nvUIEventGamePlay::Describe(Schema<nvUIEventGamePlay>& schema) {
    schema.Handler("OnClose", &nvUIEventGamePlay::OnClose)
        .Handler("OnBackKeyClicked", &nvUIEventGamePlay::OnBackKeyClicked)
        .Handler("OnClickGamePlay", &nvUIEventGamePlay::OnClickGamePlay);
}

void nvUIEventGamePlay::Open(nvUIEventMain* main) {
    m_main = main;
    SetActive(false);
    show();
}

void nvUIEventGamePlay::Close() {
    if (!isVisible()) return;
    hide();
    GetNode()->Destroy();
}

void nvUIEventGamePlay::OnClose() {
    if (m_main) m_main->PlayClickSound();
    Close();
}

void nvUIEventGamePlay::OnClickGamePlay() {
    const Ref<nvUIEventMain> main = m_main;
    OnClose();
    if (main) main->OnGamePlay();
}
