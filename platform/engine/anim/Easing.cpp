/*
 * Turns linear progress into eased progress with one closed formula per curve, keeping no state
 * and not clamping t.
 */
#include "platform/engine/anim/Easing.h"

#include <cmath>

namespace tw::engine {

float Evaluate(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    constexpr float kBack = 1.70158f;  // the usual overshoot of a back curve (about 10%)
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The two halves meet at t = 0.5, where both formulas give 0.5, so the join has no
            // jump.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::OutBack: {
            float u = t - 1;
            // At t = 0, u is -1 and the bracket is -2.70158 + 1.70158 = -1, giving 0. Near t =
            // 0.58 the result peaks at about 1.1, then falls back to 1.
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
    }
    return t;
}

}  // namespace tw::engine
