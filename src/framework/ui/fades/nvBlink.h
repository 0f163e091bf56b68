#pragma once

#include <optional>

#include "engine/render/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/motion/MotionWidget.h"

/// Blinks a group or a graphic between two alphas. With neither set, it takes its own node's.
class nvBlink : public MotionWidget {
public:
    static void Describe(Schema<nvBlink>& schema);

    void Play();
    /// Notes the alpha that Stop restores, once.
    void CacheOrig();
    float GetAlpha() const;
    void SetAlpha(float alpha);

    Ref<CanvasGroup> _canvasGroup;
    Ref<Graphic> _graphic;
    float _minAlpha = 0.2f;
    float _maxAlpha = 1;
    float _duration = 0.5f;  ///< Half a blink.
    int _loopCount = 0;      ///< Blinks; below 1 is endless.
    Ease _ease = Ease::InOutSine;

protected:
    void Awake() override { CacheOrig(); }
    void Begin() override { Play(); }
    void Rest() override;

private:
    std::optional<float> m_origAlpha;
};
