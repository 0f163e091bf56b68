#include "engine/render/Effects.h"

#include <algorithm>
#include <utility>

#include "engine/ui/ScreenDim.h"

namespace {

Color Multiplied(Color32 color, Color by) {
    return Color{color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f} * by;
}

}  // namespace

REGISTER_COMPONENT(MaterialEffect, Component);

void MaterialEffect::OnEnable() {
    m_graphic = GetComponent<Graphic>();
    LateUpdate();
}

void MaterialEffect::OnDisable() {
    Wear(false);
}

void MaterialEffect::LateUpdate() {
    Wear(IsVisible());
    if (IsVisible()) Send(*m_material);
}

/// A material that somebody else has given the graphic, such as the grey one, is left in place.
void MaterialEffect::Wear(bool wear) {
    if (!m_graphic) return;
    if (wear && !m_graphic->GetMaterial()) m_graphic->SetMaterial(m_material);
    if (!wear && m_graphic->GetMaterial() == m_material) m_graphic->SetMaterial(nullptr);
}

REGISTER_COMPONENT(ToneEffect, MaterialEffect);

void ToneEffect::Describe(Schema<ToneEffect>& schema) {
    schema.Field("tone", &ToneEffect::Mode, {"none", "grey", "sepia", "negative"})
        .Field("factor", &ToneEffect::EffectFactor)
        .Field("color", &ToneEffect::WashColor)
        .Field("colorFactor", &ToneEffect::ColorFactor)
        .Field("blur", &ToneEffect::BlurFactor);
}

void ToneEffect::Send(Material& material) {
    material.SetFloat("_Grey", Mode == Tone::Grey ? EffectFactor : 0);
    material.SetFloat("_Sepia", Mode == Tone::Sepia ? EffectFactor : 0);
    material.SetFloat("_Negative", Mode == Tone::Negative ? EffectFactor : 0);
    material.SetColor("_Color", WashColor);
    material.SetFloat("_ColorFactor", ColorFactor);
    material.SetFloat("_Blur", BlurFactor);
}

REGISTER_COMPONENT(ShineEffect, MaterialEffect);

void ShineEffect::Describe(Schema<ShineEffect>& schema) {
    schema.Field("factor", &ShineEffect::EffectFactor)
        .Field("width", &ShineEffect::Width)
        .Field("angle", &ShineEffect::Rotation)
        .Field("softness", &ShineEffect::Softness)
        .Field("brightness", &ShineEffect::Brightness)
        .Field("gloss", &ShineEffect::Gloss)
        .Field("play", &ShineEffect::PlayOnEnable)
        .Field("loop", &ShineEffect::Loop)
        .Field("duration", &ShineEffect::Duration)
        .Field("loopDelay", &ShineEffect::LoopDelay)
        .Handler("Play", &ShineEffect::Play);
}

void ShineEffect::OnEnable() {
    if (PlayOnEnable) Play();
    MaterialEffect::OnEnable();
}

void ShineEffect::Play() {
    m_playing = true;
    m_time = EffectFactor = 0;
}

void ShineEffect::Update() {
    // One that sweeps again and again rests under a window's dim, as a medal's on the board under a popup does.
    if (!m_playing || (Loop && ScreenDim::Over(*GetNode()))) return;
    m_time += Time::Delta();
    EffectFactor = Duration > 0 ? Clamp01(m_time / Duration) : 1;
    if (m_time < Duration + LoopDelay) return;
    // What is over keeps the rhythm, so that shines that start together stay together.
    m_time = Duration + LoopDelay > 0 ? m_time - (Duration + LoopDelay) : 0;
    m_playing = Loop;
}

void ShineEffect::Send(Material& material) {
    material.SetFloat("_Location", EffectFactor);
    material.SetFloat("_Width", Width);
    material.SetFloat("_Rotation", Rotation);
    material.SetFloat("_Softness", Softness);
    material.SetFloat("_Brightness", Brightness);
    material.SetFloat("_Gloss", Gloss);
}

REGISTER_COMPONENT(ShadowEffect, MeshEffect);

void ShadowEffect::Describe(Schema<ShadowEffect>& schema) {
    schema.Field("offset", &ShadowEffect::m_offset)
        .Field("color", &ShadowEffect::m_color)
        .Field("outline", &ShadowEffect::m_outline);
}

void ShadowEffect::SetOffset(Vec2 offset) {
    m_offset = offset;
    Refresh();
}

void ShadowEffect::SetColor(Color color) {
    m_color = color;
    Refresh();
}

void ShadowEffect::Modify(Mesh& mesh) {
    std::swap(mesh, m_original);
    mesh.Clear();
    for (int copy = 0; copy < (m_outline ? 8 : 1); ++copy) {
        const int first = mesh.VertexCount();
        mesh.Append(m_original);
        for (Vertex& vertex : mesh.Vertices().subspan(first)) {
            vertex.position += m_offset.Rotated(45.f * copy);
            vertex.color = m_color.WithAlpha(m_color.a * vertex.color.a / 255);
        }
    }
    mesh.Append(m_original);
}

REGISTER_COMPONENT(GradientEffect, MeshEffect);

void GradientEffect::Describe(Schema<GradientEffect>& schema) {
    schema.Field("from", &GradientEffect::m_from)
        .Field("to", &GradientEffect::m_to)
        .Field("horizontal", &GradientEffect::m_horizontal)
        .Field("offset", &GradientEffect::m_offset);
}

void GradientEffect::SetColors(Color from, Color to) {
    m_from = from;
    m_to = to;
    Refresh();
}

void GradientEffect::SetOffset(float offset) {
    if (offset == m_offset) return;
    m_offset = offset;
    Refresh();
}

void GradientEffect::Modify(Mesh& mesh) {
    const Rect rect = GetNode()->LocalRect();
    for (Vertex& vertex : mesh.Vertices()) {
        const float along = m_horizontal ? InverseLerp(rect.x, rect.Max().x, vertex.position.x)
                                         : InverseLerp(rect.Max().y, rect.y, vertex.position.y);
        vertex.color = Multiplied(vertex.color, Lerp(m_from, m_to, std::clamp(along + m_offset, 0.f, 1.f)));
    }
}
