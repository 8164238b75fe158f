// A crystal on the stage, or a magic box hiding one: what the grid rules ask of it is its type (a
// magic box carries the type of the crystal it hides); what the characters do with it is make it
// ready as they step on, turn it back as they step off, and collect it with its effect and the
// message that rises over it. Its parts are set by the crystal templates. Created by a stage
// builder, owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/GameMapGeneralInfo.h"

namespace tw::engine {
class Animator;
class Camera;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class CollectableItem : public engine::Component {
public:
    using CollectableType = GameMapGeneralInfo::CollectableType;

    // The crystal's full size; the ready state shrinks it into a ball.
    static constexpr float kCrystalScale = 3;

    CollectableItem() = default;
    explicit CollectableItem(CollectableType type) : collectableType(type) {}

    void SetCollectableType(CollectableType type) { collectableType = type; }
    CollectableType GetCollectableType() const { return collectableType; }

    // Shows the burst when asked, then frees the message from the item (it keeps its place in the
    // world and outlives the item), starts it, turns it towards the stage camera and shows it.
    void CollectCrystal(bool isShowEffect);
    // Back from the ready ball to the resting crystal, as a character steps off.
    void ChangeBallToCrystal();
    // The message looks at a point 20 units above it over the camera, then turns half round.
    void RotateWordToLookAtCamera();

    // Parts, set by the template (each may be none).
    engine::Ref<engine::GameObject> crystal;           // the crystal with its animator
    engine::Ref<engine::GameObject> crystalBox;        // the box part of a magic box
    engine::Ref<engine::Animator> crystalAnimator;     // "Crystal_Normal", "Crystal_Ready"
    engine::Ref<engine::GameObject> collectEffect;     // the burst shown when collected
    engine::Ref<engine::GameObject> ballEffect;        // the glow of the ready ball
    engine::Ref<engine::GameObject> crystalObject;     // the crystal model itself
    engine::Ref<engine::Animator> getMessageAnimator;  // on the message's own object
    engine::Ref<engine::GameObject> getMessageObject;  // what the message shows
    engine::Ref<engine::Camera> stageCamera;  // handed over by the stage that places the item; may be none

private:
    CollectableType collectableType = CollectableType::None;
};

}  // namespace tw::world
