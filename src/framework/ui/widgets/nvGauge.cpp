#include "framework/ui/widgets/nvGauge.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(nvGauge, Component);

namespace {

/// Turns the numbers of a sample text, those in its tags apart, into placeholders.
std::string PatternOf(const std::string& sample) {
    if (Strings::Contains(sample, "{0}")) return sample;
    static const Regex number(R"((\d+)(?![^<>]*>))");
    int next = 0;
    return number.Replace(sample, [&](const RegexMatch&) { return "{" + std::to_string(next++) + "}"; });
}

}  // namespace

void nvGauge::Describe(Schema<nvGauge>& schema) {
    schema.Field("GaugeImage", &nvGauge::GaugeImage)
        .Field("GaugeRate", &nvGauge::GaugeRate)
        .Field("GaugeMax", &nvGauge::GaugeMax)
        .Field("GaugeEase", &nvGauge::GaugeEase)
        .Field("GaugeTime", &nvGauge::GaugeTime)
        .Optional("GaugeText", &nvGauge::GaugeText)
        .Field("MinWidth", &nvGauge::MinWidth)
        .Field("StartValue", &nvGauge::StartValue);
}

void nvGauge::OnEnable() {
    Create();
}

// The label's own text tells the pattern that the gauge writes it in (none, for one that shows no figures): a gauge set
// while its window is still hidden, as one made ready ahead, reads it first.
void nvGauge::Create() {
    if (std::exchange(m_bCreate, true)) return;
    m_fMaxWidth = GetNode()->Size().x * GaugeRate;
    if (GaugeText) m_sGaugeFmt = PatternOf(GaugeText->Text());
    ClearGauge();
    SetGauge(StartValue, true);
    if (StartValue == 0) ClearGauge();
}

// A layout may settle the gauge's width after it was first shown.
void nvGauge::OnRectChanged() {
    if (!m_bCreate) return;
    m_fMaxWidth = GetNode()->Size().x * GaugeRate;
    if (m_tweenerBar.IsActive()) {
        m_tweenerBar.Retarget(BarSize(), 0);
    } else {
        GaugeImage->SetSizeDelta(BarSize());
    }
}

void nvGauge::SetGauge(float fGauge, bool bFast, std::function<void()> actComplete) {
    Create();
    if (fGauge != m_fGauge) {
        const float before = m_fGauge;
        if (fGauge != kRedraw) m_fGauge = Clamp(fGauge, 0.f, GaugeMax);
        Tween::KillAll(GaugeImage);
        m_tweenerNumber.Kill();

        if (!bFast && GaugeTime != 0) {
            m_tweenerBar = Tween::SizeDelta(GaugeImage, BarSize(), GaugeTime).SetEase(GaugeEase);
            if (actComplete) m_tweenerBar.OnComplete(this, std::move(actComplete));
            if (!GaugeText) return;
            m_tweenerNumber =
                Tween::Value(this, std::trunc(before), std::trunc(m_fGauge), GaugeTime, [this](float value) {
                    WriteLabel(std::max(std::round(value), 0.f));
                }).SetEase(GaugeEase);
            return;
        }
        GaugeImage->SetSizeDelta(BarSize());
    }
    if (actComplete) actComplete();
    WriteLabel(m_fGauge);
}

void nvGauge::CompleteAnimation() {
    const Tween number = m_tweenerNumber;  // The bar's callback may start another.
    m_tweenerBar.Complete();
    number.Complete();
}

Vec2 nvGauge::BarSize() const {
    const float width = GaugeMax > 0 ? Clamp01(m_fGauge / GaugeMax) * m_fMaxWidth : 0;
    return {width > 0 ? std::max(width, MinWidth) : 0, GaugeImage->SizeDelta().y};
}

void nvGauge::WriteLabel(float value) {
    if (GaugeText)
        GaugeText->SetText(Format(m_sGaugeFmt, std::max(Numbers::ToInt(value), 0), Numbers::ToInt(GaugeMax)));
}
