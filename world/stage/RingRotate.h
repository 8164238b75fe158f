// Spins its object about its own vertical axis at a steady rate (scaled game time). Owned by the
// scene; main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::world {

class RingRotate : public engine::Component {
public:
    float rotateSpeed = -15;  // degrees a second

protected:
    void Update() override;
};

}  // namespace tw::world
