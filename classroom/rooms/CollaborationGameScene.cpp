/*
 * Creates the room game's objects first and then joins them by references; no map is loaded here,
 * so the stage stays without characters until the game manager is set up. That manager is the hub:
 * the stage, the editor and the result bookkeeping are handed to it, and each is given the manager
 * in return. The caller still has to set the manager's own scene view before Init.
 */
#include "classroom/rooms/CollaborationGameScene.h"

#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "editor/GameSceneAssetRef.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "session/InGameCanvas.h"
#include "session/LCStageResult.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::classroom {

using engine::GameObject;
using engine::Ref;

CollaborationGameScene CollaborationGameScene::Build() {
    CollaborationGameScene scene;
    GameObject& managers = GameObject::Create("GameManagers");
    auto& game =
        GameObject::Create("CodingGameManager", &managers).AddComponent<CollaborationCodingGameManager>();
    auto& result = GameObject::Create("StageResult", &managers).AddComponent<session::LCStageResult>();
    scene.game = Ref<CollaborationCodingGameManager>(&game);
    scene.result = Ref<session::LCStageResult>(&result);
    scene.stage = world::LCStageScene::Build();
    scene.players = Ref<GameObject>(&GameObject::Create("Players"));

    const session::InGameCanvas inGame = session::InGameCanvas::Build();
    scene.canvas = Ref<GameObject>(&inGame.canvas.Owner());
    // The editor is built under the canvas's object, so the canvas has to exist first.
    scene.editor = editor::LCCommandEditorScene::Build(inGame.canvas.Owner());
    editor::GameSceneAssetRef& registry = inGame.FillBlockRegistry();

    world::LCStageMapManager& stage = *scene.stage.stage.Get();
    editor::LCCommandManager& editor = *scene.editor.editor.Get();
    game.gameMapManager = Ref<world::GameMapManagerBase>(&stage);
    game.playerCtrlTemplate = scene.stage.characterTemplate;
    game.playerCtrlContainer = scene.players;
    // One editor serves a room of any size, because the other members' programs arrive in the
    // room's simulation message.
    game.allCommandManagerList = {Ref<editor::CommandManagerBase>(&editor)};
    game.stageResult = scene.result;
    // The handler outlives this call, so it captures its own copy; a reference to the local scene
    // could dangle after the return.
    const world::LCStageScene framing = scene.stage;
    game.onStageBuilt = [framing](const world::LCMapDataInfo& map) { framing.FrameStage(map); };
    editor.SetResultSources(&result, nullptr);
    editor.SetGame(&game);
    editor.SetBlockRegistry(&registry);
    result.stageMapManager = scene.stage.stage;
    result.UICanvas = scene.canvas;
    result.codingGameManager = Ref<session::CodingGameManagerBase>(&game);
    scene.stage.LinkSession(&game, &result);
    return scene;
}

}  // namespace tw::classroom
