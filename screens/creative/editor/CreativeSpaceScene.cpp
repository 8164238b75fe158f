/*
 * Assembles the map-making scene in code: a 3D board with its camera and light, a canvas of
 * buttons and panels, and the manager components that run them. Build creates the managers first
 * and passes them to the Make functions, which create objects and store Refs to them in the
 * managers' public fields. Tiles and placed objects are not made during the build; the editor
 * receives factories for them and calls one per object. Presses travel back from the buttons to
 * the managers through callbacks. The order of steps in Build matters, because its later lines
 * read fields that earlier ones fill.
 */
#include "screens/creative/editor/CreativeSpaceScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneMapping.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsRaycaster.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/creative/editor/CSAdditionalButton.h"
#include "screens/creative/editor/CSAdditionalObjectBehaviour.h"
#include "screens/creative/editor/CSMapEditingSceneUIManager.h"
#include "screens/creative/editor/CSRelocationControlButtonManager.h"
#include "screens/creative/editor/CSTileBehaviour.h"
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"
#include "screens/creative/editor/CreativeSpaceSceneManager.h"
#include "screens/creative/missions/CSMapCreatorInfoInputPanelManager.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/MissionsScreen.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"
#include "world/stage/ModelParts.h"
#include "world/stage/StageModels.h"
#include "world/stage/StagePalette.h"

namespace tw::screens {

namespace {

using engine::Colour;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
using Type = world::CSBoardSnapshot::Type;
using Editor = CreativeSpaceMapCreationManager;
using engine::WeakCallback;
namespace theme = ui::theme;

// The board's cell (5, 5) stands at the world corner the dragging bounds start from.
constexpr Vec3 kTileParentAt{Editor::kCornerMin.x - 5, 0, Editor::kCornerMin.z - 5};
// The bit number behind Editor::RAYCAST_LAYERMASK_TILE (1 << 22), so the two must change together
// or the editor's tile rays miss the board. The camera's PhysicsRaycaster mask leaves this layer
// out, so tiles take no taps through it.
constexpr int kTileLayer = 22;

// Turns a reference into the Ref the managers' fields hold, with the type deduced, so a derived
// component keeps its own type.
template <class T>
engine::Ref<T> RefTo(T& object) {
    return engine::Ref<T>(&object);
}

// --- 3D ----------------------------------------------------------------------------------------

GameObject& MakeTile(Colour colour) {
    // The origin lies on the tile's upper face: the box and the brick are 0.5 high and centred at
    // -0.25, so both span y from -0.5 to 0. Objects, grid and indicator are placed from that zero
    // height.
    GameObject& tile = GameObject::Create("Tile");
    tile.SetLayer(kTileLayer);
    // The collider is a full unit wide while the brick is 0.94. Neighbouring colliders therefore
    // meet, and a ray through the 0.06 seam between two bricks still finds a tile.
    tile.AddComponent<engine::BoxCollider>(Vec3{0, -0.25f, 0}, Vec3{1, 0.5f, 1});
    GameObject& brick =
        world::ModelParts::Shape(&tile, "Brick", Shape::Box, {0, -0.25f, 0}, {0.94f, 0.5f, 0.94f}, colour);
    // An empty group, kept apart from the brick so that what is put under it does not mix with the
    // tile's own look.
    GameObject& placing = world::ModelParts::Group(&tile, "Placing");
    tile.AddComponent<CSTileBehaviour>().SetParts(placing, brick, {0, 0.08f, 0});
    return tile;
}

// Wraps a model in a placed object: a root with the behaviour and a box to tap.
template <class Behaviour>
Behaviour& WrapObject(const char* name, GameObject* model, Vec3 tapSize) {
    // The root stands at the object's foot: the box is centred at half its height, so a tapSize.y
    // of 1.1 gives a centre of 0.55 and a box from 0 to 1.1.
    GameObject& root = GameObject::Create(name);
    root.AddComponent<engine::BoxCollider>(Vec3{0, tapSize.y / 2, 0}, tapSize);
    // Must come before the two searches below, which look through the root's children; a model
    // attached later would leave both lists without its parts. With a null model the object is
    // still made, with only its root and tap box.
    if (model != nullptr) model->SetParent(&root);
    auto& object = root.AddComponent<Behaviour>();
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) object.objRenderer.push_back(RefTo(*renderer));
    std::vector<engine::Animator*> animators;
    root.GetComponentsInChildren(animators, true);
    for (engine::Animator* animator : animators) object.toDisableAnimators.push_back(RefTo(*animator));
    return object;
}

// The start figure breathes while it idles; "ForceIdle" holds it there.
std::shared_ptr<const engine::AnimatorController> FigureController() {
    // Built on the first call and shared by every start figure after that. This works because the
    // state function keeps nothing between calls and gets the figure to move as its owner
    // argument.
    static const auto controller = [] {
        auto built = std::make_shared<engine::AnimatorController>();
        // Parts are looked up by name and set to absolute heights, so the names and the rest
        // heights 0.35, 0.78 and 0.8 repeat those in MakeStartPoint. Change both together: a
        // renamed part is skipped without a message, and a changed height jumps back once the
        // state plays.
        world::ModelParts::AddState(*built, "Idle", 2, true, [](GameObject& owner, float t) {
            constexpr float kTwoPi = 6.2831853f;
            // Swings by 0.02 either way: at t = 0.25 the sine is 1 and the body stands at 0.37, at
            // t = 0.75 it stands at 0.33. At whole values of t the rise is back near 0, so a
            // repeat from there shows no jump.
            const float rise = 0.02f * std::sin(t * kTwoPi);
            if (engine::Transform* body = world::ModelParts::Part(owner, "Body"))
                world::ModelParts::SetLocalY(*body, 0.35f + rise);
            if (engine::Transform* helmet = world::ModelParts::Part(owner, "Helmet"))
                world::ModelParts::SetLocalY(*helmet, 0.78f + rise);
            if (engine::Transform* glass = world::ModelParts::Part(owner, "SpacemanHelmetGrass"))
                world::ModelParts::SetLocalY(*glass, 0.8f + rise);
        });
        built->AddParameter("ForceIdle", engine::AnimatorController::ParameterType::Bool);
        return built;
    }();
    return controller;
}

// Builds the figure without a parent, then lets WrapObject put it under a root with the start
// point's own behaviour. The part names are keys for FigureController's lookups, not just labels.
GameObject& MakeStartPoint() {
    GameObject& figure = world::ModelParts::Group(nullptr, "Figure");
    world::ModelParts::Shape(&figure, "Pad", Shape::Cylinder, {0, 0.03f, 0}, {0.8f, 0.06f, 0.8f},
                             world::StagePalette::EditorFigurePad);
    world::ModelParts::Shape(&figure, "Body", Shape::Cylinder, {0, 0.35f, 0}, {0.36f, 0.5f, 0.36f},
                             world::StagePalette::EditorFigureBody);
    world::ModelParts::Shape(&figure, "Helmet", Shape::Sphere, {0, 0.78f, 0}, {0.4f, 0.4f, 0.4f},
                             world::StagePalette::EditorFigureHelmet);
    world::ModelParts::Shape(&figure, "SpacemanHelmetGrass", Shape::Sphere, {0, 0.8f, 0.12f},
                             {0.28f, 0.22f, 0.2f}, world::StagePalette::EditorFigureVisor);
    // The arrow on the pad shows where the start faces.
    world::ModelParts::Shape(&figure, "Facing", Shape::Box, {0, 0.07f, 0.38f}, {0.16f, 0.04f, 0.22f},
                             world::StagePalette::EditorFigureFacing);
    // Added before WrapObject runs, because that call collects the animators it finds into
    // toDisableAnimators. An animator added afterwards would be missing from the list.
    auto& animator = figure.AddComponent<engine::Animator>();
    animator.SetController(FigureController());
    auto& start = WrapObject<CSStartPointBehaviour>("StartPoint", &figure, {0.8f, 1.1f, 0.8f});
    // This is the figure below the root, not the root itself. Turning it carries the facing arrow
    // along, since the arrow is one of its children, while the tap box on the root stays as it is.
    start.playerObjTransform = RefTo(figure);
    start.playerAnimator = RefTo(animator);
    return start.Owner();
}

// The kind is a template argument and the model a plain function pointer that is called once per
// object, so each placed object owns a fresh model. It suits models whose maker takes no
// arguments.
template <Type kind>
GameObject& MakeObject(const char* name, GameObject& (*model)(), Vec3 tapSize) {
    auto& object = WrapObject<CSAdditionalObjectBehaviour>(name, &model(), tapSize);
    object.objType = kind;
    return object.Owner();
}

// Stands apart from MakeObject because StageModels::Crystal needs a collectable type and so does
// not fit the argument-free function pointer taken there.
GameObject& MakeCrystal() {
    auto& object = WrapObject<CSAdditionalObjectBehaviour>(
        "Crystal", &world::StageModels::Crystal(world::GameMapGeneralInfo::CollectableType::GoodCrystal),
        {0.6f, 1, 0.6f});
    object.objType = Type::Crystal;
    return object.Owner();
}

// Stores functions, not objects: nothing appears in the scene until the editor calls a template,
// and each call builds a new object. In the tile array the position carries the meaning, light at
// 0 and dark at 1. The object list is keyed by kind, and a kind without an entry has no template
// to build from.
void SetTemplates(Editor& editor) {
    editor.tileTemplateArray = {
        []() -> GameObject& { return MakeTile(world::StagePalette::EditorLightTile); },
        []() -> GameObject& { return MakeTile(world::StagePalette::EditorDarkTile); }};
    editor.typeInGameTemplatePairList = {
        {Type::StartPoint, MakeStartPoint},
        {Type::EndPoint,
         []() -> GameObject& {
             return MakeObject<Type::EndPoint>("EndPoint", world::StageModels::EndObject, {0.9f, 1, 0.9f});
         }},
        {Type::Obstacle,
         []() -> GameObject& {
             return MakeObject<Type::Obstacle>("Obstacle", world::StageModels::Obstacle, {0.9f, 1, 0.9f});
         }},
        {Type::Crystal, MakeCrystal},
    };
}

// Keeps a flat badge square to the map camera, so its symbol reads however the object is turned.
class FacesTheMapCamera final : public engine::Component {
public:
    // Set by RelocationButton right after the component is added. The camera is read through it
    // each frame rather than stored.
    engine::Ref<Editor> editor;

    // Sets the world rotation, not the local one, so a turn of the button group or of the object
    // beneath it does not show on the badge. If the editor or its camera is gone, the badge keeps
    // its last rotation.
    void LateUpdate() override {
        const Editor* live = editor.Get();
        const engine::Camera* eye = live ? live->mapCamera.Get() : nullptr;
        if (eye) Owner().GetTransform().SetRotation(eye->Owner().GetTransform().Rotation());
    }
};

// A square one unit across in the local x-y plane, its picture upright when seen along +z.
std::shared_ptr<const engine::MeshData> BadgeQuad() {
    // The normal points to -z, towards a viewer looking along +z, which is why copying the
    // camera's rotation is enough to face it. Texture v runs downwards: the lower corners have v =
    // 1 and the upper ones v = 0, and swapping them would turn the picture upside down. The two
    // triangles share the diagonal from corner 0 to corner 2.
    auto quad = std::make_shared<engine::MeshData>();
    quad->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    quad->normals.assign(4, Vec3{0, 0, -1});
    quad->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    return quad;
}

// A round badge with its drawn symbol ("Images/CreativeSpace/Relocate_Confirm"), turned to the
// camera; its collider stays the sphere's box the taps have always hit.
GameObject& RelocationButton(GameObject& group, CSRelocationControlButtonManager& buttons, Editor& editor,
                             const char* name, CSRelocationButton::Kind kind, Vec3 at, const char* picture) {
    static constexpr float kBadgeSize = 0.6f;
    GameObject& button = world::ModelParts::Mesh(&group, name, BadgeQuad(), at,
                                                 {kBadgeSize, kBadgeSize, kBadgeSize}, theme::Untinted);
    button.GetComponent<engine::MeshRenderer>()->texture = std::string("Images/CreativeSpace/") + picture;
    button.AddComponent<FacesTheMapCamera>().editor = RefTo(editor);
    // Puts the button on layer 23, which is both in the camera's raycaster mask and the one
    // RAYCAST_LAYERMASK_RELOC_BTN_UI_LAYER selects. On another layer the editor's own button ray
    // would miss it.
    button.SetLayer(Editor::RENDERING_LAYER_NUM_UI_OBJ);
    button.AddComponent<engine::BoxCollider>(Vec3{}, Vec3{1.2f, 1.2f, 1.2f});
    button.AddComponent<CSRelocationButton>(kind).group = RefTo(buttons);
    return button;
}

CSRelocationControlButtonManager& MakeRelocationButtons(GameObject& holder, Editor& editor) {
    GameObject& group = GameObject::Create("RelocationButtons", &holder);
    auto& buttons = group.AddComponent<CSRelocationControlButtonManager>();
    buttons.mapCreationManager = RefTo(editor);
    using Kind = CSRelocationButton::Kind;
    // A row over the object; the group is turned half round on it, so its +x is the object's left.
    RelocationButton(group, buttons, editor, "ConfirmButton", Kind::Confirm, {0.32f, 1.5f, 0},
                     "Relocate_Confirm");
    RelocationButton(group, buttons, editor, "RemoveButton", Kind::Remove, {-0.32f, 1.5f, 0},
                     "Relocate_Remove");
    buttons.leftRotateBtnObj = RefTo(RelocationButton(
        group, buttons, editor, "RotateLeftButton", Kind::RotateLeft, {0.96f, 1.5f, 0}, "Relocate_TurnLeft"));
    buttons.rightRotateBtnObj =
        RefTo(RelocationButton(group, buttons, editor, "RotateRightButton", Kind::RotateRight,
                               {-0.96f, 1.5f, 0}, "Relocate_TurnRight"));
    // Called once both rotate button fields are set and before the group is hidden, so the manager
    // starts from its reset state with its references in place.
    buttons.Reset();
    group.SetActive(false);
    return buttons;
}

// Splits the camera in two: an outer rig that the editor can move, and the camera under it with a
// fixed offset and pitch. Moving the rig shifts the view without disturbing its angle, and putting
// the rig back restores the first framing.
engine::Camera& MakeCameraRig(GameObject& root, Editor& editor) {
    GameObject& rig = GameObject::Create("MapCamMovementParent", &root);
    GameObject& eye = GameObject::Create("MapCamera", &rig);
    // The midpoint of the outer cells' centres, about x = -0.548 and z = 5.661, which is the
    // centre of the middle cell (8, 8). The camera is set back from it by kCameraBack, so the
    // tilted view falls on the board.
    const Vec3 middle = (Editor::kCornerMin + Editor::kCornerMax) * 0.5f;
    eye.GetTransform().SetLocalPosition(
        {middle.x, CreativeSpaceScene::kCameraHeight, middle.z - CreativeSpaceScene::kCameraBack});
    eye.GetTransform().SetLocalRotation(engine::Quat::Euler({CreativeSpaceScene::kCameraPitch, 0, 0}));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.backgroundColour = world::StagePalette::SkyOneNadir;
    // Taps reach placed and selected objects and the relocation buttons.
    eye.AddComponent<engine::PhysicsRaycaster>((1 << Editor::RENDERING_LAYER_NUM_PLACED_OBJ) |
                                               (1 << Editor::RENDERING_LAYER_NUM_UI_OBJ) |
                                               (1 << Editor::RENDERING_LAYER_NUM_SELECTED_OBJ));
    editor.mapCamera = RefTo(camera);
    editor.mapCamMovementParent = RefTo(rig);
    return camera;
}

void MakeBoardParts(GameObject& root, Editor& editor, CSMapEditingSceneUIManager& view) {
    GameObject& tiles = GameObject::Create("Tiles", &root);
    // Cells are placed by their raw coordinates, so the parent is shifted to make up for the board
    // starting at 5. In x, cell 5 lands at -8.547932 + 5 = -3.547932, which is kCornerMin, and
    // cell 11 at 2.452068, which is kCornerMax.
    tiles.GetTransform().SetLocalPosition(kTileParentAt);
    editor.tileParent = RefTo(tiles);
    // Must be set before the next line, which dereferences it to get the holder for the relocation
    // buttons.
    editor.additionalObjParent = RefTo(GameObject::Create("IdleRelocationButtons", &root));
    editor.relocationBtnManager = RefTo(MakeRelocationButtons(*editor.additionalObjParent.Get(), editor));

    // Starts in the first of the two indicator colours, the one for a free tile. It spans y from
    // 0.01 to 0.03, so it shows above both the tile faces at 0 and the grid lines, which end at
    // 0.015.
    GameObject& indicator =
        world::ModelParts::Shape(&root, "PlaceItemIndicator", Shape::Box, {0, 0.02f, 0},
                                 {0.98f, 0.02f, 0.98f}, editor.placeItemIndicatorColors[0]);
    indicator.SetActive(false);
    editor.placeItemIndicatorObj = RefTo(indicator);
    editor.placeItemIndicatorImg = RefTo(*indicator.GetComponent<engine::MeshRenderer>());

    const Vec3 middle = (Editor::kCornerMin + Editor::kCornerMax) * 0.5f;
    GameObject& grid = world::ModelParts::Group(&root, "RelocationGrid", {middle.x, 0.01f, middle.z});
    // Seven cells need eight lines, hence <=. Offsets run from -3.5 to 3.5 around the board's
    // middle, which puts lines on cell borders: the first column is at about -0.548 - 3.5 =
    // -4.048, half a cell outside the centre of the first cell.
    for (int line = 0; line <= 7; ++line) {
        const float offset = static_cast<float>(line) - 3.5f;
        world::ModelParts::Shape(&grid, "Row", Shape::Box, {0, 0, offset}, {7, 0.01f, 0.03f},
                                 world::StagePalette::RelocationGridLine);
        world::ModelParts::Shape(&grid, "Column", Shape::Box, {offset, 0, 0}, {0.03f, 0.01f, 7},
                                 world::StagePalette::RelocationGridLine);
    }
    grid.SetActive(false);
    view.relocatingModeGridObj = RefTo(grid);
}

// The sky and the ambient colour travel in a RenderSettings component under the scene's root, so
// they belong to this scene's objects like the sun does.
void MakeLighting(GameObject& root) {
    GameObject& sun = GameObject::Create("Sun", &root);
    sun.GetTransform().SetLocalRotation(engine::Quat::Euler({55, -35, 0}));
    sun.AddComponent<engine::Light>(world::StagePalette::Sunlight, 0.8f);
    auto& settings = GameObject::Create("RenderSettings", &root).AddComponent<engine::RenderSettings>();
    settings.sky = world::StageModels::SkyOne();
    settings.ambient = world::StagePalette::Ambient;
}

// --- The canvas --------------------------------------------------------------------------------

RectTransform& Box(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset, Colour colour) {
    // The anchor is passed twice, as the pivot too, so the offset is measured from the parent's
    // corner or edge to the same corner or edge of the box. The verify button, with anchor {1, 0}
    // and offset {-70, 50}, has its right side 70 units in from the canvas's right and its foot 50
    // up.
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place(anchor, anchor, size, offset);
    rect.Owner().AddComponent<engine::Image>("", colour);
    return rect;
}

engine::Ref<ui::TextLabel> Label(GameObject& parent, const char* name, Vec2 size, Vec2 offset, int fontSize,
                                 Colour colour = theme::hue::Gunmetal) {
    return RefTo(ui::Label(name, parent, size, offset, fontSize, colour));
}

// A full-screen dim that catches every tap, hidden.
GameObject& Overlay(GameObject& parent, const char* name) {
    return ui::TouchBlocker(name, parent, theme::DimDeep);
}

// Builds a box with a button and a centred label as large as the box. The caption pointer is an
// optional output: pass a field when the view has to change the text later, or nullptr when the
// text given here is final.
template <class Press>
engine::Button& TextButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset,
                           engine::Ref<ui::TextLabel>* caption, const char* text, Press press) {
    RectTransform& rect = Box(parent, name, anchor, size, offset, theme::hue::Mustard);
    auto& button = rect.Owner().AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(press));
    engine::Ref<ui::TextLabel> label = Label(rect.Owner(), "Text", size, {0, 0}, 18);
    label->SetText(text);
    if (caption != nullptr) *caption = label;
    return button;
}

// The palette's picture of each thing to place (tools/images/make_creative_pictures.py), by kind
// value - 1; the introduction panel shows the same.
constexpr Vec2 kCornerButton{64, 64};  // the round quit and re-centre buttons

// The order is bound to the numeric values of Type, because MakePalette indexes it with value - 1.
// A new kind needs its picture at the matching place, for the palette and for the introduction
// panel, which receives a copy of this list.
const std::vector<std::string> kPalettePictures{
    "Images/CreativeSpace/Palette_StartPoint", "Images/CreativeSpace/Palette_EndPoint",
    "Images/CreativeSpace/Palette_Obstacle", "Images/CreativeSpace/Palette_Crystal"};

// Creates one button per kind and registers it with the editor under that kind, so the editor can
// reach its button later. Adding a kind here also takes a template in SetTemplates and a picture
// in kPalettePictures.
void MakePalette(GameObject& canvas, Editor& editor) {
    const Type kinds[] = {Type::StartPoint, Type::EndPoint, Type::Obstacle, Type::Crystal};
    float y = -115;  // a column down the left edge, under the quit button
    for (const Type type : kinds) {
        const std::string name = "Button_Create" + world::CSBoardSnapshot::TypeName(type);
        RectTransform& base = Box(canvas, name.c_str(), {0, 1}, {76, 76}, {50, y}, theme::Untinted);
        base.Owner().GetComponent<engine::Image>()->colour = theme::Untinted;
        auto& paletteButton = base.Owner().AddComponent<CSAdditionalButton>();
        RectTransform& picture =
            Box(base.Owner(), "TypeImage", {0.5f, 0.5f}, {46, 46}, {0, 10}, theme::Untinted);
        auto* image = picture.Owner().GetComponent<engine::Image>();
        image->sprite = kPalettePictures[static_cast<std::size_t>(type) - 1];
        image->preserveAspect = true;
        // The picture lies over the button's base, so it must not catch the tap meant for the
        // button below.
        image->raycastTarget = false;
        engine::Ref<ui::TextLabel> count = Label(base.Owner(), "RemainingCount", {76, 20}, {0, -26}, 16);
        paletteButton.mapCreationManager = RefTo(editor);
        paletteButton.buttonType = type;
        paletteButton.remainingCountText = RefTo(count->GetText());
        paletteButton.buttonBaseImg = RefTo(*base.Owner().GetComponent<engine::Image>());
        paletteButton.objectTypeImg = RefTo(*picture.Owner().GetComponent<engine::Image>());
        auto& button = base.Owner().AddComponent<engine::Button>();
        paletteButton.selfButton = RefTo(button);
        button.onClick.AddListener(WeakCallback(paletteButton, &CSAdditionalButton::OnBtnClick));
        editor.typeAdditionalBtnPairList.emplace_back(type, RefTo(paletteButton));
        // A button's height of 76 plus a gap of 8. The tops are at -115, -199, -283 and -367, and
        // the last button ends 443 units below the canvas's top.
        y -= 84;
    }
}

void MakeIntroPanel(GameObject& canvas, Editor& editor, CSMapEditingSceneUIManager& view) {
    RectTransform& panel =
        Box(canvas, "AdditionalObjIntroPanel", {1, 0.5f}, {170, 210}, {-12, -10}, theme::Board);
    RectTransform& picture = Box(panel.Owner(), "IntroImage", {0.5f, 1}, {56, 56}, {0, -10}, theme::Untinted);
    picture.Owner().GetComponent<engine::Image>()->preserveAspect = true;
    view.additionalObjIntroImg = RefTo(*picture.Owner().GetComponent<engine::Image>());
    view.ADD_OBJ_TYPE_INTRO_SPRITE_REFERENCE_LIST = kPalettePictures;
    view.additionalObjTypeTitleText = Label(panel.Owner(), "IntroTitle", {150, 26}, {0, 20}, 18);
    view.additionalObjTypeDescText = Label(panel.Owner(), "IntroDesc", {150, 70}, {0, -30}, 13);
    TextButton(panel.Owner(), "IntroCloseButton", {0.5f, 0}, {90, 30}, {0, 24}, nullptr, "OK",
               WeakCallback(editor, &Editor::OnAdditionalObjectIntroPanelCloseBtnClick));
    // Hidden only after its parts are built and linked; the view keeps the panel's Ref to show it
    // later.
    panel.Owner().SetActive(false);
    view.additionalObjTypeIntroPanelObj = RefTo(panel.Owner());
}

void MakeOverlays(GameObject& canvas, CreativeSpaceSceneManager& flow, CSMapEditingSceneUIManager& view) {
    GameObject& validating = Overlay(canvas, "ValidatingSetupOverlay");
    view.validatingSetupText = Label(validating, "ValidatingText", {500, 40}, {0, 0}, 26, theme::LightInk);
    validating.SetActive(false);
    view.validatingSetupOverlayObj = RefTo(validating);

    GameObject& invalid = Overlay(canvas, "InvalidSetupOverlay");
    RectTransform& invalidBox =
        Box(invalid, "InvalidSetupBox", {0.5f, 0.5f}, {460, 240}, {0, 0}, theme::Board);
    view.invalidSetupTitleText = Label(invalidBox.Owner(), "InvalidSetupTitle", {420, 34}, {0, 85}, 22);
    view.invalidSetupDescText = Label(invalidBox.Owner(), "InvalidSetupDesc", {420, 110}, {0, 5}, 15);
    // Uses a lambda where other buttons pass a member function, because the call needs the
    // argument false, which a press does not supply.
    TextButton(invalidBox.Owner(), "InvalidSetupCloseButton", {0.5f, 0}, {140, 36}, {0, 30},
               &view.invalidSetupConfirmBtnText, "CLOSE",
               engine::IfAlive(RefTo(view), [](CSMapEditingSceneUIManager& live) {
                   live.SetInvalidSetupOverlayActive(false);
               }));
    invalid.SetActive(false);
    view.invalidSetupOverlayObj = RefTo(invalid);

    GameObject& created = Overlay(canvas, "MissionCreateSuccessOverlay");
    view.createSuccessTitleText =
        Label(created, "CreateSuccessTitle", {500, 40}, {0, 30}, 26, theme::LightInk);
    view.createSuccessContentText =
        Label(created, "CreateSuccessContent", {500, 60}, {0, -20}, 16, theme::LightInk);
    created.SetActive(false);
    view.missionCreateSuccessOverlayObj = RefTo(created);

    // The introduction: its overlay is a child of the panel START hides.
    GameObject& intro = RectTransform::Create("BuildYourMissionPanel", canvas).Owner();
    intro.GetComponent<RectTransform>()->Stretch();
    GameObject& introOverlay = Overlay(intro, "BuildYourMissionOverlay");
    RectTransform& introBox =
        Box(introOverlay, "BuildYourMissionBox", {0.5f, 0.5f}, {480, 260}, {0, 0}, theme::Board);
    view.buildYourMissionTitleText = Label(introBox.Owner(), "BuildYourMissionTitle", {440, 40}, {0, 85}, 24);
    view.buildYourMissionDescText = Label(introBox.Owner(), "BuildYourMissionDesc", {440, 90}, {0, 10}, 15);
    TextButton(introBox.Owner(), "BuildYourMissionStartButton", {0.5f, 0}, {160, 40}, {0, 36},
               &view.buildYourMissionStartBtnText, "START",
               WeakCallback(flow, &CreativeSpaceSceneManager::OnBuildYourMissionStaetBtnClick));
    // The two managers hold different levels of the introduction: the flow has the outer panel and
    // the view the overlay inside it. Hiding the panel takes the overlay off the screen as well,
    // even though the overlay's own active flag stays unchanged.
    flow.buildYourMissionPanel = RefTo(intro);
    view.buildYourMissionOverlayObj = RefTo(introOverlay);
}

// The creator details panel and the mission detail panel, on a canvas of their own in the design
// size they are made for, above the editor's.
void MakeMissionPanels(CreativeSpaceSceneManager& flow) {
    // The detail panel is built first because the creator panel takes a Ref to it. For both panels
    // the flow gets the component, to call it, and its object, to show or hide it.
    constexpr int kPanelsSortingOrder = 20;
    GameObject& root =
        ui::FittedCanvas("CreativeSpaceMissionsCanvas", kPanelsSortingOrder, {1280, 720}).Owner();
    CreativeSpaceQuestionDetailPanelManager& detail = MissionsScreen::BuildDetailPanel(root);
    CSMapCreatorInfoInputPanelManager& creator = MissionsScreen::BuildCreatorPanel(root, RefTo(detail));
    flow.detailPanel = RefTo(detail);
    flow.questionDetailPanel = RefTo(detail.Owner());
    flow.creatorPanel = RefTo(creator);
    flow.creatorInfoInputPanel = RefTo(creator.Owner());
}

void MakeCanvas(Editor& editor, CreativeSpaceSceneManager& flow, CSMapEditingSceneUIManager& view) {
    GameObject& canvas = engine::Canvas::Create("CreativeSpaceCanvas").Owner();
    RectTransform& top = Box(canvas, "TopTextBox", {0.5f, 1}, {380, 64}, {0, -40}, theme::Board);
    view.topTextBoxTitleText = Label(top.Owner(), "TopTextTitle", {360, 26}, {0, 12}, 18);
    view.topTextBoxDescText = Label(top.Owner(), "TopTextDesc", {360, 22}, {0, -14}, 13);
    top.Owner().SetActive(false);
    view.topTextBoxObj = RefTo(top.Owner());

    // The door out, and the frame that brings the whole board back into view.
    ui::RoundIconButton("Button_Quit", canvas, kCornerButton, {}, "Images/InGame/Icon_Quit",
                        WeakCallback(flow, &CreativeSpaceSceneManager::OnQuitBtnClick))
        .object.GetComponent<RectTransform>()
        ->Place({0, 1}, {0.5f, 0.5f}, kCornerButton, {80, -46});
    // Mirrors the quit button: anchored to the top right corner but placed by its own centre, 80
    // in and 46 down. At 64 across it covers 48 to 112 units from the right side.
    ui::RoundIconButton("Button_ResetCamera", canvas, kCornerButton, {}, "Images/CreativeSpace/Icon_Recentre",
                        WeakCallback(editor, &Editor::OnResetCamPosBtnClick))
        .object.GetComponent<RectTransform>()
        ->Place({1, 1}, {0.5f, 0.5f}, kCornerButton, {-80, -46});
    engine::Button& verify = TextButton(canvas, "Button_Verify", {1, 0}, {110, 48}, {-70, 50}, nullptr, "OK",
                                        WeakCallback(editor, &Editor::OnCreateFinishBtnClick));
    // Starts hidden because a new board has no start and no end yet;
    // CheckAndSetConfirmBtnDisplayStatus decides when it shows.
    verify.Owner().SetActive(false);
    view.verifyQuestionBtnObj = RefTo(verify.Owner());

    MakePalette(canvas, editor);
    MakeIntroPanel(canvas, editor, view);
    MakeOverlays(canvas, flow, view);
    MakeMissionPanels(flow);
}

}  // namespace

// Adds the three managers before any of their references exist, so none of them may use a
// reference while it is being added. They are then linked to each other and passed to the
// builders, which fill in the rest. The returned value holds only Refs into the scene, for a
// caller that wants to reach its main parts.
CreativeSpaceScene CreativeSpaceScene::Build() {
    GameObject& root = GameObject::Create("CreativeSpaceScene");
    MakeLighting(root);
    GameObject& managers = GameObject::Create("Managers", &root);
    auto& view = managers.AddComponent<CSMapEditingSceneUIManager>();
    auto& flow = managers.AddComponent<CreativeSpaceSceneManager>();
    auto& editor = managers.AddComponent<Editor>();
    flow.uiManager = RefTo(view);
    flow.mapCreationManager = RefTo(editor);
    editor.uiManager = RefTo(view);
    editor.scnManager = RefTo(flow);
    SetTemplates(editor);
    engine::Camera& camera = MakeCameraRig(root, editor);
    MakeBoardParts(root, editor, view);
    MakeCanvas(editor, flow, view);

    CreativeSpaceScene scene;
    scene.editor = RefTo(editor);
    scene.flow = RefTo(flow);
    scene.view = RefTo(view);
    // Read back from the editor, whose field MakeBoardParts filled, so this must stay after that
    // call.
    scene.relocationButtons = editor.relocationBtnManager;
    scene.camera = RefTo(camera);
    return scene;
}

// Registers Build under the scene's mapped name, to run when the scene manager loads it. The
// handles Build returns are dropped here; code that needs them calls Build directly.
void CreativeSpaceScene::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::CreativeSpace),
                    [](engine::Engine&) { Build(); });
}

}  // namespace tw::screens
