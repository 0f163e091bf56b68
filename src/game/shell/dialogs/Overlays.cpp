#include "game/shell/dialogs/Overlays.h"

#include "engine/animation/Tween.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/screen/nvBackKey.h"

REGISTER_COMPONENT(ScreenCover, GamePopup);
REGISTER_COMPONENT(uiLoading, ScreenCover);
REGISTER_COMPONENT(uiLoading2, ScreenCover);
REGISTER_COMPONENT(uiLoading3, uiLoading2);
REGISTER_COMPONENT(uiLockScreen, ScreenCover);
REGISTER_COMPONENT(uiScreenTransition, ScreenCover);

namespace {

constexpr float kFadeTime = 0.18f;

}  // namespace

void ScreenCover::Close() {
    if (!isVisible()) return;
    CancelInvoke("Close");
    nvBackKey::Remove(GetNode());
    GamePopup::Close();
}

void ScreenCover::CloseAfter(float seconds) {
    Invoke("Close", seconds, [this] { Close(); });
}

void uiLoading::Describe(Schema<uiLoading>& schema) {
    schema.Field("i_imgBackground", &uiLoading::i_imgBackground).Field("_loadingText", &uiLoading::_loadingText);
}

void uiLoading::Open(float alpha, float timeOut, const std::string& text) {
    CancelInvoke("Close");
    if (!isVisible()) {
        show();
        i_imgBackground->SetAlpha(alpha == 1 ? 1 : 0);
    }
    Tween::KillAll(i_imgBackground);
    Tween::Fade(i_imgBackground, alpha, kFadeTime);
    _loadingText->SetActive(!text.empty());
    if (!text.empty()) _loadingText->SetText(nvLangMng::GetText(Strings::TrimStart(text, "#"), text));
    CloseAfter(timeOut);
}

void uiLoading2::Describe(Schema<uiLoading2>& schema) {
    schema.Field("i_imgBackground", &uiLoading2::i_imgBackground);
}

void uiLoading2::Open(float alpha, Main::Action action) {
    show();
    Breadcrumb("Open");
    i_imgBackground->SetAlpha(alpha == 1 ? 1 : 0);
    const Tween fade = Tween::Fade(i_imgBackground, alpha, kFadeTime);
    if (action) fade.OnComplete(this, std::move(action));
    CloseAfter(kTimeOut);
}

void uiLockScreen::Open() {
    show();
    CloseAfter(kTimeOut);
}

void uiScreenTransition::Describe(Schema<uiScreenTransition>& schema) {
    schema.Field("MaskImage", &uiScreenTransition::MaskImage)
        .Field("MaskMaxScale", &uiScreenTransition::MaskMaxScale)
        .Field("FadeInTime", &uiScreenTransition::FadeInTime)
        .Field("FadeOutTime", &uiScreenTransition::FadeOutTime);
}

void uiScreenTransition::Fade(float from, float to, float seconds, Main::Action callback) {
    show();
    MaskImage->SetScale(from);
    Tween::Scale(MaskImage, to, seconds).OnComplete(this, [this, callback = std::move(callback)] {
        Close();
        if (callback) callback();
    });
}
