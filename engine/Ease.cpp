/*
 * Maps a linear fraction to an eased one. Evaluate pins the ends to exactly 0 and 1 and hands the
 * rest to Curve, which picks the formula, so a formula may miss the ends slightly or assume a
 * range. Many curves are built from one another: an in form is 1 - out(1 - t), and an in-out form
 * runs both at double speed, each over half the height. No state is kept.
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at 1. As d squared equals n, the first reaches 1 at
// t = 1/d; the others dip to 0.75, 0.9375 and 0.984375 at their centres, and the last is back at 1
// when t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

float InPow(float t, int n) {
    return Power(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // With n = 2, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; both
    // halves meet at 0.5.
    return t < 0.5f ? Power(2.0f * t, n) * 0.5f : 1.0f - Power(-2.0f * t + 2.0f, n) * 0.5f;
}

float Elastic(float t) {
    // The out curve; the others are built from it.
    constexpr float c = (2.0f * Mathf::PI) / 3.0f;
    // At t = 0 the sine is -1, so the curve starts at 0. At t = 1 it gives about 1.0005, which
    // Evaluate replaces by 1. The swing repeats every 0.3 of t while the power damps it.
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, so the exact 0 comes from Evaluate.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            // The root needs t in [0, 1], which the end checks in Evaluate ensure.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
        case Ease::InBack:
            // Dips to about -0.1 near t = 0.42, so users of the result must accept values outside
            // [0, 1].
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // Mirrors InBack, so it overshoots to about 1.1 near t = 0.58.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            // With k = kBackInOut the halves meet at t = 0.5: ((k + 1) - k) / 2 and (-(k + 1) + k
            // + 2) / 2 are both 0.5.
            return t < 0.5f
                       ? (Power(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f
                       : (Power(2.0f * t - 2.0f, 2) *
                              ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) *
                             0.5f;
        case Ease::InElastic:
            return 1.0f - Elastic(1.0f - t);
        case Ease::OutElastic:
            return Elastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1.0f - Elastic(1.0f - 2.0f * t)) * 0.5f
                            : (Elastic(2.0f * t - 1.0f) + 1.0f) * 0.5f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25, OutBounce(0.5) is 0.765625, so the result is 0.1171875.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is no enumerator, which is eased linearly.
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends, so a finished tween lands on its end value.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Curve(ease, t);
}

}  // namespace engine
