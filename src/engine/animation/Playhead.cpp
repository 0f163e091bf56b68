#include "engine/animation/Playhead.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/RigData.h"

namespace {

/// Steps that add up to a time exactly must reach it in spite of rounding.
constexpr float Tolerance = 1e-5f;

}  // namespace

Playhead::Happening Playhead::Run(float& seconds) {
    if (!IsRunning()) {
        m_total += std::exchange(seconds, 0);
        return Happening::Nothing;
    }

    const bool cueAhead = m_nextCue < m_animation->Cues.size();
    const float goal = cueAhead ? m_animation->Cues[m_nextCue].Time : m_animation->Length;
    const float step = Clamp(goal - m_time, 0.f, seconds);
    seconds -= step;
    m_time += step;
    m_total += step;
    if (m_time + Tolerance < goal) return Happening::Nothing;

    if (cueAhead) {
        ++m_nextCue;
        return Happening::Cue;
    }
    m_ended = !m_loop || m_animation->Length <= Tolerance;
    m_time = m_ended ? m_animation->Length : 0;
    m_nextCue = 0;
    return Happening::CycleEnd;
}

void Playhead::Seek(float seconds) {
    if (!m_animation) return;
    const float length = m_animation->Length;
    m_total = std::max(seconds, 0.f);
    m_time = m_loop && length > 0 ? std::fmod(m_total, length) : std::min(m_total, length);
    m_ended = !m_loop && m_total > 0 && m_total >= length;
    const auto& cues = m_animation->Cues;
    const auto next = m_total > 0 ? std::ranges::upper_bound(cues, m_time, {}, &RigAnimation::Cue::Time) : cues.begin();
    m_nextCue = static_cast<size_t>(next - cues.begin());
}
