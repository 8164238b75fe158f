// Easing curves for tweens: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
#pragma once

namespace tw::engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack
};

float Evaluate(Ease ease, float t);

}  // namespace tw::engine
