/*
 * Hands a component's enabling, routines and destruction to the current engine. The base's update
 * passes only mark themselves as empty, which lets the engine drop the component from that pass's
 * list.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tw::engine {

void Component::SetEnabled(bool enable) {
    if (enabled == enable) return;
    enabled = enable;
    // On an inactive object only the flag changes; the engine reads it when the object wakes.
    if (!owner->ActiveInHierarchy() || destroying) return;
    Engine& engine = Engine::Current();
    if (enable) {
        engine.Activate(*this);
    } else {
        engine.Deactivate(*this);
    }
}

// An override that calls this marks itself empty too, and is then no longer updated.
void Component::Update() {
    emptyPasses |= kUpdatePass;
    passesFoundEmpty |= kUpdatePass;
}
void Component::LateUpdate() {
    emptyPasses |= kLateUpdatePass;
    passesFoundEmpty |= kLateUpdatePass;
}
void Component::FixedUpdate() {
    emptyPasses |= kFixedUpdatePass;
    passesFoundEmpty |= kFixedUpdatePass;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Console::Warning(
            "StartRoutine: '" + owner->Name() +
            "' is inactive, disabled or being destroyed; activate it before starting a routine.");
        return {};
    }
    // Without this flag the engine would skip stopping the routines on disable or destroy.
    startedRoutines = true;
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { Engine::Current().Routines().Stop(routine); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopOwnedBy(this); }

void Component::Destroy() { Engine::Current().RequestDestroy(*this); }

}  // namespace tw::engine
