#include "engine/animation/Curve.h"

#include <algorithm>

#include "engine/animation/KeyText.h"

Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) {}

std::optional<Curve> Curve::Parse(std::string_view text) {
    Curve curve;
    std::vector<size_t> withoutSlope;
    for (const std::string_view word : KeyText::Words(text)) {
        const auto fields = KeyText::Fields(word);
        if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
        const auto time = KeyText::Number(fields[0]);
        const auto value = KeyText::Number(fields[1]);
        const auto slope = fields.size() == 3 ? KeyText::Number(fields[2]) : 0.f;
        if (!time || !value || !slope) return std::nullopt;
        if (!curve.IsEmpty() && *time <= curve.m_keys.back().Time) return std::nullopt;
        if (fields.size() == 2) withoutSlope.push_back(curve.m_keys.size());
        curve.m_keys.push_back({*time, *value, *slope});
    }
    for (const size_t index : withoutSlope) curve.m_keys[index].Slope = curve.SmoothSlope(index);
    return curve;
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return time;
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::Time);
    if (next == m_keys.begin()) return next->Value;
    const Key& from = *(next - 1);
    if (next == m_keys.end()) return from.Value;

    const float span = next->Time - from.Time;
    const float t = (time - from.Time) / span;
    const float rest = 1 - t;
    return from.Value + (next->Value - from.Value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.Slope * rest - next->Slope * t);
}

void Curve::Smooth() {
    for (size_t i = 0; i < m_keys.size(); ++i) m_keys[i].Slope = SmoothSlope(i);
}

float Curve::SmoothSlope(size_t index) const {
    const Key& before = m_keys[index > 0 ? index - 1 : index];
    const Key& after = m_keys[std::min(index + 1, m_keys.size() - 1)];
    return after.Time > before.Time ? (after.Value - before.Value) / (after.Time - before.Time) : 0;
}
