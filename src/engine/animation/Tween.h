#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Math.h"
#include "engine/scene/Field.h"
#include "engine/scene/Routine.h"

class CanvasGroup;
class Curve;
class Graphic;
class Image;

/// How the cycles of a looping tween follow each other. An incremental cycle starts where the one before ended.
enum class LoopType { Restart, Yoyo, Incremental };

/// Whether a rotation takes the shorter way round, or every degree between its two angles.
enum class Turn { Shortest, Full };

enum class PathShape { Straight, Smooth };

/// A handle to a value that changes over time; see docs/animation.md.
///
///     Tween::Scale(icon, 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete(this, [this] { Pay(); });
///
/// A tween runs from the next update, reads its start value when its delay is over, survives the deactivation of its
/// target and dies with it. An empty handle, or one whose tween has ended, ignores every call. A null target gives an
/// empty handle. Colours given to a graphic, alphas and fills have that component as their target; the rest, the node.
class Tween {
public:
    using Callback = std::function<void()>;
    static constexpr int Forever = -1;

    Tween() = default;

    // --- Nodes. Move, Jump and Path are in world units, the Local and Anchored forms in design units.

    static Tween Move(Node* node, Vec2 to, float seconds);
    static Tween MoveX(Node* node, float to, float seconds);
    static Tween MoveY(Node* node, float to, float seconds);
    static Tween LocalMove(Node* node, Vec2 to, float seconds);
    static Tween LocalMoveX(Node* node, float to, float seconds);
    static Tween LocalMoveY(Node* node, float to, float seconds);
    static Tween AnchoredMove(Node* node, Vec2 to, float seconds);
    static Tween AnchoredMoveX(Node* node, float to, float seconds);
    static Tween AnchoredMoveY(Node* node, float to, float seconds);
    static Tween Scale(Node* node, Vec2 to, float seconds);
    static Tween Scale(Node* node, float to, float seconds);
    static Tween ScaleX(Node* node, float to, float seconds);
    static Tween ScaleY(Node* node, float to, float seconds);
    static Tween Rotate(Node* node, float degrees, float seconds, Turn turn = Turn::Shortest);
    /// A turn about the vertical axis, as of a card that flips.
    static Tween RotateY(Node* node, float degrees, float seconds);
    static Tween SizeDelta(Node* node, Vec2 to, float seconds);

    /// Hops to a place in arcs of the given height. The ease shapes the whole way.
    static Tween Jump(Node* node, Vec2 to, float height, int jumps, float seconds);
    static Tween LocalJump(Node* node, Vec2 to, float height, int jumps, float seconds);
    static Tween AnchoredJump(Node* node, Vec2 to, float height, int jumps, float seconds);

    /// Passes through the points at an even speed, starting where the node stands.
    static Tween Path(Node* node, std::vector<Vec2> points, float seconds, PathShape shape = PathShape::Smooth);
    static Tween LocalPath(Node* node, std::vector<Vec2> points, float seconds, PathShape shape = PathShape::Smooth);

    /// Kicks a value by `punch` and lets it swing back: `vibrato` swings a second, and `elasticity` (0..1) is how far
    /// each goes past the start. Positions are in design units.
    static Tween PunchPosition(Node* node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Node* node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Node* node, float degrees, float seconds, int vibrato = 10, float elasticity = 1);

    /// Throws a value to and fro, each throw up to `randomness` degrees off the way back, and ends where it began.
    static Tween ShakePosition(Node* node, Vec2 strength, float seconds, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);
    static Tween ShakeScale(Node* node, Vec2 strength, float seconds, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
    static Tween ShakeRotation(Node* node, float degrees, float seconds, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);

    // --- Graphics.

    static Tween Fade(Graphic* graphic, float alpha, float seconds);
    static Tween Fade(CanvasGroup* group, float alpha, float seconds);
    static Tween Tint(Graphic* graphic, Color to, float seconds);
    /// Adds its change to whatever colour the graphic has at each step, so that several of them add up.
    static Tween BlendTint(Graphic* graphic, Color to, float seconds);
    static Tween Fill(Image* image, float amount, float seconds);

    // --- Anything else. The target is whatever must be alive for the functions to be called.

    static Tween Value(Object* target, float from, float to, float seconds, std::function<void(float)> set);
    /// The same, starting from what `get` answers when the delay is over.
    static Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds);
    /// Calls back after a wait, also while the owner is hidden. Runs on game time unless SetUnscaled() follows.
    static Tween DelayedCall(Object* owner, float seconds, Callback callback);

    // --- Sequences. A member belongs to its sequence from then on, and its delay counts from its place there.

    /// With a target, the sequence dies with it and KillAll finds it. A member whose own target is gone is skipped.
    static Tween Sequence(Object* target = nullptr);
    Tween Append(Tween member) const;
    /// Starts together with what was appended last.
    Tween Join(Tween member) const;
    Tween Insert(float at, Tween member) const;
    Tween AppendInterval(float seconds) const;
    Tween PrependInterval(float seconds) const;
    Tween AppendCallback(Object* owner, Callback callback) const;
    Tween InsertCallback(float at, Object* owner, Callback callback) const;

    // --- Settings, given before the first update.

    /// The default is OutQuad; Linear for a sequence, a punch and a shake.
    Tween SetEase(Ease ease, float overshoot = DefaultOvershoot) const;
    Tween SetEase(const Curve& curve) const;
    /// Waits once, before the first cycle.
    Tween SetDelay(float seconds) const;
    /// A yoyo counts each stroke as a cycle.
    Tween SetLoops(int cycles, LoopType type = LoopType::Restart) const;
    /// Runs on real time, whatever the stage's time scale.
    Tween SetUnscaled(bool unscaled = true) const;
    Tween SetTimeScale(float scale) const;
    /// The end value is an offset from the start.
    Tween SetRelative(bool relative = true) const;
    /// False keeps a completed tween alive for Restart.
    Tween SetAutoKill(bool autoKill) const;
    /// A second object under which KillAll finds the tween, and with which it dies.
    Tween SetTag(Object* tag) const;
    /// Jumps to the end value now, and runs from there to the value that the target had.
    Tween From() const;

    // --- Callbacks. Each replaces the one before, and is skipped once its owner is gone.

    Tween OnStart(Object* owner, Callback callback) const;
    Tween OnUpdate(Object* owner, Callback callback) const;
    /// At the end of every cycle.
    Tween OnLoop(Object* owner, Callback callback) const;
    Tween OnComplete(Object* owner, Callback callback) const;
    /// After any ending that removes the tween, a completion included.
    Tween OnKill(Object* owner, Callback callback) const;

    // --- Control.

    /// Removes the tween, where it stands or after completing it.
    void Kill(bool complete = false) const;
    /// Jumps to the end and runs OnComplete; an endless tween ignores this. A sequence runs the callbacks that lie on
    /// the way only when asked to.
    void Complete(bool withInnerCallbacks = false) const;
    void Pause() const;
    void Play() const;
    void Restart() const;
    /// Starts over from the present value towards a new end (`to.x` for a single number). A duration that is not above
    /// 0 keeps the old one.
    void Retarget(Vec2 to, float seconds) const;

    /// Kills every tween of a target or tag, and tells how many there were.
    static int KillAll(const Object* target, bool complete = false);
    static int CompleteAll(const Object* target);
    /// Pauses every tween of a target or tag that is playing, and gives them, to be played again where they stood.
    static std::vector<Tween> PauseAll(const Object* target);
    static bool IsTweening(const Object* target);

    /// Not yet killed.
    bool IsActive() const;
    bool IsPlaying() const;
    /// Loops for ever, or is a sequence that does.
    bool IsEndless() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }
    /// All cycles, without the delay; one cycle for an endless tween.
    float Duration() const;
    float Elapsed() const;

    /// Waits until the tween has completed or been killed.
    Wait operator co_await() const;
    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;

    uint32_t m_slot = 0;
    uint32_t m_serial = 0;
};

template <>
struct FieldType<Ease> {
    static void Parse(Ease& value, std::string_view text, const FieldContext& context);
};

template <>
struct FieldType<Curve> {
    static void Parse(Curve& value, std::string_view text, const FieldContext& context);
};
