#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class Label;

/// Counts a label from one number to another; by default, up to the number that it holds whenever it is shown.
class nvCountUp : public Component {
public:
    static void Describe(Schema<nvCountUp>& schema);

    /// All the digits of a text as one number, negative if a minus sign comes before the first.
    static int64_t ParseNum(std::string_view s);

    void Play(int64_t from, int64_t target);
    /// Counts on from the number that shows.
    void Play(int64_t target) { Play(m_cur, target); }
    void SetValue(int64_t value);
    /// Stops where it stands.
    void Kill() { m_tween.Kill(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Kill(); }

private:
    void Write(int64_t value);

    Ref<Label> _text;
    int64_t _startValue = 0;
    float _duration = 0.8f;
    Ease _ease = Ease::OutCubic;
    bool _useThousandComma = true;
    std::string _prefix, _suffix;
    bool _playOnEnable = true;
    bool _unscaledTime = false;

    Tween m_tween;
    int64_t m_cur = 0;
};
