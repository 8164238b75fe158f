// Scene-wide look of the 3D stage: the ambient light, the fog and the sky. The renderer uses the
// first active one in the scene, or these defaults when there is none. Plain data; owned by its
// game object; main thread only.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {

class RenderSettings final : public Component {
public:
    enum class FogMode {
        Off,
        Linear,       // none before fogStart, full at fogEnd (distances from the camera)
        Exponential,  // 1 - exp(-fogDensity * distance)
    };

    // A sky seen behind everything, by the direction of the view: zenith straight up, horizon
    // level, nadir straight down, blended in between; fog does not reach it. `stars` (0..1) is the
    // share of small bright points sprinkled over the upper half.
    struct Sky {
        Colour zenith;
        Colour horizon;
        Colour nadir;
        Colour ambient;  // the light the sky gives the scene, for code that takes its ambient from it
        float stars = 0;
        friend bool operator==(const Sky&, const Sky&) = default;
    };

    Colour ambient{0.4f, 0.4f, 0.4f, 1};
    float ambientIntensity = 1;  // multiplies `ambient`
    FogMode fogMode = FogMode::Off;
    Colour fogColour{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 10;
    float fogEnd = 60;
    float fogDensity = 0.02f;
    std::optional<Sky> sky;  // none: the first camera's background colour fills the screen
};

}  // namespace tw::engine
