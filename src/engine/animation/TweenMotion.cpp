#include "engine/animation/TweenMotion.h"

#include <algorithm>
#include <cmath>

namespace {

/// A point between `b` and `c` on the Catmull-Rom spline through the four.
Vec2 Spline(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const Vec2 cubic = (b - c) * 3.f + d - a;
    const Vec2 square = a * 2.f - b * 5.f + c * 4.f - d;
    return b + ((cubic * t + square) * t + c - a) * (t / 2);
}

}  // namespace

void TweenMotion::Begin() {
    if (m_reversed) return;
    m_start = m_channel.Get();
    m_end = m_relative ? m_start + m_goal : m_goal;
}

void TweenMotion::Apply(float progress, int laps) {
    const TweenValue value = At(progress);
    m_channel.Set(laps == 0 ? value : value + (m_end - m_start) * static_cast<float>(laps));
}

void TweenMotion::Reverse() {
    Begin();
    std::swap(m_start, m_end);
    m_reversed = true;
    m_channel.Set(m_start);
}

void TweenMotion::Retarget(TweenValue end) {
    m_goal = end;
    m_relative = m_reversed = false;
    Begin();
}

TweenValue TweenMotion::At(float progress) const {
    // Rounding must not leave a finished tween a hair short of its end.
    return progress == 1 ? m_end : m_start + (m_end - m_start) * progress;
}

void ShortTurnMotion::Begin() {
    TweenMotion::Begin();
    if (m_relative) return;
    const float end = static_cast<float>(m_end);
    const float start = static_cast<float>(m_start);
    // The start moves by whole turns, so that the tween ends on the very number that it was given.
    if (std::abs(end - start) > 180) m_start = end - std::remainder(end - start, 360.f);
}

void BlendMotion::Begin() {
    TweenMotion::Begin();
    m_applied = 0;
}

void BlendMotion::Apply(float progress, int laps) {
    progress += static_cast<float>(laps);
    m_channel.Set(m_channel.Get() + (m_end - m_start) * (progress - m_applied));
    m_applied = progress;
}

JumpMotion::JumpMotion(TweenChannel channel, Vec2 end, float height, int jumps)
    : TweenMotion(std::move(channel), end), m_height(height), m_jumps(static_cast<float>(std::max(jumps, 1))) {}

TweenValue JumpMotion::At(float progress) const {
    const float phase = std::fmod(std::clamp(progress, 0.f, 1.f) * m_jumps, 1.f);
    return TweenMotion::At(progress) + Vec2{0, 4 * m_height * phase * (1 - phase)};
}

WaypointMotion::WaypointMotion(TweenChannel channel, std::vector<Waypoint> waypoints, Ease between)
    : TweenMotion(std::move(channel), {}), m_waypoints(std::move(waypoints)), m_between(between) {
    m_relative = true;
}

TweenValue WaypointMotion::At(float progress) const {
    if (m_waypoints.empty()) return m_start;
    const float time = std::max(progress, 0.f) * m_waypoints.back().Time;
    const auto next = std::ranges::upper_bound(m_waypoints, time, {}, &Waypoint::Time);
    if (next == m_waypoints.end()) return m_end;

    const Waypoint last = next == m_waypoints.begin() ? Waypoint{0, {0, 0}} : *(next - 1);
    const float t = Evaluate(m_between, (time - last.Time) / (next->Time - last.Time));
    return m_start + TweenValue(last.Offset + (next->Offset - last.Offset) * t);
}

PathMotion::PathMotion(TweenChannel channel, std::vector<Vec2> points, bool smooth)
    : WaypointMotion(std::move(channel), {}, Ease::Linear), m_points(std::move(points)), m_smooth(smooth) {
    m_relative = false;
    if (!m_points.empty()) m_goal = m_points.back();
}

void PathMotion::Begin() {
    TweenMotion::Begin();
    const auto start = static_cast<Vec2>(m_start);
    const int count = static_cast<int>(m_points.size());
    const auto offset = [&](int index) {
        if (index < 0) return Vec2{0, 0};
        const Vec2 point = m_points[std::min(index, count - 1)];
        return m_relative ? point : point - start;
    };

    const int steps = m_smooth ? 12 : 1;
    m_waypoints.clear();
    Waypoint last{0, {0, 0}};
    for (int i = 0; i < count; ++i) {
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            const Vec2 point = Spline(offset(i - 2), offset(i - 1), offset(i), offset(i + 1), t);
            last = {last.Time + Distance(point, last.Offset), point};
            m_waypoints.push_back(last);
        }
    }
}
