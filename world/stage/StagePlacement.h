// How the stage builders put their objects in the scene: a new copy of a template under a parent
// at a local position with no rotation, and the clearing of a parent before a rebuild (its
// children go at the frame's end). Main thread only, inside a running engine.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "world/stage/TileType.h"

namespace tw::world::StagePlacement {

inline void DestroyChildren(engine::GameObject* parent) {
    if (parent == nullptr) return;
    for (engine::GameObject* child : parent->Children()) child->Destroy();
}

// A new copy of the template, attached to `parent` with `local` as its position and no rotation.
inline engine::GameObject& Place(const StageTemplate& make, engine::Vec3 local, engine::GameObject* parent) {
    engine::GameObject& object = make();
    object.SetParent(parent);
    object.GetTransform().SetLocalPosition(local);
    object.GetTransform().SetLocalRotation(engine::Quat::Identity());
    return object;
}

}  // namespace tw::world::StagePlacement
