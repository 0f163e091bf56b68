#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class RawImage;

/// Slides a repeating picture across the raw image on its node for ever, as a backdrop.
class nvScrollingTileImage : public Component {
public:
    static void Describe(Schema<nvScrollingTileImage>& schema);

    void Initialize();
    void SetImage(SpritePtr picture);
    /// In pictures a second.
    void SetSpeed(float speed) { scrollSpeed = speed; }
    float GetSpeed() const { return scrollSpeed; }
    /// The way that the picture travels, in degrees anticlockwise from the right.
    void SetDirectionAngle(float angle) { directionAngle = angle; }
    float GetDirectionAngle() const { return directionAngle; }
    void SetAlpha(float alpha);
    /// How often the picture repeats across the node.
    void SetTiling(float x, float y);
    void SetTintColor(Color color);
    Color GetTintColor() const { return tintColor; }
    void Pause() { m_isPaused = true; }
    void Resume() { m_isPaused = false; }
    bool IsPaused() const { return m_isPaused; }

protected:
    void Awake() override { Initialize(); }
    void OnEnable() override { Initialize(); }
    void Update() override;

private:
    void Advance(float seconds);
    void ApplyColor();
    void ApplyWindow();

    SpritePtr image;
    float imageAlpha = 1;
    Color tintColor;
    float scrollSpeed = 0.1f;
    float directionAngle = 180;
    bool prewarm = true;
    float prewarmTime = 2;
    bool randomStartOffset = false;
    float tilingX = 3, tilingY = 3;

    Ref<RawImage> rawImage;
    Vec2 offset;
    bool m_isPaused = false;
};
