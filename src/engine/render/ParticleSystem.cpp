#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Stage.h"

namespace {

constexpr float kPrewarmStep = 1.f / 20;
constexpr float kSwayRadiansPerSecond = 2.5f;

struct ParticleSeeds : StageSystem {
    std::mt19937 next;
};

/// Reads between values that are spread evenly over a life. None is 1 throughout.
float Sample(const std::vector<float>& values, float progress) {
    if (values.empty()) return 1;
    const float at = Clamp01(progress) * (values.size() - 1);
    const auto index = static_cast<std::size_t>(at);
    return Lerp(values[index], values[std::min(index + 1, values.size() - 1)], at - index);
}

}  // namespace

REGISTER_COMPONENT(ParticleSystem, Graphic);

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    using Self = ParticleSystem;
    schema.Field("sprites", &Self::m_sprites)
        .Field("colors", &Self::m_colors)
        .Field("playOnEnable", &Self::m_playOnEnable)
        .Field("loop", &Self::m_loop)
        .Field("prewarm", &Self::m_prewarm)
        .Field("unscaled", &Self::m_unscaled)
        .Field("worldSpace", &Self::m_worldSpace)
        .Field("faceMotion", &Self::m_faceMotion)
        .Field("delay", &Self::m_delay)
        .Field("duration", &Self::m_duration)
        .Field("rate", &Self::Rate)
        .Field("burst", &Self::m_burst)
        .Field("limit", &Self::m_limit)
        .Field("shape", &Self::m_shape, {"circle", "ring", "rect"})
        .Field("radius", &Self::m_radius)
        .Field("direction", &Self::m_direction)
        .Field("speed", &Self::m_speed)
        .Field("lifetime", &Self::m_lifetime)
        .Field("startSize", &Self::m_startSize)
        .Field("startRotation", &Self::m_startRotation)
        .Field("spin", &Self::m_spin)
        .Field("gravity", &Self::m_gravity)
        .Field("drag", &Self::m_drag)
        .Field("sway", &Self::m_sway)
        .Field("sizeOverLife", &Self::m_sizeOverLife)
        .Field("alphaOverLife", &Self::m_alphaOverLife)
        .Field("ending", &Self::m_ending, {"stay", "deactivate", "destroy"})
        .Handler("Play", &Self::Play)
        .Handler("Stop", &Self::Stop)
        .Handler("Restart", &Self::Restart);
}

ParticleSystem::ParticleSystem() : m_chance(Stage::System<ParticleSeeds>().next()) {
    SetRaycastTarget(false);
}

template <class Act>
void ParticleSystem::ForThisAndBelow(Node& node, Act act) {
    if (const Ref<ParticleSystem> system = node.GetComponent<ParticleSystem>()) act(*system);
    for (Node* child : node.Children()) {
        if (child->ActiveSelf()) ForThisAndBelow(*child, act);
    }
}

void ParticleSystem::Play() {
    ForThisAndBelow(*GetNode(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
    ForThisAndBelow(*GetNode(), [](ParticleSystem& system) { system.m_emitting = false; });
}

void ParticleSystem::Clear() {
    ForThisAndBelow(*GetNode(), [](ParticleSystem& system) {
        system.m_particles.clear();
        system.MarkMeshDirty();
    });
}

void ParticleSystem::OnEnable() {
    if (m_playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    m_emitting = false;
    m_particles.clear();
    MarkMeshDirty();
}

void ParticleSystem::Begin() {
    if (m_emitting && m_loop) return;
    m_emitting = m_burstDue = true;
    m_time = -m_delay;
    m_owed = 0;
    if (!m_prewarm) return;
    for (float warmed = -m_delay; warmed < m_lifetime.y; warmed += kPrewarmStep) Advance(kPrewarmStep);
}

void ParticleSystem::LateUpdate() {
    if (!IsPlaying()) return;
    Advance(m_unscaled ? Time::UnscaledDelta() : Time::Delta());
    if (IsPlaying()) return;

    if (m_ending == Ending::Deactivate) SetActive(false);
    if (m_ending == Ending::Destroy) GetNode()->Destroy();
}

void ParticleSystem::Advance(float seconds) {
    const float kept = std::exp(-m_drag * seconds);
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity - Vec2{0, m_gravity * seconds}) * kept;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (m_emitting) AdvanceEmission(seconds);
    MarkMeshDirty();
}

void ParticleSystem::AdvanceEmission(float seconds) {
    m_time += seconds;
    if (m_time < 0) return;
    if (std::exchange(m_burstDue, false)) Emit(m_burst);

    m_owed = std::min(m_owed + Rate * std::min(seconds, m_time), static_cast<float>(m_limit));
    Emit(static_cast<int>(m_owed));
    m_owed -= std::floor(m_owed);

    if (m_time < m_duration) return;
    m_time = 0;
    m_emitting = m_burstDue = m_loop;
}

void ParticleSystem::Emit(int count) {
    for (; count > 0 && ParticleCount() < m_limit; --count) m_particles.push_back(Spawn());
    MarkMeshDirty();
}

ParticleSystem::Particle ParticleSystem::Spawn() {
    const Vec2 heading = Vec2{1, 0}.Rotated(Between(m_direction));
    Vec2 position = heading * m_radius;
    if (m_shape == Shape::Circle) position *= std::sqrt(Between({0, 1}));
    if (m_shape == Shape::Rect) {
        const Rect rect = GetNode()->LocalRect();
        position = {Between({rect.x, rect.Max().x}), Between({rect.y, rect.Max().y})};
    }
    Particle particle{.position = position,
                      .velocity = heading * Between(m_speed),
                      .age = 0,
                      .lifetime = std::max(Between(m_lifetime), 1e-3f),
                      .size = Between(m_startSize),
                      .rotation = Between(m_startRotation),
                      .spin = Between(m_spin),
                      .swayPhase = Between({0, 2 * kPi}),
                      .color = m_colors.empty() ? Color::White() : m_colors[Among(m_colors.size())],
                      .sprite = Among(m_sprites.size())};
    if (m_worldSpace) {
        const Affine& toCanvas = GetNode()->ToCanvas();
        particle.position = toCanvas * particle.position;
        particle.velocity = toCanvas.Direction(particle.velocity);
        particle.size *= toCanvas.xAxis.Length();
    }
    return particle;
}

float ParticleSystem::Between(Vec2 range) {
    return Lerp(range.x, range.y, static_cast<float>(m_chance()) / static_cast<float>(std::minstd_rand::max()));
}

int ParticleSystem::Among(std::size_t count) {
    return count > 1 ? static_cast<int>(m_chance() % count) : 0;
}

void ParticleSystem::BuildMesh(Mesh& mesh) {
    static const Sprite kSquare{.size = {1, 1}};
    const Affine toLocal = m_worldSpace ? GetNode()->ToCanvas().Inverse() : Affine{};
    for (const Particle& particle : m_particles) {
        const Sprite& sprite = m_sprites.empty() || !m_sprites[particle.sprite] ? kSquare : *m_sprites[particle.sprite];
        const float progress = particle.age / particle.lifetime;
        const float width = particle.size * Sample(m_sizeOverLife, progress);
        const Vec2 sway{m_sway * std::sin(particle.swayPhase + particle.age * kSwayRadiansPerSecond), 0};
        const float facing = m_faceMotion ? std::atan2(particle.velocity.y, particle.velocity.x) * kRadToDeg : 0;
        const Affine place = toLocal * Affine::From(particle.position + sway, particle.rotation + facing,
                                                    sprite.size * (width / sprite.size.x));
        const Color32 color = particle.color.WithAlpha(particle.color.a * Sample(m_alphaOverLife, progress));
        const auto corner = [&](Vec2 unit) { return Vertex{place * (unit - sprite.pivot), sprite.Uv(unit), color}; };
        mesh.Use(sprite.texture);
        mesh.AddQuad(corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1}));
    }
}
