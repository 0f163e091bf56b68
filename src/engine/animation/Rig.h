#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Playhead.h"
#include "engine/core/Event.h"
#include "engine/render/Graphic.h"

class RigData;
class Texture;
struct RigSkin;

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
    /// The pages that the pictures of its parts lie on, in all its skins, each once.
    std::vector<Texture*> Pages();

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
    /// Holds the pose where it stands: no time passes for it until this is cleared, and it goes on from there.
    bool Held = false;
    /// Seconds over which one animation blends into the next.
    float MixTime = 0.1f;

    /// A named event of the playing animation.
    Event<const std::string&> OnEvent;
    /// The end of a cycle of any animation, with its name.
    Event<const std::string&> OnAnimationComplete;

protected:
    void Awake() override { EnsureLoaded(); }
    void BuildMesh(Mesh& mesh) override;

private:
    struct Entry {
        std::string Name;
        bool Loop = false;
        float Delay = 0;
        std::function<void()> OnComplete;
    };

    /// A part relative to its parent, and then to the whole rig.
    struct Pose {
        Vec2 At;
        float Rotation = 0;
        Vec2 Scale;
        Color Tint;
        int Sprite = 0;
    };
    struct Placement {
        Affine Transform;
        Color Tint;
    };

    void Update() override;
    /// A loop seen only through a window's dim rests, as the town's people do, and goes on from where it stood once
    /// the dim has gone: its motion would be lost on the player and would have the screen's kept picture mended
    /// frame after frame.
    bool RestsUnderDim() const;
    void EnsureLoaded();
    void PlayOnce(const std::string& name) { Play(name); }
    void PlayLooped(const std::string& name) { Play(name, true); }
    bool WarnIfMissing(std::string_view animation);
    void Begin(Entry entry);
    /// Seconds until the first queued animation is due; infinite when that depends on the end of the cycle.
    float TimeToNextEntry() const;
    void EndCycle();
    void Dress(const RigSkin* skin);
    void ComputePose();
    void Place();
    const Sprite* FindSprite(int index);

    // These four are the fields of a screen file, kept current so that a clone looks the same.
    std::string m_rigName;
    std::string m_skinName;
    std::string m_animationName;
    bool m_loop = true;
    float m_startTime = 0;  // How far into its first animation a screen file starts it.

    bool m_loaded = false;
    std::shared_ptr<const RigData> m_data;
    std::vector<SpritePtr> m_sprites;
    /// The hull outline of each of `m_sprites`, found with it: a sprite's never changes, and each part is drawn within
    /// it every frame that the rig moves.
    std::vector<Sprite::Outline> m_outlines;

    Playhead m_playhead;
    std::function<void()> m_onComplete;
    std::vector<Entry> m_queue;
    int m_starts = 0;  // Tells a running Advance that a callback has changed the animation.

    std::vector<Pose> m_rest, m_pose, m_mixFrom;
    std::vector<Placement> m_placements;
    float m_mixLeft = 0;
};
