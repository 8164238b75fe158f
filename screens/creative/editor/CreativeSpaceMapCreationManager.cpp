/*
 * Runs the editing board of a grid map: it builds the tiles, puts objects on them, and turns
 * pointer input into either dragging the selected object or moving the camera. The tile dictionary
 * is the shared record of what stands where, and counting, dimming, snapshots and placement checks
 * all walk it. Selecting an object switches Update from camera input to relocation input until
 * LeaveAdditionalObjectRelocationMode clears the selection. The finish button starts a delayed
 * validation on a snapshot of the board, and Update polls for its result. Placement and selection
 * changes are followed by a refresh of the buttons that depend on them.
 */
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/EventSystem.h"
#include "screens/creative/editor/CSAdditionalButton.h"
#include "screens/creative/editor/CSAdditionalObjectBehaviour.h"
#include "screens/creative/editor/CSMapEditingSceneUIManager.h"
#include "screens/creative/editor/CSRelocationControlButtonManager.h"
#include "screens/creative/editor/CSTileBehaviour.h"
#include "screens/creative/editor/CreativeSpaceSceneManager.h"
#include "ui/AlertPopupViewControllerBase.h"
#include "ui/AudioManager.h"

namespace tw::screens {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kRayLength = 1000;

// ActiveInHierarchy takes hidden parents into account, and a reference that is unset or no longer
// resolves counts as not shown.
bool IsShown(const engine::Ref<GameObject>& object) {
    const GameObject* live = object.Get();
    return live != nullptr && live->ActiveInHierarchy();
}

// Every part of the object, but the relocation buttons, onto the layer.
void SetLayerOfParts(GameObject& object, int layer) {
    // Only the object itself is skipped here. The recursion still goes into its children, so a
    // child of a button that sits on another layer is moved.
    if (object.Layer() != CreativeSpaceMapCreationManager::RENDERING_LAYER_NUM_UI_OBJ) object.SetLayer(layer);
    for (GameObject* child : object.Children()) SetLayerOfParts(*child, layer);
}

}  // namespace

void CreativeSpaceMapCreationManager::PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

// CreateAndPlaceAdditionalObject does not consult this limit, so a caller compares it with
// GetAdditionalObjCountByType before placing. None has a limit of 0.
int CreativeSpaceMapCreationManager::GetTypeLimit(Type type) {
    switch (type) {
        case Type::StartPoint:
        case Type::EndPoint:
            return 1;
        case Type::Obstacle:
        case Type::Crystal:
            return 10;
        case Type::None:
            break;
    }
    return 0;
}

void CreativeSpaceMapCreationManager::Start() {
    // The end position is exclusive on both axes: a start of (0, 0) and an end of (3, 2) give x 0
    // to 2 and y 0 to 1, six tiles in all.
    for (int y = tileGenerateStartPos.y; y < tileGenerateEndPos.y; ++y) {
        for (int x = tileGenerateStartPos.x; x < tileGenerateEndPos.x; ++x)
            GenerateTile(world::Position(x, y));
    }
    CheckAndSetConfirmBtnDisplayStatus();
    CheckAndUpdateAdditionalBtnStatus();
}

void CreativeSpaceMapCreationManager::GenerateTile(const world::Position& cell) {
    // The third coordinate is forced to 0 because GetTile looks up keys in the same form; a key
    // with another value would not be found again.
    const world::Position at(cell.x, cell.y, 0);
    if (posTileBehaviourDict.Find(at) != nullptr) {
        engine::Console::Warning("CreativeSpaceMapCreationManager: tile already created at " + at.ToString());
        return;
    }
    // Gives a checkerboard: (0, 0) has the sum 0 and takes template 0, (1, 0) has the sum 1 and
    // takes template 1. A negative odd sum leaves -1, which is also not 0, so the pattern holds
    // below zero.
    const Template& make = tileTemplateArray[(cell.x + cell.y) % 2 == 0 ? 0 : 1];
    // An unset template leaves a gap in the board, for which GetTile later returns null.
    if (!make) return;
    GameObject& tile = make();
    tile.SetParent(tileParent.Get());
    tile.GetTransform().SetLocalPosition(GetPositionVectorFromPosition(at));
    tile.SetActive(true);
    posTileBehaviourDict.TryAdd(at, engine::Ref<CSTileBehaviour>(tile.GetComponent<CSTileBehaviour>()));
}

// Null stands for two cases, a cell that has no entry and an entry whose tile no longer resolves,
// so callers need just one test.
CSTileBehaviour* CreativeSpaceMapCreationManager::GetTile(const world::Position& cell) const {
    const engine::Ref<CSTileBehaviour>* tile = posTileBehaviourDict.Find(world::Position(cell.x, cell.y, 0));
    return tile != nullptr ? tile->Get() : nullptr;
}

// The first entry of the kind wins. The result points into the list itself, so it must not be kept
// across a change to that list.
const CreativeSpaceMapCreationManager::Template* CreativeSpaceMapCreationManager::FindTemplate(
    Type type) const {
    for (const auto& [kind, make] : typeInGameTemplatePairList) {
        if (kind == type) return &make;
    }
    return nullptr;
}

// The tile is checked before the template is run, so a missing or occupied cell creates no object.
// After placing, the new object is selected at once, which lets the user go straight on to moving
// it.
void CreativeSpaceMapCreationManager::CreateAndPlaceAdditionalObject(const world::Position& cell, Type type) {
    CSTileBehaviour* tile = GetTile(cell);
    if (tile == nullptr) {
        engine::Console::Warning("CreativeSpaceMapCreationManager: tile not exist at position " +
                                 cell.ToString());
        return;
    }
    if (tile->GetPlacedAdditionalObject() != nullptr) {
        engine::Console::Warning(
            "CreativeSpaceMapCreationManager: already something placed at the destinated tile " +
            cell.ToString());
        return;
    }
    const Template* make = FindTemplate(type);
    CSAdditionalObjectBehaviour* object =
        make != nullptr && *make ? (*make)().GetComponent<CSAdditionalObjectBehaviour>() : nullptr;
    if (object == nullptr) {
        engine::Console::Error("CreativeSpaceMapCreationManager: no object template of kind " +
                               world::CSBoardSnapshot::TypeName(type) + "; nothing placed.");
        return;
    }
    // The back reference is set before the object is placed and selected, so both of those calls
    // can already rely on it.
    object->mapCreationManager = engine::Ref<CreativeSpaceMapCreationManager>(this);
    SetLayerOfParts(object->Owner(), RENDERING_LAYER_NUM_PLACED_OBJ);
    tile->TryPlaceAdditionalObject(*object);
    // Without this, a pointer release handled by Update later in the same frame would count as a
    // drop of the object that was just placed.
    isFreezeItemThisFrame = true;
    object->SelectObject();
    CheckAndSetConfirmBtnDisplayStatus();
    CheckAndUpdateAdditionalBtnStatus();
    ShowIndicatorAt(*tile, 0);
    // Makes the object's own tile the drop target, so that DropSelectedObject does not start from
    // a tile left over from an earlier drag.
    lastHitTile = engine::Ref<CSTileBehaviour>(tile);
}

// Only one object can be selected at a time. While one is, a further request returns false and
// changes nothing, so the old selection must be left first.
bool CreativeSpaceMapCreationManager::TryAssignSelectedAdditionalObjectInstance(
    CSAdditionalObjectBehaviour& object) {
    if (GetIsAdditionalObjectSelected()) return false;
    if (CSRelocationControlButtonManager* buttons = relocationBtnManager.Get())
        buttons->SetBtnActive(false, true);
    // Stored before the confirm button check below, which hides the button while something is
    // selected.
    selectedAdditionalObj = engine::Ref<CSAdditionalObjectBehaviour>(&object);
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) {
        view->SetRelocatingModeGridObjActive(true);
        view->SetAdditionalObjIntroByType(object.objType);
        view->SetAdditionalObjIntroPanelActive(true);
    }
    CheckAndSetConfirmBtnDisplayStatus();
    DimAndUndimAdditionalObjBySelection(true, &object);
    isFreezeItemThisFrame = true;
    if (const CSTileBehaviour* tile = object.GetParentTile()) ShowIndicatorAt(*tile, 0);
    SetLayerOfParts(object.Owner(), RENDERING_LAYER_NUM_SELECTED_OBJ);
    return true;
}

void CreativeSpaceMapCreationManager::LeaveAdditionalObjectRelocationMode() {
    // The layer is restored while the reference still leads to the object; after the next
    // statement it could no longer be reached from here.
    if (CSAdditionalObjectBehaviour* object = selectedAdditionalObj.Get())
        SetLayerOfParts(object->Owner(), RENDERING_LAYER_NUM_PLACED_OBJ);
    selectedAdditionalObj = {};
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->SetRelocatingModeGridObjActive(false);
    if (CSRelocationControlButtonManager* buttons = relocationBtnManager.Get()) {
        buttons->SetBtnActive(false, true);
        // Takes the buttons away from the parent they had during relocation, so that they do not
        // share the fate of an object that is removed afterwards.
        buttons->Owner().SetParent(additionalObjParent.Get());
        buttons->Reset();
    }
    CheckAndSetConfirmBtnDisplayStatus();
    SetAllCreateAdditionalObjBtnsActive(true);
    DimAndUndimAdditionalObjBySelection(false, nullptr);
    if (GameObject* indicator = placeItemIndicatorObj.Get()) indicator->SetActive(false);
}

// Clears the tile but leaves the selection set; ending the selection is left to
// LeaveAdditionalObjectRelocationMode.
void CreativeSpaceMapCreationManager::RemoveSelectedAdditionalObject() {
    const CSAdditionalObjectBehaviour* selected = selectedAdditionalObj.Get();
    for (const auto& [cell, tile] : posTileBehaviourDict) {
        // The test of the selection against null matters: an empty tile also returns null, and
        // without the test it would match a missing selection.
        if (CSTileBehaviour* live = tile.Get();
            live != nullptr && selected != nullptr && live->GetPlacedAdditionalObject() == selected)
            live->RemoveAdditionalObject();
    }
    CheckAndSetConfirmBtnDisplayStatus();
    CheckAndUpdateAdditionalBtnStatus();
}

// Reaches only objects that stand on a tile, so one that has been lifted off by a drag keeps its
// present colour.
void CreativeSpaceMapCreationManager::DimAndUndimAdditionalObjBySelection(
    bool isDim, const CSAdditionalObjectBehaviour* notDimObj) {
    for (const auto& [cell, tile] : posTileBehaviourDict) {
        const CSTileBehaviour* live = tile.Get();
        CSAdditionalObjectBehaviour* object = live != nullptr ? live->GetPlacedAdditionalObject() : nullptr;
        if (object == nullptr) continue;
        // With isDim true and A as the exception, A gets true and B gets false. With isDim false
        // everything gets true, which is why the caller may then pass null as the exception.
        object->SetObjMaterialColorByIsSelected(!isDim || object == notDimObj);
    }
}

void CreativeSpaceMapCreationManager::SetAllCreateAdditionalObjBtnsActive(bool isActive) {
    for (const auto& [type, button] : typeAdditionalBtnPairList) {
        if (CSAdditionalButton* live = button.Get()) live->SetBtnActive(isActive);
    }
}

void CreativeSpaceMapCreationManager::CheckAndUpdateAdditionalBtnStatus() {
    for (const auto& [type, button] : typeAdditionalBtnPairList) {
        if (CSAdditionalButton* live = button.Get()) live->CheckRemainingCountAndUpdateStatus();
    }
}

// Needs a start point, an end point and no selection. It must run after each change to one of
// these, since the button is not updated anywhere else in this class.
void CreativeSpaceMapCreationManager::CheckAndSetConfirmBtnDisplayStatus() {
    if (CSMapEditingSceneUIManager* view = uiManager.Get())
        view->SetVerifyQuestionBtnObjActive(!GetIsAdditionalObjectSelected() && GetIsEndPointAdded() &&
                                            GetIsStartPointAdded());
}

// An object in the middle of a drag is on no tile and so is not counted. DropSelectedObject
// refreshes the buttons once it has put the object back.
int CreativeSpaceMapCreationManager::GetAdditionalObjCountByType(Type type) const {
    int count = 0;
    for (const auto& [cell, tile] : posTileBehaviourDict) {
        const CSTileBehaviour* live = tile.Get();
        count += live != nullptr && live->GetPlacedAdditionalObject() != nullptr &&
                 live->GetPlacedAdditionalType() == type;
    }
    return count;
}

CreativeSpaceMapCreationManager::Type CreativeSpaceMapCreationManager::GetAdditionalTypeOnTilePos(
    const world::Position& cell) const {
    const CSTileBehaviour* tile = GetTile(cell);
    if (tile == nullptr) {
        engine::Console::Warning("CreativeSpaceMapCreationManager: tile not exist at position " +
                                 cell.ToString());
        return Type::None;
    }
    return tile->GetPlacedAdditionalType();
}

CSAdditionalObjectBehaviour* CreativeSpaceMapCreationManager::GetSelectedAdditionalObject() const {
    return selectedAdditionalObj.Get();
}

// Looks for a free tile by lowering two viewport thresholds step by step: for each tx, ty runs
// through its full range before tx is relaxed. Within one pair of thresholds the dictionary order
// decides. The result is (-1, -1) when there is no camera or no tile qualifies, and callers must
// test for it.
world::Position CreativeSpaceMapCreationManager::GetNextAvailableVisibleTilePos() const {
    const engine::Camera* camera = mapCamera.Get();
    if (camera == nullptr) return world::Position(-1, -1);
    // Single-precision steps, as the thresholds were tuned with them.
    for (float tx = tileToViewportLeftBotPos.x; tx > -0.145f; tx -= 0.05f) {
        for (float ty = tileToViewportLeftBotPos.y; ty > -0.829f; ty -= 0.05f) {
            for (const auto& [cell, tile] : posTileBehaviourDict) {
                const CSTileBehaviour* live = tile.Get();
                if (live == nullptr || live->GetPlacedAdditionalObject() != nullptr) continue;
                const Vec3 point = camera->WorldToViewportPoint(live->GetTransform().Position());
                if (point.x >= tx && point.y >= ty) {
                    engine::Console::Log("tileViewPortPoint: " + std::to_string(point.x) + ", " +
                                         std::to_string(point.y));
                    return cell;
                }
            }
        }
    }
    return world::Position(-1, -1);
}

// Update uses this to hold back both dragging and camera movement while a panel or popup is open.
bool CreativeSpaceMapCreationManager::GetIsAnyOverlayActive() const {
    if (const CSMapEditingSceneUIManager* view = uiManager.Get()) {
        // What is shown counts, whichever parent hid or showed it.
        for (const auto* overlay : {&view->validatingSetupOverlayObj, &view->buildYourMissionOverlayObj,
                                    &view->invalidSetupOverlayObj, &view->missionCreateSuccessOverlayObj}) {
            if (IsShown(*overlay)) return true;
        }
    }
    if (const CreativeSpaceSceneManager* scene = scnManager.Get()) {
        if (IsShown(scene->creatorInfoInputPanel) || IsShown(scene->questionDetailPanel)) return true;
    }
    // The search through the scene comes last, so it runs only when none of the known panels is
    // shown. The mere existence of an alert popup counts.
    return engine::Engine::Current()
               .FindObjectOfType<Tamblewood::UI::AlertPopup::LCGeneralAlertPopupViewController>() != nullptr;
}

float CreativeSpaceMapCreationManager::GetUIFadeInStep() const {
    const CSMapEditingSceneUIManager* view = uiManager.Get();
    return view != nullptr ? view->UIFadeInStep : 0.1f;
}

// Adds one entry per tile, empty ones included, so the receiver also learns the shape of the
// board. The entries hold plain values, and later moves on the board do not alter a snapshot.
world::CSBoardSnapshot CreativeSpaceMapCreationManager::TakeBoardSnapshot() const {
    world::CSBoardSnapshot board;
    for (const auto& [cell, tile] : posTileBehaviourDict) {
        // These defaults stay for an empty tile. The direction is replaced for start points alone,
        // so Up on any other kind carries no meaning.
        world::CSBoardSnapshot::Cell value{cell, Type::None, world::GameMapGeneralInfo::Direction::Up};
        const CSTileBehaviour* live = tile.Get();
        if (const CSAdditionalObjectBehaviour* object =
                live != nullptr ? live->GetPlacedAdditionalObject() : nullptr) {
            value.type = object->objType;
            if (const auto* start = dynamic_cast<const CSStartPointBehaviour*>(object))
                value.direction = start->GetDirection();
        }
        board.cells.push_back(value);
    }
    return board;
}

void CreativeSpaceMapCreationManager::OnAdditionalObjectIntroPanelCloseBtnClick() {
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->SetAdditionalObjIntroPanelActive(false);
    PlayConfirmSound();
}

void CreativeSpaceMapCreationManager::OnResetCamPosBtnClick() {
    if (GameObject* parent = mapCamMovementParent.Get()) parent->GetTransform().SetLocalPosition({});
    PlayConfirmSound();
}

void CreativeSpaceMapCreationManager::OnCreateFinishBtnClick() {
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->SetTopTextBoxObjActive(false);
    StartRoutine(DelayValidateSetupCoroutine());
    PlayConfirmSound();
}

engine::Routine CreativeSpaceMapCreationManager::DelayValidateSetupCoroutine() {
    // Drops an earlier run first, so that CheckValidationResult cannot pick up its result during
    // the wait and report on an outdated board.
    validation.Forget();
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->SetValidateSetupOverlayActive(true);
    // Keeps the overlay up for at least this long, even if the validation itself ends at once. The
    // board is read after the wait, not at the click.
    co_await engine::WaitSeconds(kValidationWaitSeconds);
    validation.Start(TakeBoardSnapshot(), validationRunner);
}

// Does nothing until a result is ready, so it can be called on each frame. Both the crystals and
// the end point must be reachable for success; otherwise the two answers choose the message.
void CreativeSpaceMapCreationManager::CheckValidationResult() {
    std::optional<world::SolutionSet> result = validation.TakeFinishedResult();
    if (!result) return;
    CSMapEditingSceneUIManager* view = uiManager.Get();
    if (result->GetIsAllCrystalReachable() && result->GetIsEndPointReachable()) {
        // The result is moved away in this branch, so it must not be read afterwards. The snapshot
        // is taken anew and matches the validated board only as long as nothing was placed in
        // between.
        if (CreativeSpaceSceneManager* scene = scnManager.Get())
            scene->ShowCreatorInfoInputPanel(TakeBoardSnapshot(), std::move(*result));
    } else if (view != nullptr) {
        view->SetInvalidSetupMessageByErrorExistence(result->GetIsAllCrystalReachable(),
                                                     result->GetIsEndPointReachable());
        view->SetInvalidSetupOverlayActive(true);
    }
    // Comes last and applies to both outcomes, so the follow-up panel is already requested when
    // the waiting overlay goes.
    if (view != nullptr) view->SetValidateSetupOverlayActive(false);
}

void CreativeSpaceMapCreationManager::Update() {
    // Must come before the overlay test: the validation overlay would make Update return early,
    // and the finished result would never be collected.
    CheckValidationResult();
    if (GetIsAnyOverlayActive()) return;
    const engine::EventSystem& input = engine::EventSystem::Get();
    if (GetIsAdditionalObjectSelected())
        HandleRelocationInput(input);
    else
        HandleCameraInput(input);
}

// Runs after Update, so the freeze covers the rest of the frame in which it was set and the next
// frame accepts a drop again.
void CreativeSpaceMapCreationManager::LateUpdate() { isFreezeItemThisFrame = false; }

// Callers that only need a yes or no pass null, and the details then go into a local value.
// Without a camera nothing is hit.
bool CreativeSpaceMapCreationManager::RayHits(engine::Vec2 pointer, int layerMask,
                                              engine::RaycastHit* hit) const {
    const engine::Camera* camera = mapCamera.Get();
    if (camera == nullptr) return false;
    engine::RaycastHit scratch;
    return engine::PhysicsWorld::Get().Raycast(camera->ScreenPointToRay(pointer), kRayLength, layerMask,
                                               hit != nullptr ? *hit : scratch);
}

// Tells a placed object from one that a drag has lifted off, since GetParentTile alone does not
// answer that for DropSelectedObject.
bool CreativeSpaceMapCreationManager::IsHeldByAnyTile(const CSAdditionalObjectBehaviour& object) const {
    return std::any_of(posTileBehaviourDict.begin(), posTileBehaviourDict.end(), [&](const auto& entry) {
        const CSTileBehaviour* tile = entry.second.Get();
        return tile != nullptr && tile->GetPlacedAdditionalObject() == &object;
    });
}

// Index 0 is used for a tile that can be taken and 1 for one that holds another object; the index
// is not checked against the size of the colour array.
void CreativeSpaceMapCreationManager::ShowIndicatorAt(const CSTileBehaviour& tile, int colourIndex) {
    GameObject* indicator = placeItemIndicatorObj.Get();
    if (indicator == nullptr) return;
    indicator->SetActive(true);
    const GameObject* brick = tile.GetBrick();
    const Vec3 brickAt = brick != nullptr ? brick->GetTransform().Position() : tile.GetTransform().Position();
    const Vec3 own = indicator->GetTransform().Position();
    // Only x and z follow the brick. The indicator keeps its own height, so it does not sink to
    // the level of the brick's centre.
    indicator->GetTransform().SetPosition({brickAt.x, own.y, brickAt.z});
    if (engine::MeshRenderer* look = placeItemIndicatorImg.Get())
        look->colour = placeItemIndicatorColors[static_cast<std::size_t>(colourIndex)];
}

void CreativeSpaceMapCreationManager::HandleRelocationInput(const engine::EventSystem& input) {
    const engine::Vec2 pointer = input.PrimaryPosition();
    if (input.PrimaryHeld()) {
        const CreativeSpaceSceneManager* scene = scnManager.Get();
        // A press on one of the add buttons must not also drag the selected object to the board
        // position behind the button.
        if (scene != nullptr && scene->GetIsClickingOverAdditionalObjBtn()) return;
        DragSelectedObject(input, pointer);
    }
    // A release in the frame of a selection is ignored, because it belongs to the click that made
    // the selection.
    if (!isFreezeItemThisFrame && input.PrimaryUp()) DropSelectedObject(pointer);
}

void CreativeSpaceMapCreationManager::DragSelectedObject(const engine::EventSystem& input,
                                                         const engine::Vec2& pointer) {
    engine::RaycastHit hit;
    // The order matters: a relocation button under the pointer blocks the drag even if a tile lies
    // behind it, and only the second cast fills the hit.
    if (RayHits(pointer, RAYCAST_LAYERMASK_RELOC_BTN_UI_LAYER) ||
        !RayHits(pointer, RAYCAST_LAYERMASK_TILE, &hit))
        return;
    CSAdditionalObjectBehaviour* selected = selectedAdditionalObj.Get();
    if (CSRelocationControlButtonManager* buttons = relocationBtnManager.Get())
        buttons->SetBtnActive(false, true);
    if (input.PrimaryDown()) PlayConfirmSound();
    // Lifts the object off its tile. From here to the drop no tile holds it, so counts and
    // snapshots leave it out; on later frames of the same drag the loop finds nothing to remove.
    for (const auto& [cell, tile] : posTileBehaviourDict) {
        if (CSTileBehaviour* live = tile.Get();
            live != nullptr && live->GetPlacedAdditionalObject() == selected)
            live->RemoveAdditionalObject();
    }
    if (CSTileBehaviour* tile = hit.collider->Owner().GetComponent<CSTileBehaviour>()) {
        // Remembered even if the tile is occupied. The drop then tries this tile and falls back on
        // the object's own one if it is refused.
        lastHitTile = engine::Ref<CSTileBehaviour>(tile);
        const CSAdditionalObjectBehaviour* other = tile->GetPlacedAdditionalObject();
        ShowIndicatorAt(*tile, other != nullptr && other != selected ? 1 : 0);
    }
    engine::Transform& moved = selected->GetTransform();
    moved.SetPosition(hit.point);
    // The height is set to 0 relative to the parent, while the corners are limits in world space.
    // Clamping comes second because zeroing the local height can shift world x and z when the
    // parent is tilted. With a right limit of 5, a hit at 6.2 ends at 5.
    Vec3 local = moved.LocalPosition();
    local.y = 0;
    moved.SetLocalPosition(local);
    Vec3 world = moved.Position();
    world.x = std::clamp(world.x, kCornerMin.x, kCornerMax.x);
    world.z = std::clamp(world.z, kCornerMin.z, kCornerMax.z);
    moved.SetPosition(world);
}

void CreativeSpaceMapCreationManager::DropSelectedObject(const engine::Vec2& pointer) {
    CSAdditionalObjectBehaviour* selected = selectedAdditionalObj.Get();
    // Stays true when the release is over a relocation button, which then skips the release sound
    // just as a release beside the board does.
    bool isOffBoard = true;
    if (!RayHits(pointer, RAYCAST_LAYERMASK_RELOC_BTN_UI_LAYER)) {
        isOffBoard = !RayHits(pointer, RAYCAST_LAYERMASK_TILE);
        // Uses the last tile the drag passed, not the one under the pointer, so a release beside
        // the board still lands on a tile. An object that is still held was never lifted and stays
        // where it is.
        if (CSTileBehaviour* target = lastHitTile.Get(); target != nullptr && !IsHeldByAnyTile(*selected))
            target->TryPlaceAdditionalObject(*selected);
    }
    // Reached when the target refused the object or there was none. If an object from tile A is
    // dropped on B and B refuses it, it goes back to A; this relies on GetParentTile still giving
    // A after the removal.
    if (!IsHeldByAnyTile(*selected)) {
        if (CSTileBehaviour* own = selected->GetParentTile()) {
            ShowIndicatorAt(*own, 0);
            own->TryPlaceAdditionalObject(*selected);
        }
    }
    // The drag may have left the occupied colour on the indicator, which no longer applies once
    // the object has settled.
    if (engine::MeshRenderer* look = placeItemIndicatorImg.Get()) look->colour = placeItemIndicatorColors[0];
    if (CSRelocationControlButtonManager* buttons = relocationBtnManager.Get()) {
        if (!isOffBoard) {
            if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralReleaseDragSFX();
        }
        buttons->SetBtnActive(true, !isOffBoard);
    }
    CheckAndSetConfirmBtnDisplayStatus();
    CheckAndUpdateAdditionalBtnStatus();
}

void CreativeSpaceMapCreationManager::HandleCameraInput(const engine::EventSystem& input) {
    // The first frame of a press only records where the drag begins, so the camera does not jump
    // by the distance from the previous drag.
    if (input.PrimaryDown()) {
        dragOrigin = input.PrimaryPosition();
        return;
    }
    if (!input.PrimaryHeld()) return;
    const CreativeSpaceSceneManager* scene = scnManager.Get();
    if (scene != nullptr && scene->GetIsClickingOverAdditionalObjBtn()) return;
    MoveCamera(input.PrimaryPosition());
}

// Moves the rig by the pointer's travel since the last call, expressed in viewport units so that
// the speed does not hang on the pixel count.
void CreativeSpaceMapCreationManager::MoveCamera(engine::Vec2 pointer) {
    const engine::Camera* camera = mapCamera.Get();
    GameObject* parent = mapCamMovementParent.Get();
    if (camera == nullptr || parent == nullptr) return;
    const engine::Vec2 moved = pointer - dragOrigin;
    const Vec3 d = camera->ScreenToViewportPoint({moved.x, moved.y, 0});
    engine::Transform& rig = parent->GetTransform();
    const Vec3 at = rig.LocalPosition();
    // The rig moves against the pointer, so the board seems to follow it. The limit is compared
    // with the position before the step: the last step may end slightly past it, after which only
    // movement back is accepted on that axis. The z step works the same way.
    const float xStep = (d.x > 0 && at.x > CAM_MOVEMENT_MIN_X) || (d.x < 0 && at.x < CAM_MOVEMENT_MAX_X)
                            ? -CAM_DRAG_SPEED * d.x
                            : 0;
    const float zStep = (d.y > 0 && at.z > CAM_MOVEMENT_MIN_Z) || (d.y < 0 && at.z < CAM_MOVEMENT_MAX_Z)
                            ? -CAM_DRAG_SPEED * d.y
                            : 0;
    // The step is turned by the rig's own rotation, so a drag to the side stays sideways on the
    // screen when the rig is rotated.
    rig.SetLocalPosition(at + rig.LocalRotation() * Vec3{xStep, 0, zStep});
    // Makes the next step relative to this frame. If the origin stayed, two moves of 10 pixels
    // would count as 10 and then 20, moving the camera by 30 instead of 20.
    dragOrigin = pointer;
}

}  // namespace tw::screens
