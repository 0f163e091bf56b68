#pragma once

#include <cstddef>

struct RigAnimation;

/// The place reached in a keyed animation. It moves from one happening to the next, so that its owner can raise each
/// and find out whether the listener has started something else.
class Playhead {
public:
    enum class Happening { Nothing, Cue, CycleEnd };

    Playhead() = default;
    Playhead(const RigAnimation* animation, bool loop) : m_animation(animation), m_loop(loop) {}

    /// Spends `seconds` up to the next happening, and leaves what is left of them.
    Happening Run(float& seconds);
    /// Jumps to a time since the start. Cues before it are passed over; from the end, so is the completion.
    void Seek(float seconds);

    const RigAnimation* Animation() const { return m_animation; }
    /// The index of the cue that Run has just reached.
    size_t LastCue() const { return m_nextCue - 1; }
    float TimeInCycle() const { return m_time; }
    float TotalTime() const { return m_total; }
    bool IsRunning() const { return m_animation && !m_ended; }

private:
    const RigAnimation* m_animation = nullptr;
    bool m_loop = false;
    bool m_ended = false;
    float m_time = 0;
    float m_total = 0;
    size_t m_nextCue = 0;
};
