#include "framework/ui/effects/nvRadialColorRevealController.h"

#include "engine/ui/Image.h"

REGISTER_COMPONENT(nvRadialColorRevealController, Component);

void nvRadialColorRevealController::Describe(Schema<nvRadialColorRevealController>& schema) {
    using Self = nvRadialColorRevealController;
    schema.Field("progress", &Self::progress)
        .Field("duration", &Self::duration)
        .Field("softness", &Self::softness)
        .Field("centerX", &Self::centerX)
        .Field("centerY", &Self::centerY)
        .Field("grayscaleAmount", &Self::grayscaleAmount)
        .Field("sepiaEnabled", &Self::sepiaEnabled)
        .Field("sepiaAmount", &Self::sepiaAmount)
        .Field("sepiaColor", &Self::sepiaColor)
        .Field("sparkleEnabled", &Self::sparkleEnabled)
        .Field("sparkleIntensity", &Self::sparkleIntensity)
        .Field("sparkleSizeMin", &Self::sparkleSizeMin)
        .Field("sparkleSizeMax", &Self::sparkleSizeMax)
        .Field("sparkleSpeed", &Self::sparkleSpeed)
        .Field("sparkleDensity", &Self::sparkleDensity)
        .Field("sparkleAmount", &Self::sparkleAmount)
        .Field("sparkleColor", &Self::sparkleColor)
        .Field("easeType", &Self::EaseType)
        .Field("overshoot", &Self::Overshoot)
        .Handler("PlayReveal", &Self::OnClickReveal)
        .Handler("SetProgress", &Self::SetProgress);
}

void nvRadialColorRevealController::OnEnable() {
    SetUpMaterial();
    Show(progress);
}

void nvRadialColorRevealController::SetUpMaterial() {
    const Ref<Image> image = GetComponent<Image>();
    const MaterialPtr worn = image ? image->GetMaterial() : nullptr;
    if (!worn || worn == m_material || worn->GetShader() != Material::Find(SHADER_NAME)->GetShader()) return;
    m_material = worn->Copy();
    image->SetMaterial(m_material);
}

void nvRadialColorRevealController::SetProgress(float value) {
    Show(Clamp01(value));
}

void nvRadialColorRevealController::SetColor() {
    Stop();
    Show(1);
}

void nvRadialColorRevealController::SetGrayscale() {
    Stop();
    Show(0);
}

void nvRadialColorRevealController::PlayAnimation(float from, float to, std::function<void()> onComplete) {
    Stop();
    Show(from);
    m_tween = Tween::Value(this, from, to, duration, [this](float value) { Show(value); })
                  .SetEase(EaseType, Overshoot)
                  .SetUnscaled();
    if (onComplete) m_tween.OnComplete(this, std::move(onComplete));
}

void nvRadialColorRevealController::Show(float value) {
    progress = value;
    if (!m_material) return;
    m_material->SetFloat("_Progress", progress);
    m_material->SetFloat("_Softness", softness);
    m_material->SetFloat("_CenterX", centerX);
    m_material->SetFloat("_CenterY", centerY);
    m_material->SetFloat("_GrayscaleAmount", grayscaleAmount);
    m_material->SetFloat("_SepiaEnabled", sepiaEnabled);
    m_material->SetFloat("_SepiaAmount", sepiaAmount);
    m_material->SetColor("_SepiaColor", sepiaColor);
    m_material->SetFloat("_SparkleEnabled", sparkleEnabled);
    m_material->SetFloat("_SparkleIntensity", sparkleIntensity);
    m_material->SetFloat("_SparkleSizeMin", sparkleSizeMin);
    m_material->SetFloat("_SparkleSizeMax", sparkleSizeMax);
    m_material->SetFloat("_SparkleSpeed", sparkleSpeed);
    m_material->SetFloat("_SparkleDensity", sparkleDensity);
    m_material->SetFloat("_SparkleAmount", sparkleAmount);
    m_material->SetColor("_SparkleColor", sparkleColor);
}
