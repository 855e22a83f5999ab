// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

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

// Every easing by the name code and data files use.
inline constexpr std::array<std::pair<std::string_view, Ease>, 31> kEaseNames = {{
    {"linear", Ease::Linear},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
    {"easeInQuart", Ease::InQuart},
    {"easeOutQuart", Ease::OutQuart},
    {"easeInOutQuart", Ease::InOutQuart},
    {"easeInQuint", Ease::InQuint},
    {"easeOutQuint", Ease::OutQuint},
    {"easeInOutQuint", Ease::InOutQuint},
    {"easeInExpo", Ease::InExpo},
    {"easeOutExpo", Ease::OutExpo},
    {"easeInOutExpo", Ease::InOutExpo},
    {"easeInCirc", Ease::InCirc},
    {"easeOutCirc", Ease::OutCirc},
    {"easeInOutCirc", Ease::InOutCirc},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeInOutBack", Ease::InOutBack},
    {"easeInElastic", Ease::InElastic},
    {"easeOutElastic", Ease::OutElastic},
    {"easeInOutElastic", Ease::InOutElastic},
    {"easeInBounce", Ease::InBounce},
    {"easeOutBounce", Ease::OutBounce},
    {"easeInOutBounce", Ease::InOutBounce},
}};

constexpr std::optional<Ease> findEase(std::string_view name) {
    for (const auto& [known, ease] : kEaseNames)
        if (known == name) return ease;
    return std::nullopt;
}

namespace detail {
// Not constexpr on purpose: reaching it while compiling an EaseName stops the build.
void unknownEasingName();
}  // namespace detail

// An easing named in code, checked while compiling: `.easing("easeOutBounce")` builds and
// `.easing("easeOutBounc")` does not. Names read from files go through easeByName instead.
struct EaseName {
    Ease ease;
    consteval EaseName(const char* name) : ease(Ease::Linear) {  // NOLINT: implicit on purpose
        if (const auto found = findEase(name))
            ease = *found;
        else
            detail::unknownEasingName();
    }
};

// "linear", "easeOutSine", "easeInOutExpo", ... Throws std::invalid_argument for an unknown name.
Ease easeByName(std::string_view name);
std::string_view easeName(Ease ease);
// Eased progress for t in [0, 1].
float applyEase(Ease ease, float t);

}  // namespace spud
