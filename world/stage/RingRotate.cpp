#include "world/stage/RingRotate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace tw::world {

void RingRotate::Update() {
    const auto turn = rotateSpeed * static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * engine::Quat::AngleAxis(turn, {0, 1, 0}));
}

}  // namespace tw::world
