/*
 * Keeps at most one object on a tile and moves the brick between two positions worked out once in
 * SetParts. SetParts must therefore run before anything is placed. The object's own link to its
 * tile is set on placing but not cleared on removal.
 */
#include "screens/creative/editor/CSTileBehaviour.h"

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "screens/creative/editor/CSAdditionalObjectBehaviour.h"

namespace tw::screens {

void CSTileBehaviour::SetParts(engine::GameObject& placing, engine::GameObject& brick, engine::Vec3 sink) {
    additionalPlacingTrans = engine::Ref<engine::GameObject>(&placing);
    brickTransform = engine::Ref<engine::GameObject>(&brick);
    placedObjBrickDeltaPos = sink;
    originalBrickScale = brick.GetTransform().LocalScale();
    originalBrickPos = brick.GetTransform().LocalPosition();
    // A brick at height 0 with a sink of 0.2 rests at -0.2 under an object.
    placedObjBrickPos = originalBrickPos - placedObjBrickDeltaPos;
}

bool CSTileBehaviour::TryPlaceAdditionalObject(CSAdditionalObjectBehaviour& object) {
    // Checked before anything changes, so a refused object keeps its parent, position and tile.
    if (addtionalObj.Get() != nullptr) {
        engine::Console::Warning("CSTileBehaviour: Already object placed at destinated position.");
        return false;
    }
    engine::GameObject& owner = object.Owner();
    owner.SetParent(additionalPlacingTrans.Get());
    // Reset after attaching, so the object sits exactly on the placing node whatever its former
    // transform.
    owner.GetTransform().SetLocalScale({1, 1, 1});
    owner.GetTransform().SetLocalPosition({});
    owner.GetTransform().SetLocalRotation({});
    owner.SetActive(true);
    object.SetParentTile(this);
    addtionalObj = engine::Ref<CSAdditionalObjectBehaviour>(&object);
    if (object.objType != Type::Crystal) ChangeBrickForPlaceAdditionalObj(true);
    return true;
}

void CSTileBehaviour::RemoveAdditionalObject() {
    addtionalObj = {};
    // Sets the original position outright, so it changes nothing after a crystal, whose brick
    // never sank.
    ChangeBrickForPlaceAdditionalObj(false);
}

CSTileBehaviour::Type CSTileBehaviour::GetPlacedAdditionalType() const {
    const CSAdditionalObjectBehaviour* object = addtionalObj.Get();
    return object != nullptr ? object->objType : Type::None;
}

void CSTileBehaviour::ChangeBrickForPlaceAdditionalObj(bool isPlaced) {
    if (engine::GameObject* brick = brickTransform.Get())
        brick->GetTransform().SetLocalPosition(isPlaced ? placedObjBrickPos : originalBrickPos);
}

}  // namespace tw::screens
