// A directional light shining along its game object's forward axis. The renderer uses the first
// active one it finds; without any, the stage is lit by the ambient colour alone. Plain data;
// owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {

class Light final : public Component {
public:
    enum class Type { Directional };

    Light() = default;
    Light(Colour colour, float intensity) : colour(colour), intensity(intensity) {}

    Type type = Type::Directional;
    Colour colour;
    float intensity = 1;
};

}  // namespace tw::engine
