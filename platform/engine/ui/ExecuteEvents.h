// Sends an event to the handlers of one object, or of the nearest object upwards that has one.
// Handlers are the enabled components of the object that implement the interface H. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"

namespace tw::engine {

class ExecuteEvents {
public:
    template <class H>
    static bool HasHandler(const GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (Component* component : object.Components()) {
            if (dynamic_cast<H*>(component) && component->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // Calls `call(handler)` on every handler of H on the object; true when there was one.
    template <class H, class Call>
    static bool Execute(GameObject* object, Call call) {
        if (!object || !object->ActiveInHierarchy()) return false;
        std::vector<H*> handlers;
        for (Component* component : object->Components()) {
            if (auto* handler = dynamic_cast<H*>(component); handler && component->IsActiveAndEnabled()) {
                handlers.push_back(handler);
            }
        }
        // Collected first: a handler may add or remove components.
        for (H* handler : handlers) call(*handler);
        return !handlers.empty();
    }

    // The object from `start` upwards that has a handler of H, or null.
    template <class H>
    static GameObject* HandlerObject(GameObject* start) {
        for (GameObject* node = start; node; node = node->Parent()) {
            if (HasHandler<H>(*node)) return node;
        }
        return nullptr;
    }

    // Executes on HandlerObject<H>(start) and returns it (null when none handles H).
    template <class H, class Call>
    static GameObject* ExecuteHierarchy(GameObject* start, Call call) {
        GameObject* target = HandlerObject<H>(start);
        if (target) Execute<H>(target, call);
        return target;
    }
};

}  // namespace tw::engine
