// The stage base's big crystal and its water: replays both animations from their start when the
// stage of that base is built. Owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Animator;
}

namespace tw::world {

class BaseCrystalAndWater : public engine::Component {
public:
    // "BigCrystal_Animation" on the crystal and "ResetPlanet" on the water, each from its start.
    void ResetCrystalAnimation();

    engine::Ref<engine::Animator> crystalAnimator;
    engine::Ref<engine::Animator> waterAnimator;
};

}  // namespace tw::world
