#pragma once

#include "engine/scene/Component.h"

class Button;
class Image;

/// A child of a button that shows a rewarded advert: it holds the button off, under a spinner, until one has loaded.
class LoadingRewardAd : public Component {
public:
    static void Describe(Schema<LoadingRewardAd>& schema);

    void StopLoading() { SetLoading(false); }

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine Watch();
    void SetLoading(bool loading);

    std::string ADID = "Reward";
    Ref<Node> LoadingImage;
    Ref<Image> DisableImage;
    Ref<Button> ParentButton;
};
