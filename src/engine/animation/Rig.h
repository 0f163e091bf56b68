#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Graphic.h"

class RigData;
struct RigAnimation;

/// A cut-out figure from content/rigs: it wears one skin and plays one animation, with more queued behind it. See
/// docs/animation.md. Everything here may be called while the node is hidden; time passes only while it shows.
class Rig : public Graphic {
public:
    static void Describe(Schema<Rig>& schema);

    // --- The figure.

    /// Changes to another rig file, in its default skin and playing nothing. An unknown name is an error.
    bool SetRig(std::string_view name);
    void SetRig(std::shared_ptr<const RigData> data);
    const std::string& RigName() const { return m_rigName; }
    /// Whether a rig is loaded.
    bool IsValid();

    bool HasSkin(std::string_view name);
    /// False, and no change, when the rig has no such skin.
    bool SetSkin(std::string_view name);
    const std::string& Skin() const { return m_skinName; }

    /// Where a bone or slot is now, in world units; the node's position for an unknown name.
    Vec2 BonePosition(std::string_view name);

    // --- Playing.

    bool HasAnimation(std::string_view name);
    /// In seconds; 0 for an unknown name.
    float Duration(std::string_view name);

    /// Starts an animation now and forgets the queue and the OnComplete callback. When the rig lacks it: a warning,
    /// false, and what was playing goes on.
    bool Play(std::string_view name, bool loop = false);
    /// Plays after what is playing or queued: `delay` seconds after that one starts, or at the end of its cycle for 0.
    bool Queue(std::string_view name, bool loop = false, float delay = 0);
    /// Runs at the end of each cycle of the animation last played or queued, for as long as that one plays.
    void OnComplete(Object* owner, std::function<void()> callback);
    /// Plays nothing, in the rest pose.
    void Stop();

    /// Empty when nothing plays. An animation that has ended stays current, on its last pose.
    const std::string& CurrentAnimation();
    bool IsLooping() const;
    /// Seconds since the current animation started.
    float Time() const;
    /// Jumps to a time of the current animation, raising nothing.
    void Seek(float seconds);
    /// Runs on by that much animation time at once, raising events and completions.
    void Advance(float seconds);

    float TimeScale = 1;
    bool UnscaledTime = false;
    /// Seconds over which one animation blends into the next.
    float MixTime = 0.1f;

    /// A named event of the playing animation.
    Event<const std::string&> OnEvent;
    /// The end of a cycle of any animation, with its name.
    Event<const std::string&> OnAnimationComplete;

private:
    std::string m_rigName;
    std::string m_skinName;
};
