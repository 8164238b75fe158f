// Spins its object about its own vertical axis at a steady rate (scaled game time). Owned by the
// scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tw::world {

class RingRotate : public engine::Component {
public:
    float rotateSpeed = -15;  // degrees a second

protected:
    void Update() override;

private:
    // A frame's turn and its rotation: a steady speed and frame time turn by the same step each
    // frame, so its sine is taken again only when the turn's bits change.
    float keptTurn = 0;
    engine::Quat keptStep;  // the identity, which is the turn by 0 to the bit
};

}  // namespace tw::world
