#include "game/events/common/finish/uie_Loading.h"

#include "engine/ui/Image.h"

REGISTER_COMPONENT(uie_Loading, zViewBehaviour);

namespace {
constexpr const char* kCloseCall = "Close";
}  // namespace

void uie_Loading::Describe(Schema<uie_Loading>& schema) {
    schema.Field("BackgroundImage", &uie_Loading::BackgroundImage)
        .Optional("LoadingImage", &uie_Loading::LoadingImage)
        .Handler("OnBackKeyClicked", &uie_Loading::OnBackKeyClicked);
}

void uie_Loading::Open(float alpha, float timeOut, float iconScale) {
    show();
    Tween::KillAll(BackgroundImage);
    Color dim = BackgroundImage->GetColor();
    dim.a = alpha == 1 ? 1.f : 0.f;
    BackgroundImage->SetColor(dim);
    Tween::Fade(BackgroundImage, alpha, kFadeSeconds);
    if (LoadingImage) {
        if (m_spin) m_spin.Kill();
        LoadingImage->SetScale(iconScale);
        LoadingImage->SetActive(iconScale > 0);
        m_spin = Tween::Rotate(LoadingImage, -360, kTurnSeconds, Turn::Full)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    }
    CancelInvoke(kCloseCall);
    Invoke(kCloseCall, timeOut, [this] { Close(); });
}

void uie_Loading::Close() {
    if (!isVisible()) return;
    if (m_spin) m_spin.Kill();
    m_spin = {};
    CancelInvoke(kCloseCall);
    hide();
}
