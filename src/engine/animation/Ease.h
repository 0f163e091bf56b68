#pragma once

#include <optional>
#include <string_view>

/// The shapes that a tween or a keyed track can give to its progress.
enum class Ease {
    Unset,  ///< The default shape, OutQuad.
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Makes the Back eases overshoot by a tenth.
inline constexpr float DefaultOvershoot = 1.70158f;

/// The eased value of a progress in 0..1; exactly 0 and 1 at the ends. `overshoot` is the overshoot of the Back eases,
/// the amplitude of the Elastic ones and the number of strokes of the Flash ones (an even number ends back at 0).
float Evaluate(Ease ease, float progress, float overshoot = DefaultOvershoot);

std::optional<Ease> FindEase(std::string_view name);
