#include "framework/ui/widgets/nvScrollingTileImage.h"

#include "engine/core/Random.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(nvScrollingTileImage, Component);

void nvScrollingTileImage::Describe(Schema<nvScrollingTileImage>& schema) {
    schema.Field("image", &nvScrollingTileImage::image)
        .Field("imageAlpha", &nvScrollingTileImage::imageAlpha)
        .Field("tintColor", &nvScrollingTileImage::tintColor)
        .Field("scrollSpeed", &nvScrollingTileImage::scrollSpeed)
        .Field("directionAngle", &nvScrollingTileImage::directionAngle)
        .Field("prewarm", &nvScrollingTileImage::prewarm)
        .Field("prewarmTime", &nvScrollingTileImage::prewarmTime)
        .Field("randomStartOffset", &nvScrollingTileImage::randomStartOffset)
        .Field("tilingX", &nvScrollingTileImage::tilingX)
        .Field("tilingY", &nvScrollingTileImage::tilingY);
}

void nvScrollingTileImage::Initialize() {
    if (!rawImage) rawImage = GetComponent<RawImage>();
    if (!rawImage) return;
    if (image) rawImage->SetSprite(image);
    ApplyColor();
    offset = randomStartOffset ? Vec2{Random::Value(), Random::Value()} : Vec2{};
    Advance(!randomStartOffset && prewarm && prewarmTime > 0 ? prewarmTime : 0);
}

void nvScrollingTileImage::SetImage(SpritePtr picture) {
    image = std::move(picture);
    if (rawImage) rawImage->SetSprite(image);
}

void nvScrollingTileImage::SetAlpha(float alpha) {
    imageAlpha = Clamp01(alpha);
    ApplyColor();
}

void nvScrollingTileImage::SetTiling(float x, float y) {
    tilingX = x;
    tilingY = y;
    ApplyWindow();
}

void nvScrollingTileImage::SetTintColor(Color color) {
    tintColor = color;
    ApplyColor();
}

void nvScrollingTileImage::Update() {
    if (rawImage && rawImage->GetTexture() && !m_isPaused) Advance(Time::Delta());
}

void nvScrollingTileImage::Advance(float seconds) {
    // The window on the picture moves against the way that the picture seems to.
    offset -= Vec2{scrollSpeed * seconds, 0}.Rotated(directionAngle);
    offset -= Vec2{std::floor(offset.x), std::floor(offset.y)};
    ApplyWindow();
}

void nvScrollingTileImage::ApplyColor() {
    if (rawImage) rawImage->SetColor(tintColor.WithAlpha(imageAlpha));
}

void nvScrollingTileImage::ApplyWindow() {
    if (rawImage) rawImage->SetUvRect({offset.x, offset.y, tilingX, tilingY});
}
