#pragma once

#include <deque>
#include "engine/ui/Image.h"

/// Leaves fading after-images of its node's picture beside it as it moves.
class UI_Trail : public Component {
public:
    static void Describe(Schema<UI_Trail>& schema);

private:
    void Awake() override;
    void Update() override;
    Ref<Image> TakeAfterImage();

    SpritePtr trailSprite;
    float spawnInterval = 0.05f, fadeDuration = 0.3f;
    int trailCount = 10;
    float startAlpha = 1, endAlpha = 0;

    /// The oldest first.
    std::deque<Ref<Image>> pool;
    float timer = 0;
};
