// Shows or hides a scene object held by a weak handle, doing nothing once it is gone. Main thread
// only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

inline void SetShown(const tw::engine::Ref<tw::engine::GameObject>& object, bool shown) {
    if (tw::engine::GameObject* live = object.Get()) live->SetActive(shown);
}
