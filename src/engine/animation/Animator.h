#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Playhead.h"
#include "engine/scene/Component.h"

class RigData;
struct RigTrack;

/// Plays keyed clips on its own node and the nodes below it. See docs/animation.md.
class Animator : public Component {
public:
    static void Describe(Schema<Animator>& schema);

    void SetClips(std::shared_ptr<const RigData> clips);
    bool HasClip(std::string_view name);
    /// Shows a clip at a fraction of its length and plays on from there. A warning and false when there is no such
    /// clip.
    bool Play(std::string_view name, float normalizedTime = 0);
    /// Leaves the nodes as they are.
    void Stop();

    const std::string& CurrentClip() const { return m_current; }
    bool IsPlaying() const { return m_playhead.IsRunning(); }
    /// Of the current clip, in seconds.
    float Length() const;
    /// Cycles played so far.
    float NormalizedTime() const;

    float Speed = 1;
    bool UnscaledTime = false;
    /// Raised at the end of each cycle, with the clip's name.
    Event<const std::string&> OnComplete;

protected:
    void OnEnable() override;

private:
    /// An animated node, and how it stood when it was first animated.
    struct Subject {
        std::string Name;
        Ref<Node> Target;
        Vec2 At;
        float Rotation = 0;
        Vec2 Scale;
        Color Tint;
    };

    void Update() override;
    void PlayFromStart(const std::string& name) { Play(name); }
    size_t FindSubject(const std::string& name);
    void Apply();
    void Apply(const RigTrack& track, const Subject& subject);
    void Send(const std::string& handler, const std::string& value);

    std::string m_clipsName;
    std::string m_playOnEnable;

    std::shared_ptr<const RigData> m_clips;
    std::string m_current;
    Playhead m_playhead;
    int m_starts = 0;
    std::vector<Subject> m_subjects;
    std::vector<size_t> m_subjectOfTrack;
};
