// Base of all behaviour attached to a game object. Owned by the engine's registry, attached to
// exactly one game object for its whole life; main thread only. The engine calls Awake when the
// object is first active, OnEnable/OnDisable as it is enabled and disabled, Start before the first
// Update, and OnDestroy at the end of the frame in which it was destroyed.
#pragma once

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace tw::engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& Owner() const { return *owner; }
    Transform& GetTransform() const { return *ownerTransform; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool enable);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const { return enabled && !destroying && *ownerActive; }

    // Starts a routine owned by this component; it stops when the component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    // Deferred to the end of the frame, like every destroy.
    void Destroy();

protected:
    Component() = default;

    // False only while a component is being made, before its object takes it.
    bool Attached() const { return owner != nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base's do nothing; the engine stops calling a class's pass once it reaches the base's.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner = nullptr;  // the object this is attached to; outlives the component
    // The owner's active-in-hierarchy flag, so the test above, asked of every component every frame,
    // is read in place; false until attached.
    static constexpr bool kNotAttached = false;
    const bool* ownerActive = &kNotAttached;
    Transform* ownerTransform = nullptr;  // the owner's, asked as often; it lives as long as the owner
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran more recently than OnDisable
    bool destroying = false;
    bool startedRoutines = false;  // some routine was ever started as this one's: stops look for them
    enum Pass : std::uint8_t { kUpdatePass = 1, kLateUpdatePass = 2, kFixedUpdatePass = 4 };
    std::uint8_t emptyPasses = 0;  // the passes this class leaves to the base, as found so far
    // The passes some component was found to leave empty since the engine last dropped such ones,
    // so a pass looks for them only after one was found, not after every call.
    static inline std::uint8_t passesFoundEmpty = 0;
};

}  // namespace tw::engine
