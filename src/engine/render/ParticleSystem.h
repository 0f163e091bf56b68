#pragma once

#include <random>
#include <vector>

#include "engine/render/Graphic.h"

/// Throws out short-lived sprites. Everything about it is set in the screen file; see docs/drawing.md. A setting that
/// is a `Vec2` range is drawn between its two numbers for each particle. It has its own chance, so an effect never
/// changes the course of a seeded game.
class ParticleSystem : public Graphic {
public:
    static void Describe(Schema<ParticleSystem>& schema);

    ParticleSystem();

    // These three also reach the systems on active nodes below, so that one effect can be made of several.

    /// Starts from the beginning, leaving the living particles alone. A looping system that is emitting just goes on.
    void Play();
    /// Stops emitting; the living particles finish.
    void Stop();
    void Clear();
    void Restart() {
        Clear();
        Play();
    }

    void Emit(int count);
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    /// The sprites that its particles pick from.
    const std::vector<SpritePtr>& Sprites() const { return m_sprites; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    /// Particles a second, while emitting.
    float Rate = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void BuildMesh(Mesh& mesh) override;

private:
    enum class Shape { Circle, Ring, Rect };
    enum class Ending { Stay, Deactivate, Destroy };

    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, spin, swayPhase;
        Color color;
        int sprite;
    };

    void LateUpdate() override;
    void Begin();
    void Advance(float seconds);
    void AdvanceEmission(float seconds);
    Particle Spawn();
    float Between(Vec2 range);
    int Among(std::size_t count);
    template <class Act>
    void ForThisAndBelow(Node& node, Act act);

    std::vector<SpritePtr> m_sprites;
    std::vector<Color> m_colors;
    bool m_playOnEnable = true;
    bool m_loop = false;
    bool m_prewarm = false;
    bool m_unscaled = false;
    bool m_worldSpace = false;
    bool m_faceMotion = false;
    float m_delay = 0;
    float m_duration = 1;
    int m_burst = 0;
    int m_limit = 500;
    Shape m_shape = Shape::Circle;
    float m_radius = 0;
    Vec2 m_direction{0, 360};
    Vec2 m_speed{100, 100};
    Vec2 m_lifetime{1, 1};
    Vec2 m_startSize{32, 32};
    Vec2 m_startRotation;
    Vec2 m_spin;
    float m_gravity = 0;
    float m_drag = 0;
    float m_sway = 0;
    std::vector<float> m_sizeOverLife;
    std::vector<float> m_alphaOverLife{1, 1, 0};
    Ending m_ending = Ending::Stay;

    std::vector<Particle> m_particles;
    std::minstd_rand m_chance;
    bool m_emitting = false;
    bool m_burstDue = false;
    float m_time = 0;
    float m_owed = 0;
};
