#pragma once

#include "engine/animation/Tween.h"
#include "framework/ui/zViewBehaviour.h"

class Image;

/// The centre's loading overlay: a dim with a spinning icon that closes itself after a time-out at the latest. With
/// no alpha and no icon it only blocks touches.
class uie_Loading : public zViewBehaviour {
public:
    static void Describe(Schema<uie_Loading>& schema);
    static constexpr float kFadeSeconds = 0.18f;
    static constexpr float kTurnSeconds = 2;

    void Open(float alpha, float timeOut, float iconScale);
    void Close();
    void OnBackKeyClicked() {}

private:
    Ref<Image> BackgroundImage;
    Ref<Node> LoadingImage;
    Tween m_spin;
};
