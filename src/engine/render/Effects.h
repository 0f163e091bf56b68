#pragma once

#include "engine/render/Graphic.h"

/// A component that, while it is enabled, gives the graphic on its node a material of its own. Its public fields may
/// be changed at any time.
class MaterialEffect : public Component {
protected:
    explicit MaterialEffect(Shader shader) : m_material(std::make_shared<Material>(shader)) {}

    void OnEnable() override;
    void OnDisable() override;

    virtual void Send(Material& material) = 0;
    /// False while the effect changes nothing, which saves its draw call.
    virtual bool IsVisible() const { return true; }

private:
    void LateUpdate() override;
    void Wear(bool wear);

    MaterialPtr m_material;
    Ref<Graphic> m_graphic;
};

/// Greys, washes and blurs a graphic, each by a strength from 0 to 1.
class ToneEffect : public MaterialEffect {
public:
    enum class Tone { None, Grey, Sepia, Negative };

    static void Describe(Schema<ToneEffect>& schema);

    ToneEffect() : MaterialEffect(Shader::Tone) {}

    Tone Mode = Tone::Grey;
    float EffectFactor = 1;
    Color WashColor;
    float ColorFactor = 0;
    float BlurFactor = 0;

private:
    void Send(Material& material) override;
};

/// A band of light on a graphic. It can sweep across by itself.
class ShineEffect : public MaterialEffect {
public:
    static void Describe(Schema<ShineEffect>& schema);

    ShineEffect() : MaterialEffect(Shader::Shine) {}

    /// Sweeps once from the start, or again and again if `Loop` is set.
    void Play();
    void Stop() { m_playing = false; }

    /// Where the band is: off one side at 0 and off the other at 1.
    float EffectFactor = 0.5f;
    float Width = 0.25f;
    float Rotation = -30;
    float Softness = 1;
    float Brightness = 1;
    /// From white light at 0 to a brightening of the picture's own colours at 1.
    float Gloss = 0;

    bool PlayOnEnable = false;
    bool Loop = true;
    float Duration = 0.8f;
    float LoopDelay = 1.5f;

private:
    void OnEnable() override;
    void Update() override;
    void Send(Material& material) override;
    bool IsVisible() const override { return EffectFactor > 0 && EffectFactor < 1; }

    bool m_playing = false;
    float m_time = 0;
};

/// Draws a dark copy of a graphic behind it, or with `outline` eight copies all round.
class ShadowEffect : public MeshEffect {
public:
    static void Describe(Schema<ShadowEffect>& schema);

    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    Color GetColor() const { return m_color; }
    void SetColor(Color color);

    void Modify(Mesh& mesh) override;

private:
    Vec2 m_offset{0, -4};
    Color m_color{0, 0, 0, 0.5f};
    bool m_outline = false;
    Mesh m_original;
};

/// Shades a graphic from one colour at its top, or left, to another at the far side.
class GradientEffect : public MeshEffect {
public:
    static void Describe(Schema<GradientEffect>& schema);

    void SetColors(Color from, Color to);
    /// Moves the shade along the graphic: at 1 the whole of it takes the far colour, at -1 the near one.
    void SetOffset(float offset);
    float Offset() const { return m_offset; }

    void Modify(Mesh& mesh) override;

private:
    Color m_from;
    Color m_to;
    bool m_horizontal = false;
    float m_offset = 0;
};
