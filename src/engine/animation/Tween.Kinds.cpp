#include <algorithm>
#include <random>

#include "engine/animation/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using Waypoints = std::vector<WaypointMotion::Waypoint>;

// A channel holds a plain pointer: a tween never runs once its target is gone.
template <auto Get, auto Set, class Target>
TweenChannel Whole(Target* target) {
    using Value = decltype((target->*Get)());
    return {[target] { return TweenValue((target->*Get)()); },
            [target](const TweenValue& value) { (target->*Set)(static_cast<Value>(value)); }};
}

template <auto Get, auto Set>
TweenChannel OneAxis(Node* node, int axis) {
    return {[node, axis] { return TweenValue((node->*Get)()[axis]); },
            [node, axis](const TweenValue& value) {
                Vec2 vector = (node->*Get)();
                vector[axis] = static_cast<float>(value);
                (node->*Set)(vector);
            }};
}

/// A vector of a node, whole or along one axis.
template <auto Get, auto Set>
TweenChannel Vector(Node* node, std::optional<int> axis) {
    return axis ? OneAxis<Get, Set>(node, *axis) : Whole<Get, Set>(node);
}

constexpr int X = 0, Y = 1;

TweenChannel WorldOf(Node* node, std::optional<int> axis = {}) {
    return Vector<&Node::Position, &Node::SetPosition>(node, axis);
}
TweenChannel LocalOf(Node* node, std::optional<int> axis = {}) {
    return Vector<&Node::LocalPosition, &Node::SetLocalPosition>(node, axis);
}
TweenChannel AnchoredOf(Node* node, std::optional<int> axis = {}) {
    return Vector<&Node::AnchoredPosition, &Node::SetAnchoredPosition>(node, axis);
}
TweenChannel ScaleOf(Node* node, std::optional<int> axis = {}) {
    return Vector<&Node::Scale, static_cast<void (Node::*)(Vec2)>(&Node::SetScale)>(node, axis);
}
TweenChannel RotationOf(Node* node) {
    return Whole<&Node::Rotation, &Node::SetRotation>(node);
}
TweenChannel ColorOf(Graphic* graphic) {
    return Whole<&Graphic::GetColor, &Graphic::SetColor>(graphic);
}

template <class Motion = TweenMotion, class... Args>
Tween Start(Object* target, float seconds, TweenChannel channel, Args... args) {
    if (!target || !target->IsAlive()) return {};
    return TweenSystem::Get().Create(target, seconds, std::make_unique<Motion>(std::move(channel), std::move(args)...),
                                     Ease::Unset);
}

int SwingCount(int vibrato, float seconds) {
    return static_cast<int>(Clamp(static_cast<float>(vibrato) * seconds, 2.f, 1000.f));
}

/// Each swing is weaker and slower than the one before.
Tween Punch(Node* node, TweenChannel channel, Vec2 punch, float seconds, int vibrato, float elasticity) {
    const int swings = SwingCount(vibrato, seconds);
    Waypoints waypoints;
    float time = 0;
    for (int i = 0; i < swings; ++i) {
        time += static_cast<float>(i + 1);
        const float strength = i == swings - 1 ? 0 : 1 - static_cast<float>(i) / static_cast<float>(swings);
        waypoints.push_back({time, punch * (i % 2 == 0 ? strength : -strength * Clamp01(elasticity))});
    }
    return Start<WaypointMotion>(node, seconds, std::move(channel), std::move(waypoints), Ease::OutQuad)
        .SetEase(Ease::Linear);
}

/// Shakes draw from chance of their own, so that a change of look cannot change a seeded game.
struct ShakeChance : StageSystem {
    float Within(float limit) { return limit * (static_cast<float>(Engine() % 2001) / 1000 - 1); }
    std::minstd_rand Engine;
};

Tween Shake(Node* node, TweenChannel channel, Vec2 strength, float seconds, int vibrato, float randomness,
            bool fadeOut) {
    ShakeChance& chance = Stage::System<ShakeChance>();
    const int swings = SwingCount(vibrato, seconds);
    // Along one axis a random direction would often give hardly any throw, so the throws just alternate there.
    const bool oneAxis = strength.x == 0 || strength.y == 0;
    float angle = chance.Within(180);
    Waypoints waypoints;
    float time = 0;
    for (int i = 0; i < swings; ++i) {
        time += fadeOut ? static_cast<float>(i + 1) : 1;
        const float stray = chance.Within(randomness);
        angle += 180 + stray;
        const float side = (i % 2 == 0 ? 1.f : -1.f) * std::cos(stray / 2 * kDegToRad);
        const Vec2 direction = oneAxis ? Vec2{side, side} : Vec2{1, 0}.Rotated(angle);
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(swings) : 1;
        waypoints.push_back({time, i == swings - 1 ? Vec2{} : direction * strength * fade});
    }
    return Start<WaypointMotion>(node, seconds, std::move(channel), std::move(waypoints), Ease::OutQuad)
        .SetEase(Ease::Linear);
}

}  // namespace

// ---- Nodes

Tween Tween::Move(Node* node, Vec2 to, float seconds) {
    return Start(node, seconds, WorldOf(node), to);
}
Tween Tween::MoveX(Node* node, float to, float seconds) {
    return Start(node, seconds, WorldOf(node, X), to);
}
Tween Tween::MoveY(Node* node, float to, float seconds) {
    return Start(node, seconds, WorldOf(node, Y), to);
}
Tween Tween::LocalMove(Node* node, Vec2 to, float seconds) {
    return Start(node, seconds, LocalOf(node), to);
}
Tween Tween::LocalMoveX(Node* node, float to, float seconds) {
    return Start(node, seconds, LocalOf(node, X), to);
}
Tween Tween::LocalMoveY(Node* node, float to, float seconds) {
    return Start(node, seconds, LocalOf(node, Y), to);
}
Tween Tween::AnchoredMove(Node* node, Vec2 to, float seconds) {
    return Start(node, seconds, AnchoredOf(node), to);
}
Tween Tween::AnchoredMoveX(Node* node, float to, float seconds) {
    return Start(node, seconds, AnchoredOf(node, X), to);
}
Tween Tween::AnchoredMoveY(Node* node, float to, float seconds) {
    return Start(node, seconds, AnchoredOf(node, Y), to);
}
Tween Tween::Scale(Node* node, Vec2 to, float seconds) {
    return Start(node, seconds, ScaleOf(node), to);
}
Tween Tween::Scale(Node* node, float to, float seconds) {
    return Scale(node, Vec2{to, to}, seconds);
}
Tween Tween::ScaleX(Node* node, float to, float seconds) {
    return Start(node, seconds, ScaleOf(node, X), to);
}
Tween Tween::ScaleY(Node* node, float to, float seconds) {
    return Start(node, seconds, ScaleOf(node, Y), to);
}

Tween Tween::Rotate(Node* node, float degrees, float seconds, Turn turn) {
    return turn == Turn::Shortest ? Start<ShortTurnMotion>(node, seconds, RotationOf(node), degrees)
                                  : Start(node, seconds, RotationOf(node), degrees);
}

Tween Tween::RotateY(Node* node, float degrees, float seconds) {
    return Start(node, seconds, OneAxis<&Node::Turn, &Node::SetTurn>(node, Y), degrees);
}

Tween Tween::SizeDelta(Node* node, Vec2 to, float seconds) {
    return Start(node, seconds, Whole<&Node::SizeDelta, &Node::SetSizeDelta>(node), to);
}

Tween Tween::Jump(Node* node, Vec2 to, float height, int jumps, float seconds) {
    return Start<JumpMotion>(node, seconds, WorldOf(node), to, height, jumps);
}

Tween Tween::LocalJump(Node* node, Vec2 to, float height, int jumps, float seconds) {
    return Start<JumpMotion>(node, seconds, LocalOf(node), to, height, jumps);
}

Tween Tween::AnchoredJump(Node* node, Vec2 to, float height, int jumps, float seconds) {
    return Start<JumpMotion>(node, seconds, AnchoredOf(node), to, height, jumps);
}

Tween Tween::Path(Node* node, std::vector<Vec2> points, float seconds, PathShape shape) {
    if (points.empty()) return {};
    return Start<PathMotion>(node, seconds, WorldOf(node), std::move(points), shape == PathShape::Smooth);
}

Tween Tween::LocalPath(Node* node, std::vector<Vec2> points, float seconds, PathShape shape) {
    if (points.empty()) return {};
    return Start<PathMotion>(node, seconds, LocalOf(node), std::move(points), shape == PathShape::Smooth);
}

Tween Tween::PunchPosition(Node* node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, AnchoredOf(node), punch, seconds, vibrato, elasticity);
}

Tween Tween::PunchScale(Node* node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, ScaleOf(node), punch, seconds, vibrato, elasticity);
}

Tween Tween::PunchRotation(Node* node, float degrees, float seconds, int vibrato, float elasticity) {
    return Punch(node, RotationOf(node), {degrees, 0}, seconds, vibrato, elasticity);
}

Tween Tween::ShakePosition(Node* node, Vec2 strength, float seconds, int vibrato, float randomness, bool fadeOut) {
    return Shake(node, AnchoredOf(node), strength, seconds, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeScale(Node* node, Vec2 strength, float seconds, int vibrato, float randomness, bool fadeOut) {
    return Shake(node, ScaleOf(node), strength, seconds, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(Node* node, float degrees, float seconds, int vibrato, float randomness, bool fadeOut) {
    return Shake(node, RotationOf(node), {degrees, 0}, seconds, vibrato, randomness, fadeOut);
}

// ---- Graphics

Tween Tween::Fade(Graphic* graphic, float alpha, float seconds) {
    return Start(graphic, seconds, Whole<&Graphic::Alpha, &Graphic::SetAlpha>(graphic), alpha);
}

Tween Tween::Fade(CanvasGroup* group, float alpha, float seconds) {
    return Start(group, seconds, Whole<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group), alpha);
}

Tween Tween::Tint(Graphic* graphic, Color to, float seconds) {
    return Start(graphic, seconds, ColorOf(graphic), to);
}

Tween Tween::BlendTint(Graphic* graphic, Color to, float seconds) {
    return Start<BlendMotion>(graphic, seconds, ColorOf(graphic), to);
}

Tween Tween::Fill(Image* image, float amount, float seconds) {
    return Start(image, seconds, Whole<&Image::FillAmount, &Image::SetFillAmount>(image), amount);
}

// ---- Anything else

Tween Tween::To(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    TweenChannel channel{[get = std::move(get)] { return TweenValue(get()); },
                         [set = std::move(set)](const TweenValue& value) { set(static_cast<float>(value)); }};
    return Start(target, seconds, std::move(channel), to);
}

Tween Tween::Value(Object* target, float from, float to, float seconds, std::function<void(float)> set) {
    return To(target, [from] { return from; }, std::move(set), to, seconds);
}
