#include "game/board/popups/uiPowerModeOnOff.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Schema.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/Main/Main.h"
#include "game/shell/tutorial/TutorialMask.h"

REGISTER_COMPONENT(uiPowerModeOnOff, Component);
REGISTER_COMPONENT(uiPowerModeOn, GamePopup);

void uiPowerModeOnOff::Describe(Schema<uiPowerModeOnOff>& schema) {
    schema.Field("OnGroup", &uiPowerModeOnOff::OnGroup)
        .Field("OffGroup", &uiPowerModeOnOff::OffGroup)
        .Field("CanvasAlpha", &uiPowerModeOnOff::CanvasAlpha);
}

void uiPowerModeOnOff::ShowOn(bool on) {
    GetNode()->SetActive(true);
    OnGroup->SetActive(on);
    OffGroup->SetActive(!on);
    Tween::KillAll(GetNode());
    Tween::KillAll(CanvasAlpha.Get());
    CanvasAlpha->SetAlpha(1);
    GetNode()->SetScale(0);
    Tween::Scale(GetNode(), 1, 0.25f).SetEase(Ease::OutBack, 2.5f).OnComplete(this, [this, on] {
        Tween::Fade(CanvasAlpha.Get(), 0, 0.2f).SetDelay(on ? 2.5f : 0.65f).OnComplete(this, [this] {
            GetNode()->SetActive(false);
        });
    });
}

void uiPowerModeOnOff::CloseOn() {
    Tween::KillAll(GetNode());
    Tween::KillAll(CanvasAlpha.Get());
    OnGroup->SetActive(false);
}

void uiPowerModeOn::Describe(Schema<uiPowerModeOn>& schema) {}

void uiPowerModeOn::Open() {
    if (isVisible()) return;
    Breadcrumb("Open");
    show();
}

void uiPowerModeOn::Close() {
    if (!isVisible()) return;
    Main::SetClearTutorialMask(TutorialMask::PowerMode2X);
    GamePopup::Close();
}
