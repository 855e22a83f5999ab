#pragma once
#include <string_view>

namespace spud {

// The Penner easing set.
enum class Ease {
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
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// "linear", "easeOutSine", "easeInOutExpo", ... Throws std::invalid_argument for an unknown name.
Ease easeByName(std::string_view name);
std::string_view easeName(Ease ease);
// Eased progress for t in [0, 1].
float applyEase(Ease ease, float t);

}  // namespace spud
