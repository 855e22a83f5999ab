// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

// Robert Penner's easing equations, written for progress t in [0, 1].
namespace spud {

namespace {

constexpr double kPi = std::numbers::pi;
// Overshoot of the back curves (about 10 %), and its larger in-out variant.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
// Period of the elastic curves: 0.3 of the duration, 0.45 for in-out.
constexpr double kElasticTurn = 2.0 * kPi / 3.0;
constexpr double kElasticInOutTurn = 2.0 * kPi / 4.5;

// Four parabolas of equal curvature, each shifted to its own centre and raised to its own low
// point. Since 7.5625 is 2.75 squared, neighbouring arcs meet at exactly 1: the second has
// half-width 0.5 / 2.75, which adds 0.25 to its low of 0.75.
double outBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        // For t = 0.5 the shifted value is about -0.045, giving 0.0156 + 0.75 = 0.766.
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double power(double t, int n) {
    double result = 1.0;
    for (int i = 0; i < n; ++i) result *= t;
    return result;
}

// In, out and in-out forms of the polynomial curves t^n.
double inPower(double t, int n) {
    return power(t, n);
}
double outPower(double t, int n) {
    return 1.0 - power(1.0 - t, n);
}
double inOutPower(double t, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 at the midpoint, where the second half takes
    // over: for n = 3, 4 * 0.125 = 0.5 and 1 - 1 / 2 = 0.5.
    return t < 0.5 ? power(2.0, n - 1) * power(t, n) : 1.0 - power(-2.0 * t + 2.0, n) / 2.0;
}

double evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return inPower(t, 2);
        case Ease::OutQuad:
            return outPower(t, 2);
        case Ease::InOutQuad:
            return inOutPower(t, 2);
        case Ease::InCubic:
            return inPower(t, 3);
        case Ease::OutCubic:
            return outPower(t, 3);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return inPower(t, 4);
        case Ease::OutQuart:
            return outPower(t, 4);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InQuint:
            return inPower(t, 5);
        case Ease::OutQuint:
            return outPower(t, 5);
        case Ease::InOutQuint:
            return inOutPower(t, 5);
        case Ease::InExpo:
            // The exponential alone would leave 2^-10, about 0.001, at t = 0.
            return t == 0.0 ? 0.0 : std::exp2(10.0 * t - 10.0);
        case Ease::OutExpo:
            return t == 1.0 ? 1.0 : 1.0 - std::exp2(-10.0 * t);
        case Ease::InOutExpo:
            if (t == 0.0 || t == 1.0) return t;
            return t < 0.5 ? std::exp2(20.0 * t - 10.0) / 2.0
                           : (2.0 - std::exp2(-20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc:
            // The root needs t within [-1, 1]; beyond that it yields NaN.
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
        case Ease::InBack:
            // Negative until t is about 0.63, with a low near -0.1 at t = 0.42, so callers must
            // accept values below 0.
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const double u = t - 1.0;
            return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const double u = 2.0 * t;
            // Both branches give 0.5 at u = 1, whatever the overshoot constant is.
            return t < 0.5
                       ? u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0
                       : ((u - 2.0) * (u - 2.0) * ((kBackInOut + 1.0) * (u - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
        }
        case Ease::InElastic:
            if (t == 0.0 || t == 1.0) return t;
            // The 10.75 offset puts the sine at -1 when t reaches 1, so the curve arrives at 1
            // without a jump.
            return -std::exp2(10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElasticTurn);
        case Ease::OutElastic:
            if (t == 0.0 || t == 1.0) return t;
            return std::exp2(-10.0 * t) * std::sin((t * 10.0 - 0.75) * kElasticTurn) + 1.0;
        case Ease::InOutElastic:
            if (t == 0.0 || t == 1.0) return t;
            return t < 0.5 ? -(std::exp2(20.0 * t - 10.0) *
                               std::sin((20.0 * t - 11.125) * kElasticInOutTurn)) /
                                 2.0
                           : std::exp2(-20.0 * t + 10.0) *
                                     std::sin((20.0 * t - 11.125) * kElasticInOutTurn) / 2.0 +
                                 1.0;
        case Ease::InBounce:
            return 1.0 - outBounce(1.0 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - outBounce(1.0 - 2.0 * t)) / 2.0
                           : (1.0 + outBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value that is no enumerator; it then behaves as linear.
    return t;
}

}  // namespace

// Empty because only compile-time evaluation matters: the consteval EaseName constructor cannot
// call it at run time.
void detail::unknownEasingName() {}

// The match is exact and case-sensitive, so an empty name or "EaseOutBounce" throws.
Ease easeByName(std::string_view name) {
    if (const auto ease = findEase(name)) return *ease;
    throw std::invalid_argument("unknown easing \"" + std::string(name) +
                                "\" (expected linear or a Penner name such as easeOutBounce)");
}

// The returned view points at a string literal in the table and stays valid for the whole run.
std::string_view easeName(Ease ease) {
    for (const auto& [name, known] : kEaseNames)
        if (known == ease) return name;
    return "linear";
}

// Clamping makes the ends exactly 0 and 1 for every curve. Between them, back and elastic curves
// may leave that range.
float applyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(evaluate(ease, static_cast<double>(t)));
}

}  // namespace spud
