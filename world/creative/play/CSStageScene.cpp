/*
 * Assembles the created-map stage's scene and returns handles to it. Build creates the object
 * tree, gives the map manager its parents, templates, base and camera, and fills a CSStageScene
 * with references. No map is built at that point: LoadMap later passes the map data to the
 * manager, which relies on the parts set here.
 */
#include "world/creative/play/CSStageScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/RenderSettings.h"
#include "world/creative/play/CSGameMapManager.h"
#include "world/creative/play/CSStageModels.h"
#include "world/stage/StageModels.h"
#include "world/stage/StagePalette.h"

namespace tw::world {

namespace {

using engine::GameObject;

GameObject& Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent); }

void SetTemplates(CSGameMapManager& stage) {
    // These are builder functions, not finished objects, so nothing is made until the stage calls
    // one. Each name pairs a tile type with its builder.
    stage.tileTypes = {{"LightTile", CSStageModels::LightTile},
                       {"DarkTile", CSStageModels::DarkTile},
                       {"StartMarker", CSStageModels::StartMarker}};
    // Wrapped in a lambda because Crystal takes the kind as an argument, while the end object and
    // obstacle builders can be stored directly.
    stage.starPrefab = []() -> GameObject& {
        return StageModels::Crystal(GameMapGeneralInfo::CollectableType::GoodCrystal);
    };
    stage.endObjectPrefab = StageModels::EndObject;
    stage.obstaclePrefab = StageModels::Obstacle;
}

void SetParents(CSGameMapManager& stage) {
    // The parents hang under the manager's own object, which keeps the map's pieces apart by kind
    // and within the scene's tree.
    GameObject& root = stage.Owner();
    stage.mapTilesParent = engine::Ref<GameObject>(&Child(root, "MapTiles"));
    stage.endParent = engine::Ref<GameObject>(&Child(root, "EndObjects"));
    stage.collectableParent = engine::Ref<GameObject>(&Child(root, "Collectables"));
    stage.obstacleParent = engine::Ref<GameObject>(&Child(root, "Obstacles"));
}

void Lighting(GameObject& root) {
    GameObject& sun = Child(root, "Sun");
    sun.GetTransform().SetLocalRotation(engine::Quat::Euler({55, -35, 0}));
    sun.AddComponent<engine::Light>(StagePalette::Sunlight, 0.75f);
    auto& settings = Child(root, "RenderSettings").AddComponent<engine::RenderSettings>();
    settings.sky = StageModels::SkyOne();
    settings.ambient = StagePalette::Ambient;
}

}  // namespace

CSStageScene CSStageScene::Build() {
    CSStageScene scene;
    GameObject& root = GameObject::Create("CSStageScene");
    GameObject& model = Child(root, "SceneModel");
    // Placed on the turning point, so positions of its children are measured from there and not
    // from the scene's origin.
    model.GetTransform().SetLocalPosition(kCameraRotatePoint);
    auto& stage = Child(root, "CSGameMapManager").AddComponent<CSGameMapManager>();
    SetParents(stage);
    SetTemplates(stage);
    // The base sits under the board's middle (cells 5 to 11 on both axes).
    GameObject& base = StageModels::StageOneBase();
    base.SetParent(&model);
    // The middle of cells 5 to 11 is 8. With cells 1.13 apart that is 9.04, and taking off the
    // parent's offset (8.5, 0, 9) leaves about (0.54, 0, 0.04).
    base.GetTransform().SetLocalPosition({8 * stage.posToVectorTranslateScale - kCameraRotatePoint.x, 0,
                                          8 * stage.posToVectorTranslateScale - kCameraRotatePoint.z});
    // Starts hidden; the manager gets the reference on the next line.
    base.SetActive(false);
    stage.stageOneBase = engine::Ref<GameObject>(&base);
    Lighting(root);

    // The camera hangs under the scene root and not under SceneModel, so its start position is not
    // shifted by the turning point.
    GameObject& eye = Child(root, "PerspectiveCamera");
    eye.GetTransform().SetLocalPosition(kCameraLocalPosition);
    eye.GetTransform().SetLocalRotation(engine::Quat::Euler(kCameraLocalEulerAngles));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    camera.backgroundColour = StagePalette::SkyOneNadir;
    stage.perspectiveCamera = engine::Ref<engine::Camera>(&camera);

    scene.stage = engine::Ref<CSGameMapManager>(&stage);
    scene.camera = engine::Ref<GameObject>(&eye);
    scene.sceneModel = engine::Ref<GameObject>(&model);
    scene.perspectiveCamera = engine::Ref<engine::Camera>(&camera);
    // Stores the builder itself, so each call makes a new astronaut and Build creates none.
    scene.characterTemplate = CSStageModels::MakeCharacter;
    return scene;
}

tw::Status CSStageScene::LoadMap(const LCMapDataInfo& map) const {
    CSGameMapManager* builder = stage.Get();
    // The handle yields null once the stage object is gone, which is reported as a status and not
    // as a crash. Otherwise the manager's own status is passed on unchanged.
    if (builder == nullptr) return tw::Status::Invalid("the created-map stage is gone");
    return builder->TryInitMap(map);
}

}  // namespace tw::world
