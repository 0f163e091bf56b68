#include "game/shell/widgets/LoadingRewardAd.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/online/ads/nvAdsMng.h"

REGISTER_COMPONENT(LoadingRewardAd, Component);

void LoadingRewardAd::Describe(Schema<LoadingRewardAd>& schema) {
    schema.Field("ADID", &LoadingRewardAd::ADID).Field("LoadingImage", &LoadingRewardAd::LoadingImage);
}

void LoadingRewardAd::OnEnable() {
    DisableImage = GetComponent<Image>();
    ParentButton = GetComponentInParent<Button>();
    if (ParentButton) StartRoutine(Watch());
}

Routine LoadingRewardAd::Watch() {
    co_await NextFrame();
    SetLoading(!nvAdsMng::inst()->IsRewardAdLoaded(ADID));
    nvAdsMng::inst()->OnRewardAd.Subscribe(this, [this](nvAdAction action) {
        if (action == nvAdAction::Load) StopLoading();
    });
}

void LoadingRewardAd::OnDisable() {
    if (nvAdsMng::inst()) nvAdsMng::inst()->OnRewardAd.Unsubscribe(this);
    StopLoading();
}

void LoadingRewardAd::SetLoading(bool loading) {
    if (!ParentButton) return;
    ParentButton->SetInteractable(!loading);
    if (DisableImage) DisableImage->SetEnabled(loading);
    LoadingImage->SetActive(loading);
}
