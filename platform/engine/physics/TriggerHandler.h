// Implemented (beside Component) by components that react to trigger contacts of the colliders on
// their own object: enter on the first fixed step two colliders overlap (one of them a trigger),
// stay on each later step, exit on the first step they no longer do, or one of them was disabled or
// deactivated (a destroyed collider ends its contacts silently). Called on the main thread after
// the fixed step's FixedUpdate calls.
#pragma once

namespace tw::engine {

class Collider;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace tw::engine
