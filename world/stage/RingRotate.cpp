/*
 * Each frame turns the object by speed times frame time, reusing the last step's quaternion while
 * that product is unchanged.
 */
#include "world/stage/RingRotate.h"

#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace tw::world {

void RingRotate::Update() {
    const auto turn = rotateSpeed * static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
    if (std::memcmp(&turn, &keptTurn, sizeof turn) != 0) {
        keptTurn = turn;
        keptStep = engine::Quat::AngleAxis(turn, {0, 1, 0});
    }
    engine::Transform& transform = GetTransform();
    // The step multiplies on the right, so it turns about the object's own axis.
    transform.SetLocalRotation(transform.LocalRotation() * keptStep);
}

}  // namespace tw::world
