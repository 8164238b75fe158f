// One tile of the created-map editor's board: the brick that sinks under a placed object and the
// node that object is attached to. Holds at most one object, which names it as its tile. A
// component on the tile's root, made by the editor's board; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "world/creative/CSBoardSnapshot.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class CSAdditionalObjectBehaviour;

class CSTileBehaviour final : public engine::Component {
public:
    using Type = world::CSBoardSnapshot::Type;

    // Attaches the object to this tile and sinks the brick (not under a crystal); refused, with a
    // warning, when the tile already holds one.
    bool TryPlaceAdditionalObject(CSAdditionalObjectBehaviour& object);
    // Lets the object go (it stays where it is in the scene) and raises the brick.
    void RemoveAdditionalObject();
    Type GetPlacedAdditionalType() const;
    CSAdditionalObjectBehaviour* GetPlacedAdditionalObject() const { return addtionalObj.Get(); }
    engine::GameObject* GetBrick() const { return brickTransform.Get(); }

    // The template's parts: the node placed objects hang on, the visible brick (its place now is
    // its place without an object) and how far it sinks under one.
    void SetParts(engine::GameObject& placing, engine::GameObject& brick, engine::Vec3 sink);

private:
    void ChangeBrickForPlaceAdditionalObj(bool isPlaced);

    engine::Ref<engine::GameObject> additionalPlacingTrans;
    engine::Ref<engine::GameObject> brickTransform;
    engine::Vec3 placedObjBrickDeltaPos;
    engine::Ref<CSAdditionalObjectBehaviour> addtionalObj;  // the object on this tile, none when empty
    engine::Vec3 originalBrickScale{1, 1, 1};
    engine::Vec3 originalBrickPos;
    engine::Vec3 placedObjBrickPos;
};

}  // namespace tw::screens
