/*
 * Builds the objects of a shared-device classroom game in code, so that it can be played without a
 * scene file. ClassroomGameScene::Build makes the managers, the stage and the canvas, then has
 * BuildPanel lay out one editor for each player, and last connects game, result, stage and editors
 * to one another. The returned scene holds references to these objects, and the place of a panel
 * in its list is the player's index everywhere else. No map is loaded here; the caller sets up the
 * game on one afterwards.
 */
#include "classroom/game/testing/ClassroomGameScene.h"

#include <string>

#include "classroom/game/ClassroomCodingGameManager.h"
#include "editor/ClassroomCommandManager.h"
#include "editor/ClassroomCommandUIManager.h"
#include "editor/GameSceneAssetRef.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "session/InGameCanvas.h"
#include "session/LCStageResult.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"
#include "world/LCStarConditionManager.h"
#include "world/character/AstronautModel.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::classroom::testing {

using editor::ClassroomCommandManager;
using editor::ClassroomCommandUIManager;
using editor::LCCommandEditorScene;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
namespace theme = ui::theme;

namespace {

constexpr float kWidth = LCCommandEditorScene::kCanvasWidth;
constexpr float kHeight = LCCommandEditorScene::kCanvasHeight;

// Each player's editor is the single-player layout scaled into its share of the screen: two
// players side by side, four in the corners.
RectTransform& PlayerArea(GameObject& canvas, int index, int players) {
    // Any count above two uses the corners, so three players would leave the fourth corner empty.
    const bool four = players > 2;
    const float scale = 0.5f;
    // Indices 0 to 3 give columns 0, 1, 0, 1 and, with four players, rows 0, 0, 1, 1. Index 2 of
    // four is thus centred at minus a quarter of the width and minus a quarter of the height,
    // below index 0.
    const int column = index % 2;
    const int row = four ? index / 2 : 0;
    const Vec2 centre{(column == 0 ? -1.0f : 1.0f) * kWidth / 4,
                      four ? (row == 0 ? kHeight / 4 : -kHeight / 4) : 0.0f};
    // The area keeps the full canvas size and is shrunk by its scale, so everything placed inside
    // can use the single-player coordinates unchanged.
    RectTransform& area =
        ui::PlacedRect("Player" + std::to_string(index + 1), canvas, {kWidth, kHeight}, centre);
    area.GetTransform().localScale = {scale, scale, 1};
    return area;
}

ClassroomGameScene::PlayerPanel BuildPanel(GameObject& canvas, int index, int players) {
    RectTransform& area = PlayerArea(canvas, index, players);
    ClassroomGameScene::PlayerPanel panel;
    // The shared builder knows only the base types; the two factories decide which classes are
    // added to its objects.
    panel.widgets = LCCommandEditorScene::Build(
        area.Owner(),
        [](GameObject& commandUI) -> editor::LCCommandUIManager& {
            return commandUI.AddComponent<ClassroomCommandUIManager>();
        },
        [](GameObject& editorObject) -> editor::LCCommandManager& {
            return editorObject.AddComponent<ClassroomCommandManager>();
        });
    // The builder returns base references, so the classroom types are recovered by casts. Both
    // pointers are used below without a check, which holds only while the factories above add
    // exactly these two classes.
    auto* editor = dynamic_cast<ClassroomCommandManager*>(panel.widgets.editor.Get());
    auto* view = dynamic_cast<ClassroomCommandUIManager*>(panel.widgets.view.Get());
    panel.editor = Ref<ClassroomCommandManager>(editor);
    panel.view = Ref<ClassroomCommandUIManager>(view);

    GameObject& commandUI = *panel.widgets.parts.commandUIObj.Get();
    ClassroomCommandUIManager::ClassroomParts classroomParts;
    GameObject& standBy =
        ui::ColourPanel("StandBy", commandUI, {kWidth / 2, 300}, {0, 0}, theme::EditorPanelGround);
    classroomParts.standByText = Ref(&ui::Label("StandByText", standBy, {kWidth / 2, 120}, {0, 0}, 64));
    // It starts hidden. The fixture reads this object to tell waiting from planning, and takes a
    // joined player as planning once it is not shown.
    standBy.SetActive(false);
    classroomParts.standByObj = Ref(&standBy);
    GameObject& pending = ui::ColourPanel("PendingCommands", commandUI, {300, kHeight - 40},
                                          {kWidth / 2 - 170, 0}, theme::EditorPanelGround);
    pending.SetActive(false);
    classroomParts.pendingCmdDisplayAreaObj = Ref(&pending);
    view->SetClassroomParts(classroomParts);

    // While the programs run the palette and the panels give way to the pending list.
    editor::LCCommandEditorParts parts = panel.widgets.parts;
    GameObject* reader = commandUI.FindChild("CommandsReader");
    parts.collaborationCanvasObjects = {Ref<GameObject>(reader), parts.buttonsContainer};
    view->SetParts(parts);

    // The join button hangs on the player's area and not on commandUI, so hiding commandUI would
    // not hide it.
    GameObject& join =
        ui::ColourPanel("JoinButton", area.Owner(), {400, 160}, {0, 0}, theme::EditorPanelGround);
    editor->SetJoinButton(&join);
    panel.joinButton = Ref(&join);

    // The callback holds the editor weakly, so a click after the editor is gone does not reach a
    // dead object.
    if (engine::Button* ready = parts.runButtonCollaboration.Get())
        ready->onClick.AddListener(
            engine::WeakCallback(*editor, &ClassroomCommandManager::OnClassroomModeReadyBtnClick));
    if (engine::Button* stop = parts.stopButton.Get())
        stop->onClick.AddListener(
            engine::WeakCallback(*editor, &ClassroomCommandManager::OnClassroomModeStopBtnClick));
    return panel;
}

}  // namespace

ClassroomGameScene ClassroomGameScene::Build(int players) {
    ClassroomGameScene scene;
    GameObject& managers = GameObject::Create("GameManagers");
    auto& game =
        GameObject::Create("CodingGameManager", &managers).AddComponent<ClassroomCodingGameManager>();
    auto& result = GameObject::Create("StageResult", &managers).AddComponent<session::LCStageResult>();
    scene.game = Ref<ClassroomCodingGameManager>(&game);
    scene.result = Ref<session::LCStageResult>(&result);
    auto& rating =
        GameObject::Create("StarConditionManager", &managers).AddComponent<world::LCStarConditionManager>();

    scene.stage = world::LCStageScene::Build();
    // This must be set before the game copies the template further down, or the game would spawn
    // the stage's default character.
    scene.stage.characterTemplate = world::AstronautModel::MakeClassroomCharacter;
    scene.players = Ref<GameObject>(&GameObject::Create("Players"));

    const session::InGameCanvas inGame = session::InGameCanvas::Build();
    scene.uiCamera = Ref<engine::Camera>(&inGame.camera);
    scene.canvas = Ref<GameObject>(&inGame.canvas.Owner());
    for (int i = 0; i < players; ++i) scene.panels.push_back(BuildPanel(inGame.canvas.Owner(), i, players));
    // One registry serves all the editors; each is given its address in the loop below.
    editor::GameSceneAssetRef& registry = inGame.FillBlockRegistry();
    GameObject& tryAgain = ui::ColourPanel("TryAgainButton", inGame.canvas.Owner(), {400, 160}, {0, 0},
                                           theme::EditorPanelGround);
    tryAgain.SetActive(false);
    scene.tryAgainButton = Ref(&tryAgain);

    world::LCStageMapManager& stage = *scene.stage.stage.Get();
    game.gameMapManager = Ref<world::GameMapManagerBase>(&stage);
    game.playerCtrlTemplate = scene.stage.characterTemplate;
    game.playerCtrlContainer = scene.players;
    game.stageResult = scene.result;
    game.tryAgainButton = scene.tryAgainButton;
    game.starConditions = Ref<world::LCStarConditionManager>(&rating);
    result.starConditions = game.starConditions;
    // The callback outlives this function, so it captures a copy of the stage's references and not
    // the local scene.
    const world::LCStageScene framing = scene.stage;
    game.onStageBuilt = [framing](const world::LCMapDataInfo& map) { framing.FrameStage(map); };
    for (const PlayerPanel& panel : scene.panels) {
        ClassroomCommandManager& editor = *panel.editor.Get();
        // Editors are added in panel order, so the game's list and the scene's panels agree on
        // each player's index.
        game.allCommandManagerList.emplace_back(&editor);
        editor.SetResultSources(&result, nullptr);
        editor.SetGame(&game);
        editor.SetBlockRegistry(&registry);
    }
    game.gameFinishedEvent.AddListener(engine::WeakCallback(result, &session::LCStageResult::GameEnd));
    result.stageMapManager = scene.stage.stage;
    result.UICanvas = scene.canvas;
    result.codingGameManager = Ref<session::CodingGameManagerBase>(&game);
    // Game and result already refer to the stage; this gives the stage its links back to them.
    scene.stage.LinkSession(&game, &result);
    return scene;
}

}  // namespace tw::classroom::testing
