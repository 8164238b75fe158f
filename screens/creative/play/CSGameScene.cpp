/*
 * Builds the created-map play scene and runs its flow from the first game to the exit. Build makes
 * the objects and links them; the scene manager's Start then subscribes to the game's events,
 * gives the result its replay and quit handlers and starts a game. A finished game is passed to
 * the result, which comes back through those handlers for a replay or an exit. Leaving early takes
 * another path: a confirmation, a send of the attempts, and the exit as that send's completion
 * callback.
 */
#include "screens/creative/play/CSGameScene.h"

#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackerHelper.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "editor/CSCommandUIManager.h"
#include "editor/GameSceneAssetRef.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/creative/play/CSCodingGameManager.h"
#include "screens/creative/play/CSGameResult.h"
#include "screens/creative/play/CSResultPanel.h"
#include "screens/game/CameraSlideStrip.h"
#include "screens/game/GameSceneRecords.h"
#include "session/InGameCanvas.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/UiShell.h"
#include "world/LCStarConditionManager.h"
#include "world/creative/play/CSGameMapManager.h"

namespace tw::screens {

using engine::Console;
using engine::GameObject;
using engine::Ref;
using Trackers = analytics::TrackerHelper::Trackers;
using InGameActionType = analytics::MicroBehaviourEnum::InGameActionType;

namespace {

// With no log manager in place the event is dropped, so the tap handlers can call this
// unconditionally.
void Track(Trackers tracker) {
    if (auto* tracking = analytics::TWLogManager::Instance()) tracking->LogEvent(tracker);
}

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

}  // namespace

// --- The view ------------------------------------------------------------------------------------

void CSGameSceneUIManager::Start() {
    langListener.Listen(*this, &CSGameSceneUIManager::OnLangChanged);
    // The direct call labels the buttons at once; the listener covers later language changes.
    OnLangChanged();
}

void CSGameSceneUIManager::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) return;
    ui::LanguageManager::LabelKeyList labels;
    // A button without a bound label is left out of the list, so one can be missing and the other
    // still gets its word.
    if (ui::TextLabel* run = startBtnTxt.Get()) labels.emplace_back(run, "RUN");
    if (ui::TextLabel* stop = stopBtnTxt.Get()) labels.emplace_back(stop, "STOP");
    language->SetWord(labels);
}

// --- The scene manager ----------------------------------------------------------------------------

void CSGameSceneManager::Start() {
    CSCodingGameManager* game = codingGameManager.Get();
    CSGameResult* result = cSGameResult.Get();
    // Both are needed: the game raises the events and the result takes the handlers. Returning
    // here leaves isAttached false, so OnDestroy removes no listeners.
    if (game == nullptr || result == nullptr) {
        Console::Error("CSGameSceneManager : the scene set no game manager or no result; no game starts.");
        return;
    }
    // The game, the result and this component are separate objects that can be destroyed in any
    // order. Callbacks holding this reference do nothing once the component is gone.
    const Ref<CSGameSceneManager> self(this);
    readyListener =
        game->gameReadyEvent.AddListener(engine::WeakCallback(self, &CSGameSceneManager::OnCodingGameReady));
    finishedListener = game->gameFinishedEvent.AddListener(
        engine::WeakCallback(self, &CSGameSceneManager::OnCodingGameFinished));
    startListener = game->startRunningInControlPlayersCommandsEvent.AddListener([] {});
    stopListener = game->stopRunningInControlPlayersCommandsEvent.AddListener([] {});
    // The listener ids mean something only from here on; OnDestroy tests this flag before it hands
    // them back.
    isAttached = true;
    // A replay passes isReset as true, which clears the result's clock and counts and ends the
    // first-game state. The lambda is there to supply the two arguments.
    result->ReplayQuestionEvent =
        engine::IfAlive(self, [](CSGameSceneManager& scene) { scene.StartNewGame(true, false); });
    result->QuitQuestionAfterFinishedEvent = engine::WeakCallback(self, &CSGameSceneManager::ExitGame);
    game->SetAnimSpeed(2);
    SetCameraRotatePoint();
    // Comes last, so that the listeners and handlers above are already in place if Init raises an
    // event straight away.
    StartNewGame(false, false);
}

void CSGameSceneManager::OnDestroy() {
    if (CSCodingGameManager* game = codingGameManager.Get(); game != nullptr && isAttached) {
        game->gameReadyEvent.RemoveListener(readyListener);
        game->gameFinishedEvent.RemoveListener(finishedListener);
        game->startRunningInControlPlayersCommandsEvent.RemoveListener(startListener);
        game->stopRunningInControlPlayersCommandsEvent.RemoveListener(stopListener);
    }
    // The result may still be alive here, so its handlers are emptied rather than left pointing at
    // a scene manager that is going away.
    if (CSGameResult* result = cSGameResult.Get()) {
        result->ReplayQuestionEvent = {};
        result->QuitQuestionAfterFinishedEvent = {};
    }
    session::CodingGameSceneManagerBase::OnDestroy();
}

bool CSGameSceneManager::CheckIsAbleToDragCommands() {
    const CSGameResult* result = cSGameResult.Get();
    // A missing result counts as no solution showing, so dragging stays allowed.
    return result == nullptr || !result->GetIsShowingSolution();
}

void CSGameSceneManager::StartNewGame(bool isReset, bool /*isNextQuestion*/) {
    // The first game skips this branch because the result's own Start already calls
    // InitGameResult. A replay runs in the same scene, where Start does not run again, so the
    // reset has to happen here, before Init.
    if (isReset) {
        isFirstGame = false;
        if (CSGameResult* result = cSGameResult.Get()) result->InitGameResult();
    }
    // The scene has no opening camera animation: the camera starts where the game plays.
    InitUserProfile();
    if (CSGameSceneUIManager* view = uiManager.Get()) {
        if (GameObject* canvas = view->inGameCanvas.Get()) canvas->SetActive(true);
    }
    if (CSCodingGameManager* game = codingGameManager.Get()) game->Init();
}

// Orbits the camera: its offset from the model is turned and added back to the model's position,
// so distance and height are kept. With the model at (8, 0, 8) and the camera at (8, 5, 0), the
// offset is (0, 5, -8); 180 degrees makes it (0, 5, 8) and puts the camera at (8, 5, 16).
void CSGameSceneManager::RotateCamera(float angle) {
    GameObject* eye = cameraTransform.Get();
    const GameObject* model = sceneModelTransform.Get();
    if (eye == nullptr || model == nullptr) return;
    const engine::Vec3 pivot = model->GetTransform().Position();
    const engine::Quat turn = engine::Quat::AngleAxis(angle, {0, 1, 0});
    engine::Transform& transform = eye->GetTransform();
    transform.SetPosition(pivot + turn * (transform.Position() - pivot));
    // The same turn is applied to the orientation, which keeps the model at the same place in the
    // view. It stands on the left so that it acts about the world's vertical; on the right it
    // would act about the camera's own tilted axis.
    transform.SetRotation(turn * transform.Rotation());
}

// Undoes whatever RotateCamera has added up, by writing fixed values relative to the camera's
// parent.
void CSGameSceneManager::InitCameraWithoutAnim() {
    if (GameObject* eye = cameraTransform.Get()) {
        eye->GetTransform().SetLocalPosition(perspectiveCameraInitialLocalPos);
        eye->GetTransform().SetLocalRotation(engine::Quat::Euler(perspectiveCameraInitialLocalEulerAngles));
    }
}

void CSGameSceneManager::OnCodingGameReady() {
    // On the first game the camera still stands where the scene was built; on a replay the player
    // may have turned it.
    if (!isFirstGame) InitCameraWithoutAnim();
}

void CSGameSceneManager::OnCodingGameFinished() {
    if (CSGameResult* result = cSGameResult.Get()) result->GameEnd();
}

// Serves two routes: the result's quit handler after a finished game, and the completion of the
// send when a game is left early.
void CSGameSceneManager::ExitGame() {
    if (CSGameResult* result = cSGameResult.Get()) result->BackToMainMenu();
}

void CSGameSceneManager::ResetCrystalCollected() {
    if (CSGameResult* result = cSGameResult.Get()) result->RestartStarCollect();
}

// Blocked when there is no game, once the game is finished, or while a command is being dragged. A
// game with no editor in use counts as having no drag.
bool CSGameSceneManager::GetIsUIButtonsBlocked() const {
    const CSCodingGameManager* game = codingGameManager.Get();
    if (game == nullptr) return true;
    const editor::LCCommandManager* editor = game->GetCurrentInUseCommandManager();
    return game->GetIsGameFinished() || (editor != nullptr && editor->GetIsAnyCommandDragging());
}

void CSGameSceneManager::ResetCommands() {
    Track(Trackers::tap_game_reset);
    CSCodingGameManager* game = codingGameManager.Get();
    if (game == nullptr) return;
    // Set before the call, so that a callback run immediately still leaves the flag false at the
    // end.
    isCommandPanelResetInProgress = true;
    const Ref<CSGameSceneManager> self(this);
    game->ResetCommandsAndPlayers(engine::IfAlive(self, [](CSGameSceneManager& scene) {
        scene.isCommandPanelResetInProgress = false;
        records::ResetPanels(scene.codingGameManager.Get());
    }));
}

// The checks run in order, and each of the first three ends the click: a finished game refuses, a
// reached obstacle refuses, and a showing solution goes back to the result panel. Only an ordinary
// game in progress gets to the confirmation popup.
void CSGameSceneManager::OnQuitBtnClick() {
    CSCodingGameManager* game = codingGameManager.Get();
    CSGameResult* result = cSGameResult.Get();
    if (game == nullptr) return;
    if (game->GetIsGameFinished()) {
        Console::Log("Game already finished. Cannot quit.");
        return;
    }
    if (game->CheckIsReachObstacle()) {
        Console::Log(CSCodingGameManager::kObstacleRefusal);
        return;
    }
    // The player has already won by this point, so leaving the solution needs no confirmation and
    // sends nothing. The game is stopped and reset before the panel covers it again.
    if (result != nullptr && result->GetIsShowingSolution()) {
        game->StopAndResetGame();
        result->ForceReopenResultPanel();
        return;
    }
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = AlertPopupButtonDetails::StandardButtonStyle;
    const Ref<CSGameSceneManager> self(this);
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "SURE_TO_QUIT", "PROGRESS_WILL_NOT_SAVE",
        {AlertPopupButtonDetails("CANCEL", Style::GeneralWhite_LC, true, true, [] { PlayConfirmSound(); }),
         AlertPopupButtonDetails(
             "QUIT", Style::GeneralYellow_LC, true, true,
             engine::WeakCallback(self, &CSGameSceneManager::OnConfirmLeaveGameBtnClick))});
    if (auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(
            details, "Prefabs/LCGeneralPopupCanvas_Type2")) {
        popup->Show();
    }
    game->Pause();
    PlayConfirmSound();
}

void CSGameSceneManager::OnConfirmLeaveGameBtnClick() {
    Track(Trackers::tap_game_quit);
    LeaveGameBeforeGameFinished();
    PlayConfirmSound();
}

void CSGameSceneManager::OnClosePausePanelBtnClick() {
    if (auto* usage = analytics::MicroBehaviourManager::instance())
        usage->AddGeneralActionLog(InGameActionType::Resume);
    Track(Trackers::tap_game_resume);
    if (CSCodingGameManager* game = codingGameManager.Get()) game->UnPause();
}

// The game is told first, then the attempts are sent. ExitGame goes along as the completion
// callback, so the scene stays until the send reports that it is finished. Without a result
// neither the send nor the exit happens, since both go through it.
void CSGameSceneManager::LeaveGameBeforeGameFinished() {
    if (CSCodingGameManager* game = codingGameManager.Get()) game->LeaveGameBeforeGameFinished({});
    CSGameResult* result = cSGameResult.Get();
    if (result == nullptr) return;
    const Ref<CSGameSceneManager> self(this);
    // With no question selected the id is sent as an empty string.
    result->SendCreativeSpaceEntireTrialsToServer(
        core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId.value_or(""),
        CSGameResult::PlayerName(), false, engine::WeakCallback(self, &CSGameSceneManager::ExitGame));
}

// --- The scene ----------------------------------------------------------------------------------

CSGameScene CSGameScene::Build() {
    // The links below must be complete before the scene manager's Start runs, because that Start
    // gives up if its game or result is unset.
    CSGameScene scene;
    GameObject& managers = GameObject::Create("GameManagers");
    auto& game = GameObject::Create("CodingGameManager", &managers).AddComponent<CSCodingGameManager>();
    auto& result = GameObject::Create("CSGameResult", &managers).AddComponent<CSGameResult>();
    auto& rating =
        GameObject::Create("StarConditionManager", &managers).AddComponent<world::LCStarConditionManager>();
    scene.game = Ref<CSCodingGameManager>(&game);
    scene.result = Ref<CSGameResult>(&result);
    scene.starConditions = Ref<world::LCStarConditionManager>(&rating);

    scene.stage = world::CSStageScene::Build();
    scene.players = Ref<GameObject>(&GameObject::Create("Players"));

    const session::InGameCanvas inGame = session::InGameCanvas::Build();
    scene.uiCamera = Ref<engine::Camera>(&inGame.camera);
    scene.canvas = Ref<GameObject>(&inGame.canvas.Owner());
    scene.editor = editor::CSCommandUIManager::BuildScene(inGame.canvas.Owner());
    editor::GameSceneAssetRef& registry = inGame.FillBlockRegistry();

    // The parts are dereferenced without a test here and for the editor and stage below, so the
    // builders called above must have filled them in.
    GameObject& commandUI = *scene.editor.parts.commandUIObj.Get();
    GameObject& quit =
        *ui::UiShell::BuildGeneralButton("QuitButton", ui::theme::hue::Tomato, ui::theme::LightInk);
    quit.SetParent(&commandUI);
    // The horizontal offset is built from the palette's width, so the button moves along if the
    // palette is resized: a width of 300 would give 340.
    quit.GetComponent<engine::RectTransform>()->Place(
        {0, 1}, {0, 1}, {160, 70}, {editor::LCCommandEditorScene::kPaletteWidth + 40, -20});
    quit.FindChild("Label")->GetComponent<ui::TextLabel>()->SetText("Quit");
    scene.quitButton = Ref<engine::Button>(quit.GetComponent<engine::Button>());
    CSResultPanelManager& panel = CSResultPanelManager::Build(inGame.canvas.Owner());
    scene.resultPanel = Ref<CSResultPanelManager>(&panel);

    editor::LCCommandManager& editor = *scene.editor.editor.Get();
    world::CSGameMapManager& stage = *scene.stage.stage.Get();
    game.gameMapManager = Ref<world::GameMapManagerBase>(&stage);
    game.playerCtrlTemplate = scene.stage.characterTemplate;
    game.playerCtrlContainer = scene.players;
    // The list holds a single editor, so it is also the first one, whose program the result rates
    // for its stars.
    game.allCommandManagerList = {Ref<editor::CommandManagerBase>(&editor)};
    game.SetRunButtons(scene.editor.parts.runButtonSingle.Get(), scene.editor.parts.stopButton.Get());
    game.gameResult = Ref<CSGameResult>(&result);
    game.starConditions = scene.starConditions;
    // Game and stage refer to each other: the game drives the stage through its map manager base,
    // and the stage sees the game only through an interface.
    stage.codingGameManager = world::InterfaceRef<world::ICodingGameManager>(&game);
    // The same object is passed twice because it implements two separate interfaces, the attempt's
    // result source and the created-map result.
    editor.SetResultSources(&result, &result);
    editor.SetGame(&game);
    editor.SetBlockRegistry(&registry);
    result.gameMapManager = scene.stage.stage;
    result.resultPanelManager = scene.resultPanel;
    result.codingGameManager = scene.game;
    result.starConditions = scene.starConditions;
    result.inGameUi = scene.editor.parts.commandUIObj;
    // The view is held by a more general type, and the hook exists on this one. A view of another
    // type is left without it.
    if (auto* view = dynamic_cast<editor::CSCommandUIManager*>(scene.editor.view.Get())) {
        const Ref<CSGameResult> showing(&result);
        // The lambda keeps a Ref, not the local reference, since the view may ask after the result
        // is destroyed; the answer is then false.
        view->isShowingSolution = [showing] {
            const CSGameResult* live = showing.Get();
            return live != nullptr && live->GetIsShowingSolution();
        };
    }

    GameObject& flow = GameObject::Create("SceneManager", &managers);
    auto& labels = flow.AddComponent<CSGameSceneUIManager>();
    labels.inGameCanvas = scene.canvas;
    // If the run or stop button is missing, its label stays unset and OnLangChanged passes over
    // it.
    if (engine::Button* run = scene.editor.parts.runButtonSingle.Get()) {
        labels.startBtnTxt =
            Ref<ui::TextLabel>(run->Owner().FindChild("Text")->GetComponent<ui::TextLabel>());
    }
    if (engine::Button* stop = scene.editor.parts.stopButton.Get()) {
        labels.stopBtnTxt =
            Ref<ui::TextLabel>(stop->Owner().FindChild("Text")->GetComponent<ui::TextLabel>());
    }
    // Shares an object with the label component, and gets its references here, ahead of its Start.
    auto& sceneManager = flow.AddComponent<CSGameSceneManager>();
    sceneManager.uiManager = Ref<CSGameSceneUIManager>(&labels);
    sceneManager.codingGameManager = scene.game;
    sceneManager.cSGameResult = scene.result;
    sceneManager.perspectiveCamera = scene.stage.perspectiveCamera;
    sceneManager.cameraTransform = scene.stage.camera;
    sceneManager.sceneModelTransform = scene.stage.sceneModel;
    scene.sceneManager = Ref<CSGameSceneManager>(&sceneManager);
    BuildCameraSlideStrip(inGame.canvas.Owner(), sceneManager);
    // Gives the game its way back to the scene manager, as the base type; the scene manager
    // already holds the game.
    game.gameSceneManager = Ref<session::CodingGameSceneManagerBase>(&sceneManager);
    const Ref<CSGameSceneManager> quitting(&sceneManager);
    // Bound weakly, so a click that comes after the scene manager is destroyed does nothing.
    scene.quitButton->onClick.AddListener(
        engine::WeakCallback(quitting, &CSGameSceneManager::OnQuitBtnClick));
    return scene;
}

}  // namespace tw::screens

namespace tw::screens {

// The CSGameScene that Build returns is dropped here. It only holds references, and the objects
// themselves belong to the current scene, so they live on without it.
void CSGameScene::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_CreativeSpace),
                    [](engine::Engine&) { Build(); });
}

}  // namespace tw::screens
