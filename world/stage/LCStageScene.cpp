#include "world/stage/LCStageScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/RenderSettings.h"
#include "world/camera/CameraMove.h"
#include "world/camera/CameraProjectionMatrix.h"
#include "world/character/AstronautModel.h"
#include "world/stage/BaseCrystalAndWater.h"
#include "world/stage/LCStageMapManager.h"
#include "world/stage/StageModels.h"
#include "world/stage/StagePalette.h"

namespace tw::world {

namespace {

using engine::GameObject;

GameObject& Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent); }

void SetTemplates(LCStageMapManager& stage) {
    using Type = GameMapGeneralInfo::CollectableType;
    stage.tileTypes = {{"NormalTile", StageModels::NormalTile}, {"BrokenTile", StageModels::BrokenTile}};
    stage.goodCrystalTemplate = []() -> GameObject& { return StageModels::Crystal(Type::GoodCrystal); };
    stage.badCrystalTemplate = []() -> GameObject& { return StageModels::Crystal(Type::BadCrystal); };
    stage.endObjectTemplate = StageModels::EndObject;
    stage.obstacleTemplate = StageModels::Obstacle;
    stage.fireTemplate = StageModels::Fire;
    stage.switchAndDoorTemplates.clear();
    for (int i = 0; i < static_cast<int>(std::size(StagePalette::SwitchMarkers)); ++i) {
        stage.switchAndDoorTemplates.push_back(
            [i]() -> GameObject& { return StageModels::SwitchAndDoor(i); });
    }
}

void SetParents(LCStageMapManager& stage) {
    GameObject& root = stage.Owner();
    // The end object stands among the tiles, so the win's celebration plays on their parent.
    GameObject& tiles = Child(root, "MapTiles");
    tiles.AddComponent<engine::Animator>(StageModels::EndCelebration());
    stage.mapTilesParent = engine::Ref<GameObject>(&tiles);
    stage.endParent = engine::Ref<GameObject>(&Child(root, "EndObjects"));
    stage.collectableParent = engine::Ref<GameObject>(&Child(root, "Collectables"));
    stage.magicBoxParent = engine::Ref<GameObject>(&Child(root, "MagicBoxes"));
    stage.switchAndDoorParent = engine::Ref<GameObject>(&Child(root, "SwitchesAndDoors"));
    stage.obstacleParent = engine::Ref<GameObject>(&Child(root, "Obstacles"));
    stage.fireParent = engine::Ref<GameObject>(&Child(root, "Fires"));
}

void SetBases(LCStageMapManager& stage, GameObject& holder) {
    GameObject& one = StageModels::StageOneBase();
    GameObject& two = StageModels::StageTwoBase();
    one.SetParent(&holder);
    two.SetParent(&holder);
    one.SetActive(false);
    two.SetActive(false);
    stage.stageOneBase = engine::Ref<GameObject>(&one);
    stage.stageTwoBase = engine::Ref<GameObject>(&two);
    stage.baseCrystal1 = engine::Ref<BaseCrystalAndWater>(one.GetComponent<BaseCrystalAndWater>());
    stage.baseCrystal2 = engine::Ref<BaseCrystalAndWater>(two.GetComponent<BaseCrystalAndWater>());
    stage.levelTwoSky = StageModels::SkyTwo();
}

engine::RenderSettings& Lighting(GameObject& root) {
    GameObject& sun = Child(root, "Sun");
    sun.GetTransform().SetLocalRotation(engine::Quat::Euler({55, -35, 0}));
    sun.AddComponent<engine::Light>(StagePalette::Sunlight, 0.75f);
    auto& settings = Child(root, "RenderSettings").AddComponent<engine::RenderSettings>();
    settings.sky = StageModels::SkyOne();
    settings.ambient = StagePalette::Ambient;
    settings.fogStart = 20;
    settings.fogEnd = 70;
    return settings;
}

}  // namespace

LCStageScene LCStageScene::Build() {
    LCStageScene scene;
    GameObject& root = GameObject::Create("StageScene");
    auto& stage = Child(root, "StageMapManager").AddComponent<LCStageMapManager>();
    SetParents(stage);
    SetTemplates(stage);
    GameObject& bases = Child(root, "StageBases");
    SetBases(stage, bases);
    engine::RenderSettings& settings = Lighting(root);
    stage.renderSettings = engine::Ref<engine::RenderSettings>(&settings);

    GameObject& rig = Child(root, "CameraRig");
    GameObject& eye = Child(rig, "StageCamera");
    eye.GetTransform().SetLocalPosition({0, -kCameraBelowRig, 0});
    eye.GetTransform().SetLocalRotation(engine::Quat::Euler({kCameraPitch, 0, 0}));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    camera.backgroundColour = StagePalette::SkyOneNadir;
    auto& offCentre = eye.AddComponent<CameraProjectionMatrix>();
    offCentre.perspectiveCamera = engine::Ref<engine::Camera>(&camera);
    rig.AddComponent<CameraMove>().cameraA = engine::Ref<GameObject>(&eye);
    stage.perspectiveCamera = engine::Ref<engine::Camera>(&camera);

    scene.stage = engine::Ref<LCStageMapManager>(&stage);
    scene.cameraRig = engine::Ref<GameObject>(&rig);
    scene.camera = engine::Ref<engine::Camera>(&camera);
    scene.renderSettings = engine::Ref<engine::RenderSettings>(&settings);
    scene.bases = engine::Ref<GameObject>(&bases);
    scene.characterTemplate = AstronautModel::MakeCharacter;
    return scene;
}

void LCStageScene::LoadMap(const LCMapDataInfo& map) const {
    LCStageMapManager* builder = stage.Get();
    if (builder == nullptr) return;
    builder->InitMap(map);
    FrameStage(map);
}

void LCStageScene::LinkSession(ICodingGameManager* game, IStageResult* result) const {
    if (LCStageMapManager* builder = stage.Get()) {
        builder->codingGameManager = InterfaceRef<ICodingGameManager>(game);
        builder->stageResult = InterfaceRef<IStageResult>(result);
    }
    if (CameraMove* control = cameraRig ? cameraRig->GetComponent<CameraMove>() : nullptr)
        control->codingGameManager = InterfaceRef<ICodingGameManager>(game);
}

namespace {

constexpr float kZoomInShare = 35.0f / 60, kZoomOutShare = 70.0f / 60;  // of the framing's view
constexpr float kMaxFramingFieldOfView = 70;
constexpr float kFramingMargin = 0.5f;  // world units of room round the map's cells

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// The field of view that shows the map (cells and margin) inside the clear part of the screen from
// a camera `height` over the ground, pitched to look at the map's middle; not clamped.
float NeededFieldOfView(float width, float depth, float aspect, float height) {
    const float pitch = Radians(LCStageScene::kCameraPitch);
    const float reach = height / std::tan(pitch);  // along the ground to the map's middle
    const float halfWidth = width / 2 + kFramingMargin, halfDepth = depth / 2 + kFramingMargin;
    // How far off the view's axis the nearest and farthest rows are seen (tangent of the angle).
    const auto offAxis = [&](float along) {
        return std::abs(std::tan(std::atan2(height, reach + along) - pitch));
    };
    const float byDepth = std::max(offAxis(-halfDepth), offAxis(halfDepth)) / LCStageScene::kClearHeight;
    // The nearest row is the widest on the screen.
    const float nearest = std::max((height * std::sin(pitch) + (reach - halfDepth) * std::cos(pitch)), 1.0f);
    const float byWidth = halfWidth / (LCStageScene::kClearWidth * nearest * std::max(aspect, 0.1f));
    return 2 * std::atan(std::max(byWidth, byDepth)) * 180 / std::numbers::pi_v<float>;
}

constexpr float kFramingHeight = CameraMove::kHeight - LCStageScene::kCameraBelowRig;  // camera over ground

// How high the camera flies over the ground so the widest view needed stays within the framing's
// limit: the usual height, raised along the same pitch for a map too big to fit from it.
float FramingHeight(float width, float depth, float aspect) {
    float height = kFramingHeight;
    for (int step = 0; step < 60 && NeededFieldOfView(width, depth, aspect, height) > kMaxFramingFieldOfView;
         ++step) {
        height *= 1.05f;
    }
    return height;
}

}  // namespace

float LCStageScene::FramingFieldOfView(float width, float depth, float aspect) {
    const float needed = NeededFieldOfView(width, depth, aspect, FramingHeight(width, depth, aspect));
    return std::clamp(needed, kCameraFieldOfView, kMaxFramingFieldOfView);
}

void LCStageScene::FrameStage(const LCMapDataInfo& map) const {
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const auto& [cell, type] : map.GetTileDict()) {
        minX = std::min(minX, static_cast<float>(cell.x));
        maxX = std::max(maxX, static_cast<float>(cell.x));
        minY = std::min(minY, static_cast<float>(cell.y));
        maxY = std::max(maxY, static_cast<float>(cell.y));
    }
    if (map.GetTileDict().Empty()) minX = maxX = minY = maxY = 0;
    const float centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
    if (GameObject* holder = bases.Get()) holder->GetTransform().SetLocalPosition({centreX, 0, centreY});
    if (GameObject* rig = cameraRig.Get()) {
        // The rig flies at the pan control's height (higher over a map too wide for it), back from
        // the middle far enough that the pitched camera under it looks at the middle.
        engine::Camera* eye = camera.Get();
        const float aspect = eye ? eye->Aspect() : 16.0f / 9;
        const float height = FramingHeight(maxX - minX + 1, maxY - minY + 1, aspect);
        const float back = height / std::tan(kCameraPitch * std::numbers::pi_v<float> / 180);
        rig->GetTransform().SetLocalPosition({centreX, height + kCameraBelowRig, centreY - back});
        // A pan keeps the point the camera looks at over the map, so the stage never leaves the
        // screen; the rig's parent is the stage's root, at the world's origin.
        CameraMove* control = rig->GetComponent<CameraMove>();
        if (control) control->SetBounds({minX, maxX, minY - back, maxY - back});
        if (eye) {
            const float fieldOfView = FramingFieldOfView(maxX - minX + 1, maxY - minY + 1, eye->Aspect());
            eye->fieldOfView = fieldOfView;
            // The image's middle moves to the middle of the clear part of the screen.
            if (auto* offCentre = eye->Owner().GetComponent<CameraProjectionMatrix>()) {
                const float nearWidth =
                    2 * eye->nearClipPlane * std::tan(Radians(fieldOfView) / 2) * eye->Aspect();
                offCentre->xOffset = (kClearCentre - 0.5f) * nearWidth;
            }
            // Close up to about twice the size, out to a little more than the whole map.
            if (control) control->SetZoomRange({fieldOfView * kZoomInShare, fieldOfView * kZoomOutShare});
        }
    }
}

}  // namespace tw::world
