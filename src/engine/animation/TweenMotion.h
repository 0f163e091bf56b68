#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Math.h"

/// Up to four numbers that move together: a number, a position or a colour.
struct TweenValue {
    std::array<float, 4> Parts{};

    TweenValue() = default;
    TweenValue(float number) : Parts{number} {}
    TweenValue(Vec2 point) : Parts{point.x, point.y} {}
    TweenValue(Color color) : Parts{color.r, color.g, color.b, color.a} {}

    explicit operator float() const { return Parts[0]; }
    explicit operator Vec2() const { return {Parts[0], Parts[1]}; }
    explicit operator Color() const { return {Parts[0], Parts[1], Parts[2], Parts[3]}; }

    friend TweenValue operator+(TweenValue a, const TweenValue& b) {
        for (size_t i = 0; i < 4; ++i) a.Parts[i] += b.Parts[i];
        return a;
    }
    friend TweenValue operator*(TweenValue a, float factor) {
        for (float& part : a.Parts) part *= factor;
        return a;
    }
    friend TweenValue operator-(const TweenValue& a, const TweenValue& b) { return a + b * -1; }
};

/// How a tween reads and writes the thing that it moves.
struct TweenChannel {
    std::function<TweenValue()> Get;
    std::function<void(const TweenValue&)> Set;
};

/// What a tween does with its eased progress. This one goes straight from the start to the end.
class TweenMotion {
public:
    TweenMotion(TweenChannel channel, TweenValue end) : m_channel(std::move(channel)), m_goal(end) {}
    virtual ~TweenMotion() = default;

    /// Reads the start value.
    virtual void Begin();
    /// `laps` is the number of whole ways already behind an incremental loop.
    virtual void Apply(float progress, int laps);

    void SetRelative(bool relative) { m_relative = relative; }
    /// Swaps the present value and the end.
    void Reverse();
    void Retarget(TweenValue end);

protected:
    virtual TweenValue At(float progress) const;

    TweenChannel m_channel;
    TweenValue m_goal;  // The end as it was given.
    TweenValue m_start;
    TweenValue m_end;
    bool m_relative = false;
    bool m_reversed = false;
};

/// An angle that goes the shorter way round.
class ShortTurnMotion : public TweenMotion {
public:
    using TweenMotion::TweenMotion;
    void Begin() override;
};

/// Adds each step's change to the present value.
class BlendMotion : public TweenMotion {
public:
    using TweenMotion::TweenMotion;
    void Begin() override;
    void Apply(float progress, int laps) override;

private:
    float m_applied = 0;
};

class JumpMotion : public TweenMotion {
public:
    JumpMotion(TweenChannel channel, Vec2 end, float height, int jumps);

protected:
    TweenValue At(float progress) const override;

private:
    float m_height;
    float m_jumps;
};

/// Visits timed offsets from the start.
class WaypointMotion : public TweenMotion {
public:
    struct Waypoint {
        float Time;
        Vec2 Offset;
    };

    /// The times rise to any total; the start, at time 0, is not listed.
    WaypointMotion(TweenChannel channel, std::vector<Waypoint> waypoints, Ease between);

protected:
    TweenValue At(float progress) const override;

    std::vector<Waypoint> m_waypoints;

private:
    Ease m_between;
};

/// Passes through points at an even speed.
class PathMotion : public WaypointMotion {
public:
    PathMotion(TweenChannel channel, std::vector<Vec2> points, bool smooth);
    void Begin() override;

private:
    std::vector<Vec2> m_points;
    bool m_smooth;
};
