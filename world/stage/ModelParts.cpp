/*
 * Makes the pieces that models are put together from. Group is the base: it creates a named object
 * under a parent and places it. Shape builds on Group, adding scale, rotation and a coloured
 * renderer, and Mesh builds on Shape, giving that renderer its geometry. Trigger and AddState
 * extend an object or animator controller the caller already has.
 */
#include "world/stage/ModelParts.h"

namespace tw::world::ModelParts {

engine::GameObject& Shape(engine::GameObject* parent, std::string name, engine::MeshRenderer::Shape shape,
                          engine::Vec3 position, engine::Vec3 scale, engine::Colour colour,
                          engine::Quat rotation) {
    engine::GameObject& part = Group(parent, std::move(name), position);
    part.GetTransform().SetLocalScale(scale);
    part.GetTransform().SetLocalRotation(rotation);
    part.AddComponent<engine::MeshRenderer>(shape, colour);
    return part;
}

engine::GameObject& Mesh(engine::GameObject* parent, std::string name,
                         std::shared_ptr<const engine::MeshData> mesh, engine::Vec3 position,
                         engine::Vec3 scale, engine::Colour colour, engine::Quat rotation) {
    engine::GameObject& part =
        Shape(parent, std::move(name), engine::MeshRenderer::Shape::Mesh, position, scale, colour, rotation);
    // Shape has already added the renderer, so the lookup finds it.
    part.GetComponent<engine::MeshRenderer>()->mesh = std::move(mesh);
    return part;
}

engine::GameObject& Group(engine::GameObject* parent, std::string name, engine::Vec3 position) {
    engine::GameObject& group = engine::GameObject::Create(std::move(name), parent);
    group.GetTransform().SetLocalPosition(position);
    return group;
}

engine::BoxCollider& Trigger(engine::GameObject& object, engine::Vec3 centre, engine::Vec3 size) {
    auto& trigger = object.AddComponent<engine::BoxCollider>(centre, size);
    trigger.SetTrigger(true);
    return trigger;
}

void AddState(engine::AnimatorController& controller, std::string name, float length, bool loop,
              Sample sample) {
    controller.AddState(std::move(name), length, loop);
    // The new state is the last in the list, so back() must be used before another is added.
    controller.states.back().sample = std::move(sample);
}

}  // namespace tw::world::ModelParts
