/*
 * Puts the single-player scene together in code and opens questions in it. Build takes the stage,
 * game and bookkeeping from SingleModeGameScene, lets the helpers make the widgets and bind their
 * clicks to the scene manager, and then links manager, game, result panel and bookkeeping to one
 * another. One camera placement feeds the animator's poses, the camera itself and the manager's
 * fields, so the end of the flight, the start of the win move and a restart agree. OpenQuestion
 * works from the other side: it stores the choice first and then loads a scene name that Register
 * has tied to Build.
 */
#include "screens/game/SingleModeGameSceneScreen.h"

#include <memory>
#include <string>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/game/CameraSlideStrip.h"
#include "screens/game/GamePictures.h"
#include "screens/game/GameSceneTutorialHooks.h"
#include "screens/game/InGameDeveloperMode.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/ResultPanelScreen.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneUIManager.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"
#include "world/stage/LCStageScene.h"

namespace tw::screens {

using engine::GameObject;
using engine::Vec2;
using engine::WeakCallback;
using namespace tw::ui;
using namespace GamePictures;
using engine::Ref;
using engine::Vec3;

namespace {

constexpr int kLeavePanelSortingOrder = 150;  // over the game, under the result panel
constexpr Vec2 kDesign{1920, 1080};
constexpr Vec2 kTopButton{100, 100};
// Where the opening flight starts, relative to the camera's start placement.
constexpr Vec3 kFlightStartOffset{0, 3.5f, -7};
// Added to the pitch alone: a camera pitched at 36 starts the flight at 18 and reaches 36 at its
// end.
constexpr float kFlightStartPitchOffset = -18;
constexpr float kWinCameraSeconds = 3;
constexpr float kWinCameraPush = 1.6f;  // world units nearer the map, about a quarter of the way

// Makes the controller for both camera moves. The samplers hold copies of the placement, so a
// later change to the manager's camera fields does not alter them. Both read time as a share from
// 0 to 1 and clamp it, so a late sample holds the end pose.
std::shared_ptr<const engine::AnimatorController> CameraAnimation(Vec3 position, Vec3 angles) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(SingleModeGameSceneScreen::kOpeningState,
                         static_cast<float>(SingleModeGameSceneManager::kOpeningAnimSeconds));
    // states.back() is the state just added, so each sampler has to be set before the next
    // AddState.
    controller->states.back().sample = [position, angles](engine::GameObject& owner, float time) {
        const float t = std::clamp(time, 0.0f, 1.0f);
        // Smoothstep, with no speed at either end: a quarter of the time gives 0.156 of the way,
        // half gives 0.5 and three quarters 0.844.
        const float eased = t * t * (3 - 2 * t);
        const Vec3 from = position + kFlightStartOffset;
        // Halfway the camera is still 1.75 above and 3.5 behind its placement. At eased 1 the
        // offset is used up, so switching the animator off there causes no jump.
        owner.GetTransform().SetLocalPosition(from + (position - from) * eased);
        const Vec3 fromAngles{angles.x + kFlightStartPitchOffset, angles.y, angles.z};
        owner.GetTransform().SetLocalRotation(
            engine::Quat::Slerp(engine::Quat::Euler(fromAngles), engine::Quat::Euler(angles), eased));
    };
    // The win: the camera leans in along its view towards the map, eased, and stays there.
    controller->AddState("Win_Camera_1", kWinCameraSeconds);
    controller->states.back().sample = [position, angles](engine::GameObject& owner, float time) {
        const float t = std::clamp(time, 0.0f, 1.0f);
        const float eased = t * t * (3 - 2 * t);
        // Turned by the camera's local angles, so the direction is in the parent's space, as
        // SetLocalPosition needs.
        const Vec3 forward = engine::Quat::Euler(angles) * Vec3{0, 0, 1};
        owner.GetTransform().SetLocalPosition(position + forward * (kWinCameraPush * eased));
        // Written at each sample although it does not change, so the win view keeps the start
        // angles whatever local rotation the camera had before.
        owner.GetTransform().SetLocalRotation(engine::Quat::Euler(angles));
    };
    return controller;
}

// These states carry a name and a length but get no sampler here. The names come from the view's
// constants, so that the states it asks for by name exist in this controller.
std::shared_ptr<const engine::AnimatorController> TopButtonsAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 0);
    controller->AddState(SingleModeGameSceneUIManager::TopButtonShowCompassAnimStateName, 0.5f);
    controller->AddState(SingleModeGameSceneUIManager::TopButtonNotShowCompassAnimStateName, 0.5f);
    return controller;
}

// T is deduced, so the handle has the object's own type. Where a handle to a base class is wanted,
// as for ResultPanelBase, Build spells out Ref<Base>(&object) instead.
template <class T>
Ref<T> RefTo(T& object) {
    return Ref<T>(&object);
}

// A light label on the dark top strip.
ui::TextLabel& LightLabel(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                          int fontSize) {
    return Label(name, parent, size, position, fontSize, theme::LightInk, engine::TextAnchor::MiddleLeft);
}

// The box starts with the male picture. Both sprites stay on the view, so the picture can be
// changed to suit the stored gender without loading it again.
void BuildProfile(GameObject& canvas, SingleModeGameSceneUIManager& view) {
    GameObject& box = ColourPanel("UserProfile", canvas, {380, 110}, {-300, 465}, theme::ProfileStrip);
    Round(box);
    view.maleAstronautSprite = Picture("AstronautMale");
    view.femaleAstronautSprite = Picture("AstronautFemale");
    view.userGenderImage =
        RefTo(PictureBox("UserGenderImage", box, view.maleAstronautSprite, {96, 96}, {-135, 0}));
    view.usernameText = RefTo(LightLabel("UsernameText", box, {250, 44}, {50, 22}, 28));
    view.missionNumberText = RefTo(LightLabel("MissionNumberText", box, {250, 40}, {50, -24}, 26));
}

void BuildTopButtons(GameObject& canvas, SingleModeGameSceneManager& manager,
                     SingleModeGameSceneUIManager& view, InGameUIManager& gameButtons) {
    GameObject& row = PlacedRect("TopButtons", canvas, {480, 110}, {140, 465}).Owner();
    row.AddComponent<engine::Animator>(TopButtonsAnimation());
    view.topButtonsAnimator = Ref(row.GetComponent<engine::Animator>());
    // Makes a click handler that carries its level along. It holds a Ref to the manager and goes
    // through IfAlive, so the button keeps no bare reference to a component that may go before it.
    const auto speed = [handle = Ref(&manager)](int level) {
        return engine::IfAlive(
            handle, [level](SingleModeGameSceneManager& scene) { scene.OnChangeAnimSpeedBtnClick(level); });
    };
    // The button of the current level shows; a click leads to the other level.
    ButtonParts x1 = IconButton("FastForwardButton_x1", row, kTopButton, {-180, 0}, "Icon_Speed1", speed(2));
    // Both speed buttons take the same place and neither is hidden here, so the view has to show
    // just one of them. The levels passed, 2 from x1 and 1 from x2, match GetNextSpeedLevel.
    ButtonParts x2 = IconButton("FastForwardButton_x2", row, kTopButton, {-180, 0}, "Icon_Speed2", speed(1));
    ButtonParts pause = IconButton("PauseButton", row, kTopButton, {-60, 0}, "Icon_Pause",
                                   WeakCallback(manager, &SingleModeGameSceneManager::OnPauseBtnClick));
    ButtonParts reset =
        IconButton("ResetCommandsButton", row, kTopButton, {60, 0}, "Icon_Restart",
                   WeakCallback(manager, &SingleModeGameSceneManager::OnResetCommandsBtnClick));
    // No handle to this button is stored, unlike the others in the row, so neither the view nor
    // gameButtons is given a way to hide it.
    IconButton("QuitButton", row, kTopButton, {180, 0}, "Icon_Quit",
               WeakCallback(manager, &SingleModeGameSceneManager::OnQuitBtnClick));
    view.fastForwardButton_x1 = RefTo(x1.object);
    view.fastForwardButton_x2 = RefTo(x2.object);
    view.pauseButton = RefTo(pause.object);
    view.resetCommandsButton = RefTo(reset.object);
    // The same objects under a second component: hiding a button through either one hides it for
    // both. The reset button is not shared.
    gameButtons.fastForwardButton_x1 = view.fastForwardButton_x1;
    gameButtons.fastForwardButton_x2 = view.fastForwardButton_x2;
    gameButtons.pauseButton = view.pauseButton;
}

// The panel has a canvas of its own, so its sorting order can put it over the game while the
// full-screen blocker keeps touches from the buttons beneath. Resume leads to the manager's
// closing of the pause, leave to its confirmed exit.
void BuildLeavePanel(SingleModeGameSceneManager& manager, SingleModeGameSceneUIManager& view) {
    GameObject& root = FittedCanvas("LeavePanelCanvas", kLeavePanelSortingOrder, kDesign).Owner();
    GameObject& layer = TouchBlocker("LeaveRoomPanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", layer, {820, 460}, {0, 0}, theme::Board);
    Round(board);
    view.leaveRoomPanelTitleText = RefTo(Label("Title", board, {740, 120}, {0, 110}, 38));
    ButtonParts resume =
        CardButton("ResumeButton", board, {300, 96}, {-180, -120}, "Button_Green",
                   WeakCallback(manager, &SingleModeGameSceneManager::OnClosePausePanelBtnClick));
    ButtonParts leave =
        CardButton("LeaveButton", board, {300, 96}, {180, -120}, "Button_Yellow",
                   WeakCallback(manager, &SingleModeGameSceneManager::OnConfirmLeaveGameBtnClick));
    resume.label.GetText().colour = theme::LightInk;
    view.leaveRoomPanelResumeBtnText = RefTo(resume.label);
    view.leaveRoomPanelLeaveBtnText = RefTo(leave.label);
    // The handle is to the dimmed layer, not the canvas root: showing or hiding the panel switches
    // the layer with all it holds, and the root stays active.
    view.leaveRoomPanel = RefTo(layer);
    layer.SetActive(false);
}

}  // namespace

// The order matters: the game comes first because the later steps take its canvas, camera, players
// and result. The components exist before the helpers fill their fields, and the tutorial hook
// runs last.
SingleModeGameSceneScreen SingleModeGameSceneScreen::Build() {
    SingleModeGameSceneScreen screen;
    screen.game = session::SingleModeGameScene::Build();
    session::SingleModeGameScene& game = screen.game;

    // Before the scene manager: its start reads the flags the developer list left.
    auto& developer = GameObject::Create("InGameDeveloperMode").AddComponent<InGameDeveloperMode>();
    developer.players = game.players;
    developer.perspectiveCamera = game.stage.camera;
    developer.cameraValues = {{8.24f, 9.0145f, -1.56f}, {35.993f, 0, 0}};
    screen.developerMode = RefTo(developer);

    GameObject& managers = GameObject::Create("SingleModeGameSceneManager");
    auto& manager = managers.AddComponent<SingleModeGameSceneManager>();
    auto& view = managers.AddComponent<SingleModeGameSceneUIManager>();
    auto& gameButtons = managers.AddComponent<InGameUIManager>();
    screen.manager = RefTo(manager);
    screen.view = RefTo(view);
    screen.gameButtons = RefTo(gameButtons);

    // Dereferenced unchecked, like the camera, game and result further down, so
    // SingleModeGameScene::Build must have filled these handles.
    GameObject& canvas = *game.canvas.Get();
    view.inGameCanvas = game.canvas;
    BuildProfile(canvas, view);
    BuildTopButtons(canvas, manager, view, gameButtons);
    BuildLeavePanel(manager, view);
    ResultPanel& panel = ResultPanelScreen::Build();
    screen.resultPanel = RefTo(panel);

    // The camera's start placement is where the stage scene hangs it under its rig.
    engine::Camera& camera = *game.stage.camera.Get();
    // Local to the rig: straight below it, with only a pitch and no turn or roll.
    const Vec3 start{0, -world::LCStageScene::kCameraBelowRig, 0};
    const Vec3 startAngles{world::LCStageScene::kCameraPitch, 0, 0};
    auto& flight = camera.Owner().AddComponent<engine::Animator>(CameraAnimation(start, startAngles));
    // Off until a move is wanted, because an enabled animator would write the camera's pose. The
    // camera is then set by hand to the end pose, which also suits a start without the flight.
    flight.SetEnabled(false);
    camera.Owner().GetTransform().SetLocalPosition(start);
    camera.Owner().GetTransform().SetLocalRotation(engine::Quat::Euler(startAngles));
    screen.cameraAnimator = RefTo(flight);

    manager.uiManager = screen.view;
    manager.codingGameManager = game.game;
    manager.gameResultPanel = screen.resultPanel;
    // The panel is handed over twice: as ResultPanel for the events the manager listens to, and as
    // its base for the session code, which knows only that type.
    manager.resultPanel = Ref<session::ResultPanelBase>(&panel);
    manager.stageResult = game.result;
    manager.perspectiveCamera = game.stage.camera;
    manager.cameraAnimator = screen.cameraAnimator;
    // Replaces the header's default values with the placement the animator was built from, so a
    // restart without the flight ends where the flight would.
    manager.perspectiveCameraInitialLocalPos = start;
    manager.perspectiveCameraInitialLocalEulerAngles = startAngles;
    // Closes the circle: the manager holds the game and the game holds the manager, each through a
    // Ref.
    game.game->gameSceneManager = Ref<session::CodingGameSceneManagerBase>(&manager);
    screen.cameraSlideStrip = RefTo(BuildCameraSlideStrip(canvas, manager));
    panel.stageResult = game.result;
    session::LCStageResult& result = *game.result.Get();
    result.resultPanel = Ref<session::ResultPanelBase>(&panel);
    // The same animator as the manager's, since its one controller holds the win state beside the
    // opening one.
    result.perspectiveCameraAnimator = screen.cameraAnimator;
    // An unset hook means no tutorial is built. It runs last so that it finds each handle of the
    // screen filled.
    if (const auto& tutorial = GameSceneTutorialHooks::Get().buildTutorial) tutorial(screen);
    return screen;
}

// The handles Build returns are dropped here; the objects stay alive because the scene owns them.
void SingleModeGameSceneScreen::Register(engine::SceneManager& scenes) {
    for (const core::SceneMapping::Scene scene :
         {core::SceneMapping::Scene::ARGameMode_Single,
          core::SceneMapping::Scene::ARGameMode_Single_InteractiveLesson}) {
        scenes.Register(core::SceneMapping::GetSceneName(scene), [](engine::Engine&) { Build(); });
    }
}

// Everything is looked up before anything is stored, so a refused question leaves the earlier
// choice as it was. If only the load fails, the new choice has already been stored.
tw::Status SingleModeGameSceneScreen::OpenQuestion(int levelId, int stageId, int questionId) {
    const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
    if (catalogue == nullptr) return tw::Status::Unavailable("no learning catalogue is loaded");
    const learning::LCLevelManager::LevelRef level = catalogue->GetLevelDetails(levelId);
    const learning::LCLevelManager::StageRef stage = catalogue->GetStageDetails(levelId, stageId);
    // An unknown stage also ends as a null question, so the check below covers both cases.
    const learning::QuestionInLCStageDetails* question = stage ? stage->GetQuestionById(questionId) : nullptr;
    if (!level || question == nullptr) {
        return tw::Status::NotFound("the catalogue has no question " + std::to_string(questionId) +
                                    " in stage " + std::to_string(stageId) + " of level " +
                                    std::to_string(levelId));
    }
    account::AccountStore::SetLCSelectedProgramType(catalogue->GetProgramTypeByLevelId(levelId));
    account::AccountStore::SetChosenLevelId(levelId);
    account::AccountStore::SetChosenLevelKey(level->order);
    account::AccountStore::SetChosenLevelName(level->levelName.GetCurrentLangValue().value_or(""));
    // The store's words are one step off the catalogue's: its chapter is the catalogue's stage,
    // and its stage is the catalogue's question.
    account::AccountStore::SetChosenChapterId(stageId);
    account::AccountStore::SetChosenChapterName(stage->name);
    account::AccountStore::SetChosenStageId(questionId);
    // The order is text: "2" gives 2, and text without leading digits gives 0 rather than an
    // error. The name keeps the text as it is.
    account::AccountStore::SetChosenStageNum(std::atoi(question->order.c_str()));
    account::AccountStore::SetChosenStageName(question->order);
    // Set before the load, so the scene finds the flags when it starts. Each question opened this
    // way runs in developer mode.
    core::GameDataCtx& context = core::GameDataCtx::Current();
    context.isSinglePlayer = true;
    context.isShowTutorial = question->showTutorial;
    context.isDeveloperMode = true;
    auto* util = Tamblewood::Core::GameUtil::Instance();
    // Success means that the load was accepted, not that the scene is up: a caller has to let
    // frames run before the manager can be found.
    if (util == nullptr || !util->LoadScene(core::SceneMapping::Scene::ARGameMode_Single)) {
        return tw::Status::Unavailable("the game scene could not be loaded");
    }
    return tw::Status::Success();
}

}  // namespace tw::screens
