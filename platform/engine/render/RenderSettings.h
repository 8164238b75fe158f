// Scene-wide look of the 3D stage: the ambient light and the fog. The renderer uses the first active
// one in the scene, or these defaults when there is none. Plain data; owned by its game object;
// main thread only.
#pragma once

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

    Colour ambient{0.4f, 0.4f, 0.4f, 1};
    FogMode fogMode = FogMode::Off;
    Colour fogColour{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 10;
    float fogEnd = 60;
    float fogDensity = 0.02f;
};

}  // namespace tw::engine
