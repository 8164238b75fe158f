// Shows or hides a scene object held by a weak handle; nothing once the object is gone.
#pragma once

#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace tw::screens
