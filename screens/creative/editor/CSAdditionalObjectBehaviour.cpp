/*
 * A tap asks the editor to make this object the selected one. Once accepted, the object gives its
 * callbacks to the relocation button group, hides the palette and takes the group as its child.
 * The group's buttons then act through those callbacks: confirm leaves relocation mode, remove
 * also destroys the object, and the start point adds turning. Dimming works from colours saved
 * beforehand, so it can be undone exactly.
 */
#include "screens/creative/editor/CSAdditionalObjectBehaviour.h"

#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/MeshRenderer.h"
#include "screens/creative/editor/CSRelocationControlButtonManager.h"
#include "screens/creative/editor/CSTileBehaviour.h"
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"

namespace tw::screens {

void CSAdditionalObjectBehaviour::Start() { SaveOwnColours(); }

void CSAdditionalObjectBehaviour::SaveOwnColours() {
    // Both Start and the first colour change come here, whichever is earlier. A second pass would
    // record dimmed colours as the object's own and list each renderer twice.
    if (isColoursSaved) return;
    isColoursSaved = true;
    for (const engine::Ref<engine::MeshRenderer>& renderer : objRenderer) {
        if (const engine::MeshRenderer* live = renderer.Get())
            rendererToMatsDict.emplace_back(renderer, live->colour);
    }
}

void CSAdditionalObjectBehaviour::OnPointerClick(engine::PointerEventData&) {
    SelectObject();
    CreativeSpaceMapCreationManager::PlayConfirmSound();
}

void CSAdditionalObjectBehaviour::SelectObject() {
    CreativeSpaceMapCreationManager* editor = mapCreationManager.Get();
    // The call claims the selection as well as testing it, so the steps below run only for the
    // object that got it. A missing editor ends in the same warning.
    if (editor == nullptr || !editor->TryAssignSelectedAdditionalObjectInstance(*this)) {
        engine::Console::Warning("CSAdditionalObjectBehaviour: something already selected.");
        return;
    }
    engine::Console::Log("selected :: " + world::CSBoardSnapshot::TypeName(objType));
    // Virtual: the start point's override also supplies the turn callbacks.
    InitRelocationButtons();
    editor->SetAllCreateAdditionalObjBtnsActive(false);
    if (CSRelocationControlButtonManager* buttons = editor->relocationBtnManager.Get()) {
        engine::GameObject& group = buttons->Owner();
        // Parent first: the position and rotation set next are relative to this object.
        group.SetParent(&Owner());
        group.GetTransform().SetLocalPosition({});
        group.GetTransform().SetLocalRotation(engine::Quat::Euler(RELOC_BTN_MANG_LOCAL_EULER_ANGLE));
        buttons->SetBtnActive(true, true);
    }
}

void CSAdditionalObjectBehaviour::SetObjMaterialColorByIsSelected(bool isSelected) {
    SaveOwnColours();
    for (const auto& [renderer, own] : rendererToMatsDict) {
        engine::MeshRenderer* live = renderer.Get();
        if (live == nullptr) continue;
        if (isSelected) {
            live->colour = own;
            continue;
        }
        // Computed from the saved colour, not the current one, so dimming twice gives the same
        // result as once. With an own red of 0.8 and a dim red of 0.5, it is 0.4 both times.
        live->colour = {own.r * dimColor.r, own.g * dimColor.g, own.b * dimColor.b, own.a * dimColor.a};
        // Added after the multiplication: an own alpha of 0.5 under a dim alpha of 1 becomes 0.85.
        if (live->Owner().Name().find("SpacemanHelmetGrass") != std::string::npos) live->colour.a += 0.35f;
    }
    for (const engine::Ref<engine::GameObject>& part : toHideParts) {
        if (engine::GameObject* live = part.Get()) live->SetActive(isSelected);
    }
    for (const engine::Ref<engine::Animator>& animator : toDisableAnimators) {
        if (engine::Animator* live = animator.Get()) live->SetEnabled(isSelected);
    }
}

void CSAdditionalObjectBehaviour::InitRelocationButtons() {
    CreativeSpaceMapCreationManager* editor = mapCreationManager.Get();
    if (editor == nullptr || !editor->relocationBtnManager) return;
    // The group keeps these callbacks and the object can be destroyed meanwhile, so they are bound
    // through a Ref instead of a bare this.
    engine::Ref<CSAdditionalObjectBehaviour> self(this);
    editor->relocationBtnManager->Init(
        objType == Type::StartPoint,
        engine::WeakCallback(self, &CSAdditionalObjectBehaviour::OnConfirmBtnClick),
        engine::WeakCallback(self, &CSAdditionalObjectBehaviour::OnRemoveBtnClick), {}, {});
}

void CSAdditionalObjectBehaviour::OnConfirmBtnClick() {
    if (CreativeSpaceMapCreationManager* editor = mapCreationManager.Get())
        editor->LeaveAdditionalObjectRelocationMode();
}

void CSAdditionalObjectBehaviour::OnRemoveBtnClick() {
    if (CreativeSpaceMapCreationManager* editor = mapCreationManager.Get()) {
        // Removal acts on the current selection, so it must come before leaving relocation mode,
        // which ends that selection.
        editor->RemoveSelectedAdditionalObject();
        editor->LeaveAdditionalObjectRelocationMode();
    }
    Owner().Destroy();
}

// Sets only the object's side of the link; the tile records the object itself in
// TryPlaceAdditionalObject.
void CSAdditionalObjectBehaviour::SetParentTile(CSTileBehaviour* tile) {
    parentTile = engine::Ref<CSTileBehaviour>(tile);
}

void CSStartPointBehaviour::Start() {
    // The override replaces the base Start, so the colours are saved only through this call.
    CSAdditionalObjectBehaviour::Start();
    if (engine::Animator* animator = playerAnimator.Get()) animator->SetBool("ForceIdle", true);
}

void CSStartPointBehaviour::Rotate(bool isRotateLeft) {
    direction = world::GameMapGeneralInfo::GetRotatedDirection(direction, isRotateLeft);
    // The rotation is set outright from the new direction, not added to the old one, so four left
    // turns end exactly at Up again.
    if (engine::GameObject* figure = playerObjTransform.Get())
        figure->GetTransform().SetLocalRotation(world::GameMapGeneralInfo::GetRotationByDirection(direction));
}

void CSStartPointBehaviour::InitRelocationButtons() {
    CreativeSpaceMapCreationManager* editor = mapCreationManager.Get();
    if (editor == nullptr || !editor->relocationBtnManager) return;
    engine::Ref<CSStartPointBehaviour> self(this);
    editor->relocationBtnManager->Init(
        true, engine::WeakCallback(self, &CSStartPointBehaviour::OnConfirmBtnClick),
        engine::WeakCallback(self, &CSStartPointBehaviour::OnRemoveBtnClick),
        engine::IfAlive(self, [](CSStartPointBehaviour& o) { o.Rotate(true); }),
        engine::IfAlive(self, [](CSStartPointBehaviour& o) { o.Rotate(false); }));
}

}  // namespace tw::screens
