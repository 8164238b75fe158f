// Small builders for models made in code: named parts with a primitive or generated shape, empty
// groups, trigger volumes, and animation states whose sampling moves the parts. The stage's and the
// characters' models are made of these. Main thread only, inside a running engine.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tw::world::ModelParts {

// A part under `parent` (a root when null) at a local position, scale and rotation.
engine::GameObject& Shape(engine::GameObject* parent, std::string name, engine::MeshRenderer::Shape shape,
                          engine::Vec3 position, engine::Vec3 scale, engine::Colour colour,
                          engine::Quat rotation = {});
engine::GameObject& Mesh(engine::GameObject* parent, std::string name,
                         std::shared_ptr<const engine::MeshData> mesh, engine::Vec3 position,
                         engine::Vec3 scale, engine::Colour colour, engine::Quat rotation = {});
engine::GameObject& Group(engine::GameObject* parent, std::string name, engine::Vec3 position = {});
// A trigger box on `object`, in its local space.
engine::BoxCollider& Trigger(engine::GameObject& object, engine::Vec3 centre, engine::Vec3 size);

using Sample = engine::StateSample;
// Adds a state whose sampling calls `sample` with the animator's object and the time through it.
void AddState(engine::AnimatorController& controller, std::string name, float length, bool loop,
              Sample sample);

// The child named `name` under `owner`'s object, for samples; none when the model lacks it. A sample
// names a child, so no path is walked.
inline engine::Transform* Part(engine::GameObject& owner, std::string_view name) {
    engine::GameObject* child = owner.ChildNamed(name);
    return child != nullptr ? &child->GetTransform() : nullptr;
}

// Moves `part` to height `y` over its parent, for samples that lift a part and keep it in place.
inline void SetLocalY(engine::Transform& part, float y) {
    engine::Vec3 position = part.LocalPosition();
    position.y = y;
    part.SetLocalPosition(position);
}

}  // namespace tw::world::ModelParts
