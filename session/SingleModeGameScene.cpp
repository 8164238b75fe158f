#include "session/SingleModeGameScene.h"

#include "commands/editor/CommandBlockTemplates.h"
#include "commands/editor/GameSceneAssetRef.h"
#include "commands/editor/LCCommandManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "world/LCStarConditionManager.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::session {

using engine::GameObject;
using engine::Ref;

namespace {

// The editor's camera stands far below the stage, out of the stage camera's sight, and draws after it.
engine::Camera& MakeUiCamera() {
    GameObject& eye = GameObject::Create("UICamera");
    eye.GetTransform().localPosition = {0, -500, 0};
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.depth = 1;
    camera.isMain = false;
    return camera;
}

engine::Canvas& MakeCanvas(engine::Camera& camera) {
    engine::Canvas& canvas = engine::Canvas::Create("InGameCanvas");
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = Ref<engine::Camera>(&camera);
    canvas.planeDistance = 10;
    canvas.scaleFactor =
        static_cast<float>(engine::Screen::Get().Height()) / SingleModeGameScene::kCanvasHeight;
    canvas.UpdatePlacement();
    return canvas;
}

void Wire(SingleModeGameScene& scene, SingleModeCodingGameManager& game, LCStageResult& result) {
    world::LCStageMapManager& stage = *scene.stage.stage.Get();
    commands::LCCommandManager& editor = *scene.editor.editor.Get();
    game.gameMapManager = Ref<world::GameMapManagerBase>(&stage);
    game.playerCtrlTemplate = scene.stage.characterTemplate;
    game.playerCtrlContainer = scene.players;
    game.allCommandManagerList = {Ref<commands::CommandManagerBase>(&editor)};
    game.SetRunButtons(scene.editor.runButton.Get(), scene.editor.stopButton.Get());
    const world::LCStageScene framing = scene.stage;
    game.onStageBuilt = [framing](const world::LCMapDataInfo& map) { framing.FrameStage(map); };
    editor.SetResultSources(&result, nullptr);
    result.stageMapManager = scene.stage.stage;
    result.UICanvas = scene.canvas;
    stage.stageResult = world::InterfaceRef<world::IStageResult>(&result);
}

}  // namespace

SingleModeGameScene SingleModeGameScene::Build() {
    SingleModeGameScene scene;
    // The managers first: they publish themselves before anything of the stage wakes.
    GameObject& managers = GameObject::Create("GameManagers");
    auto& game =
        GameObject::Create("CodingGameManager", &managers).AddComponent<SingleModeCodingGameManager>();
    auto& result = GameObject::Create("StageResult", &managers).AddComponent<LCStageResult>();
    auto& rating =
        GameObject::Create("StarConditionManager", &managers).AddComponent<world::LCStarConditionManager>();
    scene.game = Ref<SingleModeCodingGameManager>(&game);
    scene.result = Ref<LCStageResult>(&result);
    scene.starConditions = Ref<world::LCStarConditionManager>(&rating);

    scene.stage = world::LCStageScene::Build();
    scene.players = Ref<GameObject>(&GameObject::Create("Players"));

    engine::Camera& camera = MakeUiCamera();
    engine::Canvas& canvas = MakeCanvas(camera);
    scene.uiCamera = Ref<engine::Camera>(&camera);
    scene.canvas = Ref<GameObject>(&canvas.Owner());
    scene.editor = commands::LCCommandEditorScene::Build(canvas.Owner());
    auto& registry = GameObject::Create("CommandBlockRegistry").AddComponent<commands::GameSceneAssetRef>();
    commands::CommandBlockTemplates::FillRegistry(registry, &camera);

    Wire(scene, game, result);
    return scene;
}

}  // namespace tw::session
