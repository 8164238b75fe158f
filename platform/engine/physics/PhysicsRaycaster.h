// Lets pointer events reach 3D colliders: on a camera's object, it adds the colliders on the
// event mask's layers under a pointer (nearest first) after the widgets there. Owned by its game
// object; main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/PointerEventData.h"

namespace tw::engine {

class Engine;

class PhysicsRaycaster final : public Component {
public:
    PhysicsRaycaster() = default;
    explicit PhysicsRaycaster(int eventMask) : eventMask(eventMask) {}

    // Appends the hits of every active raycaster, by increasing distance per camera.
    static void AppendHits(Engine& engine, Vec2 screen, std::vector<EventRaycast>& out);

    int eventMask = -1;
    float maxDistance = 1000;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tw::engine
