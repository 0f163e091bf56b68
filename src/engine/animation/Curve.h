#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// A drawn easing curve: a smooth line through keys, level before the first and after the last.
class Curve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
        float Slope = 0;
    };

    Curve() = default;
    /// The keys must be in order of time.
    explicit Curve(std::vector<Key> keys);

    /// Reads "0:0 0.3:0.8 1:1". A key may name its slope third ("0:0:2"); the others are smoothed.
    static std::optional<Curve> Parse(std::string_view text);

    /// An empty curve is the straight line.
    float Evaluate(float time) const;
    /// Gives every key the slope of the line between its neighbours.
    void Smooth();

    const std::vector<Key>& Keys() const { return m_keys; }
    bool IsEmpty() const { return m_keys.empty(); }

private:
    float SmoothSlope(size_t index) const;

    std::vector<Key> m_keys;
};
