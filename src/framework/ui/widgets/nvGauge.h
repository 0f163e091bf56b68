#pragma once

#include <functional>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class Label;

/// A progress bar as wide as its node, with a label that counts along. The label's first text is its pattern: "0/10"
/// and "{0}/{1}" both show the value and the maximum.
///
/// Its first enabling empties it, so set it once it shows.
class nvGauge : public Component {
public:
    /// As a value: draw the present one again, as after a change of `GaugeMax`.
    static constexpr float kRedraw = -9999;

    static void Describe(Schema<nvGauge>& schema);

    /// Clamps the value to 0..`GaugeMax` and moves the bar there, at once if `bFast`. `actComplete` never runs if
    /// another value is set before the bar arrives.
    void SetGauge(float fGauge, bool bFast = false, std::function<void()> actComplete = {});
    /// -1 while unset.
    float Gauge() const { return m_fGauge; }
    /// Moves the bar there, as `SetGauge` does.
    void Gauge(float value) { SetGauge(value); }
    /// Forgets the value, so that the next one is drawn whatever it is.
    void ClearGauge() { m_fGauge = kUnset; }
    float GetPercent() const { return GaugeMax > 0 ? m_fGauge / GaugeMax * 100 : 0; }
    void CompleteAnimation();
    void Init() {}

    float GaugeMax = 100;
    Ease GaugeEase = Ease::Linear;
    float GaugeTime = 1;
    Ref<Node> GaugeImage;
    Ref<Label> GaugeText;

protected:
    void OnEnable() override;
    void OnRectChanged() override;

private:
    /// Reads the label's pattern and sets the gauge at its start, once.
    void Create();
    static constexpr float kUnset = -1;

    Vec2 BarSize() const;
    void WriteLabel(float value);

    float GaugeRate = 1;  // The share of the node's width that a full bar takes.
    float MinWidth = 0;   // Of a bar that is not empty, so that its round ends keep their shape.
    float StartValue = 0;

    std::string m_sGaugeFmt = "{0}/{1}";
    float m_fMaxWidth = 0;
    float m_fGauge = kUnset;
    Tween m_tweenerBar, m_tweenerNumber;
    bool m_bCreate = false;
};
