/*
 * Builds the objects of a single-player scene and then joins them. Build makes the managers first,
 * then the stage, the container for the characters, the canvas and the editor, and keeps a handle
 * to each in the struct it returns. Wire runs last because it reads the stage and editor through
 * those handles and passes the game, the result and the block registry between them.
 */
#include "session/SingleModeGameScene.h"

#include "editor/GameSceneAssetRef.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "session/InGameCanvas.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "world/LCStarConditionManager.h"
#include "world/stage/BaseCrystalAndWater.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::session {

using engine::GameObject;
using engine::Ref;

namespace {

// The stage and editor handles are dereferenced without a check, so both must be built before this
// is called.
void Wire(SingleModeGameScene& scene, SingleModeCodingGameManager& game, LCStageResult& result,
          editor::GameSceneAssetRef& registry) {
    world::LCStageMapManager& stage = *scene.stage.stage.Get();
    editor::LCCommandManager& editor = *scene.editor.editor.Get();
    game.gameMapManager = Ref<world::GameMapManagerBase>(&stage);
    game.playerCtrlTemplate = scene.stage.characterTemplate;
    game.playerCtrlContainer = scene.players;
    game.allCommandManagerList = {Ref<editor::CommandManagerBase>(&editor)};
    game.SetRunButtons(scene.editor.parts.runButtonSingle.Get(), scene.editor.parts.stopButton.Get());
    game.stageResult = scene.result;
    game.starConditions = scene.starConditions;
    // The callback outlives this call and `scene` is a local of Build, so it captures its own copy
    // of the stage scene instead of a reference that would dangle. What is set on scene.stage
    // later does not reach that copy.
    const world::LCStageScene framing = scene.stage;
    game.onStageBuilt = [framing](const world::LCMapDataInfo& map) { framing.FrameStage(map); };
    editor.SetResultSources(&result, nullptr);
    editor.SetGame(&game);
    editor.SetBlockRegistry(&registry);
    result.stageMapManager = scene.stage.stage;
    // The end objects celebrate the win on either level's base.
    if (GameObject* tiles = stage.mapTilesParent.Get()) {
        // One animator, on the parent of the map's tiles, serves both level effects.
        const Ref<engine::Animator> celebration(tiles->GetComponent<engine::Animator>());
        result.winAnimationLevelOneEffect = celebration;
        result.winAnimationLevelTwoEffect = celebration;
    }
    // Each level base's big crystal leaps at the win.
    if (world::BaseCrystalAndWater* base = stage.baseCrystal1.Get())
        result.bigCrystalOneAnimator = base->crystalAnimator;
    // The two bases are tested separately, so a stage with only one of them still gets that
    // crystal's animator, and the other field keeps its value.
    if (world::BaseCrystalAndWater* base = stage.baseCrystal2.Get())
        result.bigCrystalTwoAnimator = base->crystalAnimator;
    result.UICanvas = scene.canvas;
    result.codingGameManager = Ref<CodingGameManagerBase>(&game);
    result.starConditions = scene.starConditions;
    // Linked last, when the game and the result already hold their own references.
    scene.stage.LinkSession(&game, &result);
}

}  // namespace

SingleModeGameScene SingleModeGameScene::Build() {
    SingleModeGameScene scene;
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

    const InGameCanvas inGame = InGameCanvas::Build();
    scene.uiCamera = Ref<engine::Camera>(&inGame.camera);
    scene.canvas = Ref<GameObject>(&inGame.canvas.Owner());
    // The editor's widgets are built under the in-game canvas, so the canvas has to exist first.
    scene.editor = editor::LCCommandEditorScene::Build(inGame.canvas.Owner());
    editor::GameSceneAssetRef& registry = inGame.FillBlockRegistry();

    Wire(scene, game, result, registry);
    return scene;
}

}  // namespace tw::session
