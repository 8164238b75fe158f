// A placed object of the created-map editor (start point, end point, obstacle, crystal): a tap
// selects it for relocation; while another object is selected it is dimmed, its hidden parts
// hidden and its animations stopped. The start point also keeps its facing and turns its figure.
// Components on the roots of the editor's object templates, owned by those objects; main thread only.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "world/GameMapGeneralInfo.h"
#include "world/creative/CSBoardSnapshot.h"
#include "world/stage/StagePalette.h"

namespace tw::engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace tw::engine

namespace tw::screens {

class CreativeSpaceMapCreationManager;
class CSTileBehaviour;

class CSAdditionalObjectBehaviour : public engine::Component, public engine::PointerClickHandler {
public:
    using Type = world::CSBoardSnapshot::Type;
    // The relocation buttons' local rotation on an object, degrees.
    static constexpr engine::Vec3 RELOC_BTN_MANG_LOCAL_EULER_ANGLE{0, 180, 0};
    static constexpr engine::Colour kDimColor = world::StagePalette::UnavailableObject;

    // A tap on the object: select it, then the confirm sound.
    void OnPointerClick(engine::PointerEventData& data) override;
    // Enters relocation mode with this object; refused, with a warning, while another is selected.
    void SelectObject();
    // True: every renderer back to its own colours. False: dimmed (a "SpacemanHelmetGrass" part
    // keeps more of its alpha). Hidden parts show and animators run exactly when true.
    virtual void SetObjMaterialColorByIsSelected(bool isSelected);
    virtual void InitRelocationButtons();
    void OnConfirmBtnClick();
    // Takes the object off the board, leaves relocation mode and destroys the object.
    void OnRemoveBtnClick();
    void SetParentTile(CSTileBehaviour* tile);
    CSTileBehaviour* GetParentTile() const { return parentTile.Get(); }

    // Set by the template.
    Type objType = Type::None;
    engine::Ref<CreativeSpaceMapCreationManager> mapCreationManager;
    std::vector<engine::Ref<engine::MeshRenderer>> objRenderer;
    std::vector<engine::Ref<engine::GameObject>> toHideParts;
    std::vector<engine::Ref<engine::Animator>> toDisableAnimators;
    engine::Colour dimColor = kDimColor;

protected:
    void Start() override;

private:
    void SaveOwnColours();

    bool isColoursSaved = false;
    engine::Ref<CSTileBehaviour> parentTile;
    // Each renderer's own colour, saved once before any dimming.
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::Colour>> rendererToMatsDict;
};

class CSStartPointBehaviour final : public CSAdditionalObjectBehaviour {
public:
    using Direction = world::GameMapGeneralInfo::Direction;

    CSStartPointBehaviour() { objType = Type::StartPoint; }

    // Turns a quarter, anticlockwise for left, and turns the figure with it.
    void Rotate(bool isRotateLeft);
    Direction GetDirection() const { return direction; }
    void InitRelocationButtons() override;

    engine::Ref<engine::GameObject> playerObjTransform;  // the figure standing on the point (template)
    engine::Ref<engine::Animator> playerAnimator;        // the figure's, held in its idle (template)

protected:
    void Start() override;

private:
    Direction direction = Direction::Up;
};

}  // namespace tw::screens
