// Clips the widgets under it to its own rectangle, for drawing and for pointer rays alike; its own
// graphic is drawn unless showMaskGraphic is off (it still catches rays). Rotated masks clip to
// their screen-space bounding box. Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::engine {

class Mask final : public Component {
public:
    Mask() = default;
    explicit Mask(bool showMaskGraphic) : showMaskGraphic(showMaskGraphic) {}

    bool showMaskGraphic = true;
};

}  // namespace tw::engine
