// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "platform/tween/tween.h"

namespace spud {
namespace {

// The points reach both halves of the in-out curves and all four pieces of the bounce, whose joins
// lie at 1/2.75, 2/2.75 and 2.5/2.75: 0.1 and 0.25 fall in the first piece, 0.5 and 0.6 in the
// second, 0.75 in the third and 0.95 in the last. Changing a point means recomputing that column
// in every row of kReferences.
constexpr std::array<float, 8> kPoints = {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.75f, 0.95f, 1.0f};

struct Reference {
    // Has to be the exact spelling easeByName accepts, as it is also what easeName must give back.
    const char* name;
    std::array<double, 8> values;  // at kPoints
};

// Computed from Penner's original (t, b, c, d) equations with b = 0, c = 1, d = 1, an
// independent formulation of the same curves (period 0.3 and 0.45 for the elastics,
// overshoot 1.70158 for the backs).
const Reference kReferences[] = {
    {"linear", {0, 0.1, 0.25, 0.5, 0.6, 0.75, 0.95, 1}},
    {"easeInSine",
     {0, 0.0123116594, 0.0761204675, 0.292893219, 0.412214748, 0.617316568, 0.921540904, 1}},
    {"easeOutSine",
     {0, 0.156434465, 0.382683432, 0.707106781, 0.809016994, 0.923879533, 0.996917334, 1}},
    {"easeInOutSine", {0, 0.0244717419, 0.146446609, 0.5, 0.654508497, 0.853553391, 0.99384417, 1}},
    {"easeInQuad", {0, 0.01, 0.0625, 0.25, 0.36, 0.5625, 0.9025, 1}},
    {"easeOutQuad", {0, 0.19, 0.4375, 0.75, 0.84, 0.9375, 0.9975, 1}},
    {"easeInOutQuad", {0, 0.02, 0.125, 0.5, 0.68, 0.875, 0.995, 1}},
    {"easeInCubic", {0, 0.001, 0.015625, 0.125, 0.216, 0.421875, 0.857375, 1}},
    {"easeOutCubic", {0, 0.271, 0.578125, 0.875, 0.936, 0.984375, 0.999875, 1}},
    {"easeInOutCubic", {0, 0.004, 0.0625, 0.5, 0.744, 0.9375, 0.9995, 1}},
    {"easeInQuart", {0, 0.0001, 0.00390625, 0.0625, 0.1296, 0.31640625, 0.81450625, 1}},
    {"easeOutQuart", {0, 0.3439, 0.68359375, 0.9375, 0.9744, 0.99609375, 0.99999375, 1}},
    {"easeInOutQuart", {0, 0.0008, 0.03125, 0.5, 0.7952, 0.96875, 0.99995, 1}},
    {"easeInQuint", {0, 1e-05, 0.0009765625, 0.03125, 0.07776, 0.237304688, 0.773780937, 1}},
    {"easeOutQuint", {0, 0.40951, 0.762695312, 0.96875, 0.98976, 0.999023438, 0.999999688, 1}},
    {"easeInOutQuint", {0, 0.00016, 0.015625, 0.5, 0.83616, 0.984375, 0.999995, 1}},
    {"easeInExpo", {0, 0.001953125, 0.00552427173, 0.03125, 0.0625, 0.176776695, 0.707106781, 1}},
    {"easeOutExpo", {0, 0.5, 0.823223305, 0.96875, 0.984375, 0.994475728, 0.998618932, 1}},
    {"easeInOutExpo", {0, 0.001953125, 0.015625, 0.5, 0.875, 0.984375, 0.999023438, 1}},
    {"easeInCirc", {0, 0.00501256289, 0.0317541634, 0.133974596, 0.2, 0.338562172, 0.6877501, 1}},
    {"easeOutCirc",
     {0, 0.435889894, 0.661437828, 0.866025404, 0.916515139, 0.968245837, 0.998749218, 1}},
    {"easeInOutCirc", {0, 0.0101020514, 0.0669872981, 0.5, 0.8, 0.933012702, 0.997493719, 1}},
    {"easeInBack",
     {0, -0.01431422, -0.0641365625, -0.0876975, -0.02902752, 0.182590312, 0.780591202, 1}},
    {"easeOutBack", {0, 0.40882798, 0.817409688, 1.0876975, 1.09935168, 1.06413656, 1.00391625, 1}},
    {"easeInOutBack",
     {0, -0.037518552, -0.0996818437, 0.5, 0.910074208, 1.09968184, 1.01117709, 1}},
    {"easeInElastic",
     {0, 0.001953125, -0.00552427173, -0.015625, -0.03125, 0.0883883476, 0.353553391, 1}},
    {"easeOutElastic", {0, 1.25, 0.911611652, 1.015625, 0.984375, 1.00552427, 0.999309466, 1}},
    {"easeInOutElastic",
     {0, 0.000339156597, 0.0119694444, 0.5, 1.11746158, 0.988030556, 0.999023438, 1}},
    {"easeInBounce", {0, 0.011875, 0.02734375, 0.234375, 0.09, 0.52734375, 0.98109375, 1}},
    {"easeOutBounce", {0, 0.075625, 0.47265625, 0.765625, 0.7725, 0.97265625, 0.98453125, 1}},
    {"easeInOutBounce", {0, 0.03, 0.1171875, 0.5, 0.65125, 0.8828125, 0.9940625, 1}},
};

TEST(Easing, EveryCurveMatchesPennersEquations) {
    for (const Reference& ref : kReferences) {
        const Ease ease = easeByName(ref.name);
        EXPECT_EQ(easeName(ease), ref.name);
        // Points such as 0.1f are only the nearest float to the decimal the table stands for, so
        // the comparison allows 2e-6. As a sample, easeOutBounce at 0.5 is 7.5625 * (0.5 -
        // 1.5/2.75)^2 + 0.75 = 0.765625.
        for (std::size_t i = 0; i < kPoints.size(); ++i)
            EXPECT_NEAR(applyEase(ease, kPoints[i]), ref.values[i], 2e-6)
                << ref.name << " at t = " << kPoints[i];
    }
}

TEST(Easing, TheCurvesTheGameUsesHitTheirQuarterPoints) {
    // t = 0, 0.25, 0.5, 0.75, 1 for the eight curves of the choreography tables.
    const std::pair<const char*, std::array<double, 5>> cases[] = {
        {"linear", {0, 0.25, 0.5, 0.75, 1}},
        {"easeOutSine", {0, 0.382683432, 0.707106781, 0.923879533, 1}},
        {"easeInOutExpo", {0, 0.015625, 0.5, 0.984375, 1}},
        {"easeInBounce", {0, 0.02734375, 0.234375, 0.52734375, 1}},
        {"easeOutBounce", {0, 0.47265625, 0.765625, 0.97265625, 1}},
        {"easeInOutBounce", {0, 0.1171875, 0.5, 0.8828125, 1}},
        {"easeOutElastic", {0, 0.911611652, 1.015625, 1.00552427, 1}},
        {"easeInOutElastic", {0, 0.0119694444, 0.5, 0.988030556, 1}},
    };
    // Steps of 0.25 are exact in binary, so i = 3 asks for precisely 0.75 and the tolerance only
    // has to cover the curve arithmetic and the rounding of the table.
    for (const auto& [name, values] : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(applyEase(easeByName(name), 0.25f * static_cast<float>(i)), values[i], 2e-6)
                << name << " at t = " << 0.25 * i;
}

TEST(Easing, ProgressOutsideTheUnitRangeIsHeldAtTheEnds) {
    // The ends are compared exactly, without a tolerance. If progress were not held, linear at 1.5
    // would give 1.5 and easeInQuad at -0.5 would give 0.25. Only the input is held: inside the
    // range a curve may still overshoot, as easeOutElastic does with 1.25 at 0.1.
    for (const Reference& ref : kReferences) {
        EXPECT_EQ(applyEase(easeByName(ref.name), -0.5f), 0.0f) << ref.name;
        EXPECT_EQ(applyEase(easeByName(ref.name), 1.5f), 1.0f) << ref.name;
    }
}

// Names in code are checked while compiling (tests/compile/misspelt_easing.cpp shows the
// refusal); these are the names files bring in at run time.
static_assert(EaseName("easeInOutElastic").ease == Ease::InOutElastic);

TEST(Easing, AnUnknownNameFromAFileIsRefused) {
    // The lookup matches whole names and minds capitals: a name one letter short, one in the wrong
    // case and a mere prefix such as "easeOut" are refused just like a word that resembles no
    // curve.
    for (const char* wrong :
         {"", "easeOutBounc", "EaseOutBounce", "easeoutbounce", "easeOut", "spring"})
        EXPECT_THROW(easeByName(wrong), std::invalid_argument) << '"' << wrong << '"';
    // Caught by hand because EXPECT_THROW does not look at the message. The closing quote straight
    // after the c matters: a message that only mentioned "easeOutBounce" would not match.
    try {
        easeByName("easeOutBounc");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"easeOutBounc\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace spud
