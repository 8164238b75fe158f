// The controller of the created-map editor: the 7x7 board of tiles, the per-kind limits, the
// placement of new objects on the first free tile in view, relocation mode with its dragging by
// camera ray over the tile and relocation-button layers, the camera pan within its bounds, the
// verify button's rule and the validation of the board on a worker. A component of the editor
// scene, owned by its object; the scene sets the references and templates; main thread only.
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/render/Colour.h"
#include "world/OrderedTable.h"
#include "world/Position.h"
#include "world/creative/CSBoardSnapshot.h"
#include "world/creative/CSMapValidation.h"
#include "world/stage/StagePalette.h"

namespace tw::engine {
class Camera;
class EventSystem;
class GameObject;
class MeshRenderer;
struct RaycastHit;
}  // namespace tw::engine

namespace tw::screens {

class CreativeSpaceSceneManager;
class CSAdditionalButton;
class CSAdditionalObjectBehaviour;
class CSMapEditingSceneUIManager;
class CSRelocationControlButtonManager;
class CSTileBehaviour;

class CreativeSpaceMapCreationManager final : public engine::Component {
public:
    using Type = world::CSBoardSnapshot::Type;
    using Template = std::function<engine::GameObject&()>;

    // The board: x and y from the start (inclusive) to the end (exclusive).
    static constexpr world::Position tileGenerateStartPos{5, 5};
    static constexpr world::Position tileGenerateEndPos{12, 12};
    static constexpr float CAM_MOVEMENT_MIN_X = -3.0f, CAM_MOVEMENT_MAX_X = 3.0f;
    static constexpr float CAM_MOVEMENT_MIN_Z = 0.5f, CAM_MOVEMENT_MAX_Z = 5.3f;
    static constexpr float CAM_DRAG_SPEED = 4.0f;
    static constexpr int RAYCAST_LAYERMASK_TILE = 1 << 22;
    static constexpr int RAYCAST_LAYERMASK_RELOC_BTN_UI_LAYER = 1 << 23;
    static constexpr int RENDERING_LAYER_NUM_PLACED_OBJ = 21;
    static constexpr int RENDERING_LAYER_NUM_UI_OBJ = 23;
    static constexpr int RENDERING_LAYER_NUM_SELECTED_OBJ = 24;
    // The world x/z range a dragged object may take: the board's outer cells' centres.
    static constexpr engine::Vec3 kCornerMin{-3.547932f, 0, 2.660737f};
    static constexpr engine::Vec3 kCornerMax{2.452068f, 0, 8.660736f};
    static constexpr double kValidationWaitSeconds = 2;

    // The general confirm sound every editor button plays.
    static void PlayConfirmSound();
    // OBJTYPE_LIMIT_DICT: how many objects of a kind the board may hold.
    static int GetTypeLimit(Type type);

    // --- The board ------------------------------------------------------------------------------
    void GenerateTile(const world::Position& cell);
    static engine::Vec3 GetPositionVectorFromPosition(const world::Position& cell) {
        return {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)};
    }
    static engine::Vec3 GetPositionVectorXZOnly(engine::Vec3 target, engine::Vec3 reference) {
        return {target.x, reference.y, target.z};
    }
    // A new object of the kind on the tile, selected for relocation.
    void CreateAndPlaceAdditionalObject(const world::Position& cell, Type type);
    CSTileBehaviour* GetTile(const world::Position& cell) const;
    const world::OrderedTable<world::Position, engine::Ref<CSTileBehaviour>>& GetTiles() const {
        return posTileBehaviourDict;
    }

    // --- Relocation mode ------------------------------------------------------------------------
    bool TryAssignSelectedAdditionalObjectInstance(CSAdditionalObjectBehaviour& object);
    void LeaveAdditionalObjectRelocationMode();
    void RemoveSelectedAdditionalObject();
    void DimAndUndimAdditionalObjBySelection(bool isDim, const CSAdditionalObjectBehaviour* notDimObj);
    void SetAllCreateAdditionalObjBtnsActive(bool isActive);
    void CheckAndUpdateAdditionalBtnStatus();
    // The verify button shows exactly when nothing is selected and a start and an end are placed.
    void CheckAndSetConfirmBtnDisplayStatus();
    void SetIsFreezeItemThisFrame(bool isFreeze) { isFreezeItemThisFrame = isFreeze; }

    // --- Queries --------------------------------------------------------------------------------
    bool GetIsStartPointAdded() const { return GetAdditionalObjCountByType(Type::StartPoint) > 0; }
    bool GetIsEndPointAdded() const { return GetAdditionalObjCountByType(Type::EndPoint) > 0; }
    int GetAdditionalObjCountByType(Type type) const;
    Type GetAdditionalTypeOnTilePos(const world::Position& cell) const;
    bool GetIsAdditionalObjectSelected() const { return GetSelectedAdditionalObject() != nullptr; }
    CSAdditionalObjectBehaviour* GetSelectedAdditionalObject() const;
    // The first free tile, in board order, whose point in the camera's view passes thresholds
    // that loosen step by step; (-1, -1) when none does.
    world::Position GetNextAvailableVisibleTilePos() const;
    bool GetIsAnyOverlayActive() const;
    bool GetIsValidatingMap() const { return validation.IsValidating(); }
    float GetUIFadeInStep() const;
    // The board as values, in board order, with the start point's facing.
    world::CSBoardSnapshot TakeBoardSnapshot() const;
    // The map model of the board, counting its obstacles and crystals.
    tw::Result<world::LCMapDataInfo> GenerateMapDataInfo(int& obstacleCount, int& goodCrystalCount) const {
        return TakeBoardSnapshot().GenerateMapDataInfo(obstacleCount, goodCrystalCount);
    }

    // --- Buttons --------------------------------------------------------------------------------
    void OnAdditionalObjectIntroPanelCloseBtnClick();
    void OnResetCamPosBtnClick();
    // The verify button: the validating overlay, two seconds, then the solver on a worker.
    void OnCreateFinishBtnClick();

    // --- Set by the scene -----------------------------------------------------------------------
    engine::Ref<engine::Camera> mapCamera;
    engine::Ref<engine::GameObject> mapCamMovementParent;
    std::vector<std::pair<Type, Template>> typeInGameTemplatePairList;
    std::array<Template, 2> tileTemplateArray;  // the light tile, the dark tile
    engine::Ref<engine::GameObject> tileParent, additionalObjParent;
    engine::Ref<CSRelocationControlButtonManager> relocationBtnManager;
    engine::Ref<CreativeSpaceSceneManager> scnManager;
    engine::Ref<CSMapEditingSceneUIManager> uiManager;
    std::vector<std::pair<Type, engine::Ref<CSAdditionalButton>>> typeAdditionalBtnPairList;
    engine::Ref<engine::GameObject> placeItemIndicatorObj;
    engine::Ref<engine::MeshRenderer> placeItemIndicatorImg;
    std::array<engine::Colour, 2> placeItemIndicatorColors{world::StagePalette::PlaceIndicatorFree,
                                                           world::StagePalette::PlaceIndicatorTaken};
    engine::Vec2 tileToViewportLeftBotPos{0.1f, 0.2f};
    // Where validations run: a thread per task in the game; tests may hold tasks back.
    world::CSMapValidation::TaskRunner validationRunner = world::CSValidationThreads::Runner();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CheckValidationResult();
    void HandleRelocationInput(const engine::EventSystem& input);
    void DragSelectedObject(const engine::EventSystem& input, const engine::Vec2& pointer);
    void DropSelectedObject(const engine::Vec2& pointer);
    void HandleCameraInput(const engine::EventSystem& input);
    void MoveCamera(engine::Vec2 pointer);
    bool RayHits(engine::Vec2 pointer, int layerMask, engine::RaycastHit* hit = nullptr) const;
    bool IsHeldByAnyTile(const CSAdditionalObjectBehaviour& object) const;
    void ShowIndicatorAt(const CSTileBehaviour& tile, int colourIndex);
    const Template* FindTemplate(Type type) const;
    engine::Routine DelayValidateSetupCoroutine();

    world::OrderedTable<world::Position, engine::Ref<CSTileBehaviour>> posTileBehaviourDict;  // board order
    engine::Ref<CSAdditionalObjectBehaviour> selectedAdditionalObj;
    engine::Ref<CSTileBehaviour> lastHitTile;
    bool isFreezeItemThisFrame = false;
    engine::Vec2 dragOrigin;
    world::CSMapValidation validation;  // the pending validation; its worker may outlive this editor
};

}  // namespace tw::screens
