// One loose piece of a broken tile. Kinematic (held in place) until its tile breaks; then it falls
// under gravity, and the first time it touches another solid body it hides 0.1 s later. Its box
// collider is what touches; the other pieces of the same tile do not count. Created with its
// tile's template, owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tw::world {

class BreakFloorCube : public engine::Component {
public:
    static constexpr float kGravity = 9.81f;   // world units a second, each second
    static constexpr double kHideDelay = 0.1;  // seconds from the first touch to hiding

    void SetKinematic(bool kinematic) { isKinematic = kinematic; }
    bool IsKinematic() const { return isKinematic; }
    bool HasTouched() const { return touched; }
    // Hides the piece (the timed call after its first touch).
    void HideCube();

protected:
    void Update() override;

private:
    bool TouchesAnotherBody() const;
    engine::Routine HideAfterDelay();

    bool isKinematic = true;
    bool touched = false;
    engine::Vec3 velocity;  // world units a second, while falling
};

}  // namespace tw::world
