/*
 * Builds the classroom game's scene in code and wires its parts together. Build takes the finished
 * game scene, adds the flow manager and its view, then hangs the top bar, tag bar, count-in, pause
 * panel, description and result panel on canvases and hands each piece to the object that drives
 * it. Control later returns through button callbacks and hooks, which hold handles instead of
 * references because they can run after the scene has gone. Panels that open on demand are built
 * inactive and are switched on by the flow, the view or the game. Register ties all this to the
 * scene's name.
 */
#include "screens/classroom/shared/ClassroomGameSceneScreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "account/AccountManager.h"
#include "classroom/game/ClassroomCodingGameManager.h"
#include "core/SceneMapping.h"
#include "editor/CRCollabJoinButtonBehaviour.h"
#include "editor/ClassroomCommandManager.h"
#include "editor/ClassroomCommandUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/classroom/shared/CRCollabMissionDescriptionPanelManager.h"
#include "screens/classroom/shared/CRCollabPendingCommandListController.h"
#include "screens/classroom/shared/ClassroomCollaborationAllTagManager.h"
#include "screens/classroom/shared/ClassroomCollaborationResultPanelBehaviour.h"
#include "screens/classroom/shared/ClassroomGameSceneManager.h"
#include "screens/classroom/shared/ClassroomGameSceneUIManager.h"
#include "session/LCStageResult.h"
#include "session/SessionHooks.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace theme = ui::theme;

namespace {

constexpr const char* kPictures = "Images/ClassroomGame/";
// The layout size in canvas units: the top bar takes its width from it, and the result canvas is
// fitted to both values.
constexpr float kWidth = 1920;
constexpr float kHeight = 1080;

std::string Picture(const char* name) { return std::string(kPictures) + name; }

// Both fade-ins bring the top buttons up from clear; this scene has no compass to tell apart.
std::shared_ptr<const engine::AnimatorController> TopButtonsAnimation() {
    // Idle is added first with length 0 and no sampler, so it leaves the buttons' alpha alone. The
    // two fades share one sampler and differ only in name, which lets the view ask for either
    // state without knowing that they look the same here.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 0);
    const auto fade = [](GameObject& owner, float time) {
        // The alpha is the state's time clamped to 0..1. The fades are added with 0.5, so if the
        // time is in seconds a sample at 0.25 gives alpha 0.25. An owner without a CanvasGroup is
        // left unchanged.
        if (auto* group = owner.GetComponent<engine::CanvasGroup>())
            group->alpha = std::clamp(time, 0.0f, 1.0f);
    };
    for (const char* name : {ClassroomGameSceneUIManager::TopButtonShowCompassAnimStateName,
                             ClassroomGameSceneUIManager::TopButtonNotShowCompassAnimStateName}) {
        // The state must be added before states.back() is touched, since that is how the sampler
        // reaches the state just made.
        controller->AddState(name, 0.5f);
        controller->states.back().sample = fade;
    }
    return controller;
}

// Resume goes back to planning; Leave sends the team's attempts and leaves.
void BuildPausePanel(GameObject& canvas, ClassroomGameSceneUIManager& view,
                     ClassroomGameSceneManager& manager) {
    // Built hidden. The labels get no wording here: they are handed to the view, whose SetLabels
    // fills them in the current language and again when the language changes.
    GameObject& panel = ui::TouchBlocker("LeaveRoomPanel", canvas, theme::Dim);
    panel.SetActive(false);
    GameObject& board = ui::ColourPanel("Board", panel, {820, 480}, {0, 0}, theme::Board);
    view.pauseTitleText = Ref(&ui::Label("PauseTitle", board, {720, 80}, {0, 160}, 52, theme::TitleInk));
    view.leaveRoomPanelTitleText = Ref(&ui::Label("LeaveQuestion", board, {720, 60}, {0, 60}, 34));
    ui::ButtonParts resume = ui::TintedButton(
        "ResumeButton", board, {280, 100}, {-170, -120}, theme::hue::White,
        engine::WeakCallback(manager, &ClassroomGameSceneManager::OnPauseMenuResumeBtnClick));
    ui::ButtonParts leave =
        ui::TintedButton("LeaveButton", board, {280, 100}, {170, -120}, theme::hue::Lemon,
                         engine::WeakCallback(manager, &ClassroomGameSceneManager::OnPauseMenuLevelBtnClick));
    view.leaveRoomPanelResumeBtnText = Ref(&resume.label);
    view.leaveRoomPanelLeaveBtnText = Ref(&leave.label);
    view.leaveRoomPanel = Ref(&panel);
}

// The pending list inside the player's pending area: the move count at the top, then the start
// row and the command rows in a column that moves up a row a turn.
Ref<CRCollabPendingCommandListController> BuildPendingList(
    const classroom::ClassroomGameScene::PlayerPanel& panel) {
    // A panel without a command view or without a pending area yields an empty handle, and nothing
    // is built for it.
    editor::ClassroomCommandUIManager* view = panel.view.Get();
    if (view == nullptr) return {};
    // These parts are a local value. The changes below reach the view only when SetClassroomParts
    // hands them back at the end.
    editor::ClassroomCommandUIManager::ClassroomParts parts = view->GetClassroomParts();
    GameObject* area = parts.pendingCmdDisplayAreaObj.Get();
    if (area == nullptr) return {};
    // The issue-54 card's row text gives way to the drawn rows.
    if (ui::TextLabel* row = parts.pendingRowText.Get()) row->Owner().SetActive(false);
    if (ui::TextLabel* move = parts.pendingMoveLabelText.Get())
        move->Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-80, 470});
    // The count belongs to the area, not to the scrolling column, so it stays in place while the
    // rows move.
    ui::TextLabel& count = ui::Label("MoveCount", *area, {160, 100}, {170, 470}, 72, theme::EditorInk);
    // The rows show through a window; the column scrolls up inside it.
    engine::RectTransform& window =
        ui::AnchoredRect("Window", *area, {0.5f, 1}, {0.5f, 1}, {260, 860}, {0, -120});
    // The window carries a clear image for the mask to work with, and it takes no raycasts, so
    // touches pass through to what lies behind.
    window.Owner().AddComponent<engine::Image>(std::string(), theme::Clear).raycastTarget = false;
    window.Owner().AddComponent<engine::Mask>(false);
    // The track is lowered by the head offset plus 20 and the column is raised by the same offset.
    // The two cancel out: -(offset) - 20 + offset = -20, so at rest the start row sits 20 units
    // below the window's top whatever the offset is. Change the constant in one place only and the
    // rows would start out of line.
    engine::RectTransform& track =
        ui::AnchoredRect("Track", window.Owner(), {0.5f, 1}, {0.5f, 1}, {220, 120},
                         {0, -CRCollabPendingCommandListController::PENDING_CMD_LIST_HEAD_OFFSET - 20});
    // The column hangs from the track, the start row at its head.
    engine::RectTransform& column =
        ui::AnchoredRect("Column", track.Owner(), {0.5f, 1}, {0.5f, 1}, {220, 120},
                         {0, CRCollabPendingCommandListController::PENDING_CMD_LIST_HEAD_OFFSET});
    engine::Image& start =
        ui::PictureBox("StartRow", column.Owner(), Picture("PendingRow"), {220, 120}, {0, 0});
    start.raycastTarget = false;
    ui::TextLabel& startText = ui::Label("Number", start.Owner(), {200, 120}, {0, 0}, 48, theme::EditorInk);
    // The start row says where every program begins, in the child's language.
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // Without a language manager the key itself is shown, so the row is never blank. The word is
    // read once here and does not follow a later language change.
    startText.SetText(language != nullptr ? language->GetWord("START") : std::string("START"));
    auto& list = column.Owner().AddComponent<CRCollabPendingCommandListController>();
    list.listRect = Ref(&column);
    list.startRowText = Ref(&startText);
    list.moveCountText = Ref(&count);
    const Ref<CRCollabPendingCommandListController> ref(&list);
    // The list follows the editor's model through this callback. It captures a handle, so a change
    // reported after the list has gone is ignored.
    parts.onPendingListChanged = [ref](const editor::CRCollabPendingCommandList& model) {
        if (auto* live = ref.Get()) live->Follow(model);
    };
    // The parts are moved away here, so nothing may read them afterwards.
    view->SetClassroomParts(std::move(parts));
    return ref;
}

// Only the look changes: the hold behaviour keeps its own logic. The face is set to white so that
// the picture shows in its own colours, and the fill is made 0.55 opaque so that the face can be
// seen through it as it grows.
void DressJoinButton(const classroom::ClassroomGameScene::PlayerPanel& panel) {
    editor::CRCollabJoinButtonBehaviour* hold = panel.joinButton.Get();
    if (hold == nullptr) return;
    if (engine::Image* face = hold->buttonImage.Get()) {
        face->sprite = Picture("JoinButton");
        face->colour = theme::hue::White;
    }
    if (engine::Image* fill = hold->fill.Get()) fill->colour = theme::WithAlpha(theme::hue::Lemon, 0.55f);
}

// Builds the mission description hidden; StartScene switches the returned overlay on. Its texts
// have two owners: the view translates the titles and the start button, while the description
// manager holds the picture, caption and tips that go with its pages.
GameObject& BuildDescription(GameObject& canvas, ClassroomGameSceneScreen& screen,
                             ClassroomGameSceneUIManager& view) {
    GameObject& overlay = ui::TouchBlocker("MissionDescription", canvas, theme::Dim);
    overlay.SetActive(false);
    GameObject& board = ui::ColourPanel("Board", overlay, {1100, 820}, {0, 0}, theme::Board);
    auto& description = overlay.AddComponent<CRCollabMissionDescriptionPanelManager>();
    view.playModeDescMissionTitleText =
        Ref(&ui::Label("MissionTitle", board, {900, 70}, {0, 350}, 44, theme::TitleInk));
    view.playModeDescPlayModeTitleText = Ref(&ui::Label("PlayModeTitle", board, {900, 60}, {0, 290}, 34));
    engine::Image& picture = ui::PictureBox("Picture", board, Picture("Page_ReachGoal"), {576, 360}, {0, 60});
    picture.raycastTarget = false;
    description.descImg = Ref(&picture);
    description.descImgText = Ref(&ui::Label("Caption", board, {900, 60}, {0, -160}, 36, theme::TitleInk));
    description.bottomTipsTextLine1 = Ref(&ui::Label("TipLine1", board, {960, 50}, {0, -220}, 28));
    ui::TextLabel& line2 = ui::Label("TipLine2", board, {960, 50}, {0, -270}, 28);
    description.bottomTipsTextLine2 = Ref(&line2);
    // The second tip line is handed over twice, as a label for its text and as an object so that
    // the whole line can be switched off.
    description.bottomTipsLine2Obj = Ref(&line2.Owner());
    // The three buttons share this handle, so a tap does nothing once the description manager is
    // gone.
    const Ref<CRCollabMissionDescriptionPanelManager> self(&description);
    ui::ButtonParts left =
        ui::RoundIconButton("LeftArrow", board, {90, 90}, {-460, 60}, ui::icon::Back, [self] {
            if (auto* live = self.Get()) live->OnPreArrowBtnClick();
        });
    ui::ButtonParts right =
        ui::RoundIconButton("RightArrow", board, {90, 90}, {460, 60}, ui::icon::Forward, [self] {
            if (auto* live = self.Get()) live->OnNextArrowBtnClick();
        });
    description.leftArrowBtnObj = Ref(&left.object);
    description.rightArrowBtnObj = Ref(&right.object);
    ui::ButtonParts start =
        ui::TintedButton("StartButton", board, {300, 100}, {0, -350}, theme::hue::Lemon, [self] {
            if (auto* live = self.Get()) live->OnStartBtnClick();
        });
    // The button is stored as its base type, which is what the description manager's field
    // expects.
    description.startBtn = Ref<ui::CustomBtnBase>(&start.button);
    view.playModeDescStartBtnText = Ref(&start.label);
    screen.description = Ref(&description);
    return overlay;
}

// Builds the result panel hidden. Its texts go to the result behaviour, not to the scene's view,
// so the view's SetLabels does not touch them.
GameObject& BuildResultPanel(GameObject& canvas, ClassroomGameSceneScreen& screen,
                             session::LCStageResult& stageResult, ClassroomGameSceneManager& manager) {
    GameObject& panel = ui::TouchBlocker("ClassroomCollabResultPanel", canvas, theme::Dim);
    panel.SetActive(false);
    GameObject& board = ui::ColourPanel("Board", panel, {1000, 760}, {0, 0}, theme::Board);
    auto& result = panel.AddComponent<ClassroomCollaborationResultPanelBehaviour>();
    result.resultTitleText = Ref(&ui::Label("ResultTitle", board, {900, 80}, {0, 320}, 52, theme::TitleInk));
    result.playModeTitleText = Ref(&ui::Label("PlayModeTitle", board, {900, 60}, {0, 250}, 34));
    result.missionSuccessTitleText =
        Ref(&ui::Label("MissionSuccess", board, {900, 70}, {0, 170}, 44, theme::Correct));
    const char* heads[] = {"Images/Home/Avatar_Boy", "Images/Home/Avatar_Girl", "Images/Home/Avatar_Boy",
                           "Images/Home/Avatar_Girl"};
    // Four heads are made whatever the number of players, and are added in order from left to
    // right, so index 0 is the leftmost. With a step of 160 from -240 they stand at -240, -80, 80
    // and 240, which is even about the middle.
    for (int i = 0; i < 4; ++i) {
        engine::Image& head = ui::PictureBox("Head" + std::to_string(i + 1), board, heads[i], {140, 140},
                                             {-240 + 160.0f * i, 40});
        head.raycastTarget = false;
        result.playerHeadObjArr.emplace_back(&head.Owner());
    }
    result.timeUsedTitleText = Ref(&ui::Label("TimeUsedTitle", board, {400, 60}, {-150, -100}, 34));
    result.usedTimeText = Ref(&ui::Label("UsedTime", board, {300, 60}, {200, -100}, 40, theme::TitleInk));
    // Both ways out send the team's record first.
    const Ref<session::LCStageResult> bookkeeping(&stageResult);
    const Ref<ClassroomGameSceneManager> flow(&manager);
    // The restart runs inside the send's callback, so the stage is not rebuilt while the record of
    // the finished game is still to be sent. The outer handle guards the tap and the inner one
    // guards the reply, which may come after the scene has gone.
    ui::RoundIconButton("RestartButton", board, {110, 110}, {-120, -280}, "Images/InGame/Icon_Restart",
                        [bookkeeping, flow] {
                            if (auto* result = bookkeeping.Get()) {
                                result->SendClassroomCollabEntireTrialsToServer([flow] {
                                    if (auto* scene = flow.Get()) scene->RestartGame();
                                });
                            }
                        });
    // The same order as the restart: send first, then leave from the callback.
    ui::RoundIconButton("LeaveButton", board, {110, 110}, {120, -280}, "Images/InGame/Icon_Quit",
                        [bookkeeping, flow] {
                            if (auto* result = bookkeeping.Get()) {
                                result->SendClassroomCollabEntireTrialsToServer([flow] {
                                    if (auto* scene = flow.Get()) scene->OnExitGameAfterFinishedQuestion();
                                });
                            }
                        });
    screen.result = Ref(&result);
    return panel;
}

}  // namespace

ClassroomGameSceneScreen ClassroomGameSceneScreen::Build(int players) {
    // Any count other than 2 or 4 falls back to the chosen play mode, and that counts only when it
    // is exactly 4. So Build(0) or Build(3) with mode 4 gives 4 players, while a missing account
    // or any other mode gives 2.
    if (players != 2 && players != 4) {
        const account::AccountManager* account = account::AccountManager::Instance();
        players = account != nullptr && account->ClassroomCollabChosenPlayMode == 4 ? 4 : 2;
    }
    ClassroomGameSceneScreen screen;
    screen.game = classroom::ClassroomGameScene::Build(players);
    // The rest of the build works on these three objects directly, so the game scene's Build must
    // have filled their handles.
    GameObject& canvas = *screen.game.canvas.Get();
    classroom::ClassroomCodingGameManager& game = *screen.game.game.Get();
    session::LCStageResult& stageResult = *screen.game.result.Get();

    GameObject& flow = GameObject::Create("SceneManager");
    auto& manager = flow.AddComponent<ClassroomGameSceneManager>();
    auto& view = GameObject::Create("SceneUIManager", &flow).AddComponent<ClassroomGameSceneUIManager>();
    manager.uiManager = Ref(&view);
    // The flow manager shares the game, the bookkeeping and the camera with the game scene; it
    // does not make its own. The game gets a handle back to the flow as its base type, so both
    // sides can call each other.
    manager.codingGameManager = screen.game.game;
    manager.stageResult = screen.game.result;
    manager.perspectiveCamera = screen.game.stage.camera;
    game.gameSceneManager = Ref<session::CodingGameSceneManagerBase>(&manager);
    screen.manager = Ref(&manager);
    screen.view = Ref(&view);

    // The top bar: the mission label and the leave button.
    GameObject& top =
        ui::AnchoredRect("InGameCanvas", canvas, {0.5f, 1}, {0.5f, 1}, {kWidth, 120}, {0, 0}).Owner();
    // The bookkeeping hides the whole in-game canvas after a win; a new game shows it again.
    view.inGameCanvas = screen.game.canvas;
    view.missionNumberText = Ref(&ui::Label("MissionNumber", top, {400, 80}, {0, -50}, 40, theme::LightInk));
    ui::ButtonParts leave =
        ui::RoundIconButton("LeaveButton", top, {90, 90}, {kWidth / 2 - 70, -55}, "Images/InGame/Icon_Pause",
                            engine::WeakCallback(manager, &ClassroomGameSceneManager::OnPauseBtnClick));
    view.leaveBtnObj = Ref(&leave.object);
    // The fade looks for this CanvasGroup on the animator's own object, so both must sit on the
    // bar. One alpha then fades the label and the button together.
    top.AddComponent<engine::CanvasGroup>();
    view.topButtonsAnimator = Ref(&top.AddComponent<engine::Animator>(TopButtonsAnimation()));

    // The tag bar: three slots under the top bar.
    engine::RectTransform& tagBar =
        ui::AnchoredRect("TagBar", canvas, {0.5f, 1}, {0.5f, 1}, {400, 340}, {0, -150});
    auto& tags = tagBar.Owner().AddComponent<ClassroomCollaborationAllTagManager>();
    // The slots are 100 apart, from the top one down.
    tags.slotHeights = {120, 20, -80};
    tags.tapContainer = Ref(&tagBar.Owner());
    // StartScene calls Init on this bar, so its slot heights and container are filled in before it
    // is handed over.
    manager.tagManager = Ref(&tags);
    screen.tags = Ref(&tags);

    // The count-in.
    GameObject& readyGo =
        ui::TouchBlocker("ReadyGoCanvas", canvas, theme::WithAlpha(theme::hue::Night, 0.35f));
    view.readyText = Ref(&ui::Label("Ready", readyGo, {800, 200}, {0, 0}, 120, theme::LightInk));
    readyGo.SetActive(false);
    view.readyGoCanvas = Ref(&readyGo);
    const Ref<ClassroomGameSceneUIManager> viewRef(&view);
    // The game asks for the count-in through this hook and needs to know nothing of the view. The
    // length arrives as a double and is narrowed to the float the view takes.
    game.showReadyGo = [viewRef](double seconds) {
        if (auto* live = viewRef.Get()) live->ShowReadyGoCanvas(static_cast<float>(seconds));
    };

    BuildPausePanel(canvas, view, manager);

    // The try-again button the game shows after a failed run.
    if (GameObject* tryAgain = screen.game.tryAgainButton.Get()) {
        const Ref<classroom::ClassroomCodingGameManager> gameRef(&game);
        ui::ButtonParts button =
            ui::TintedButton("Button", *tryAgain, {380, 140}, {0, 0}, theme::hue::Lemon, [gameRef] {
                if (auto* live = gameRef.Get()) live->OnTryAgainBtnClick();
            });
        view.tryAgainButton = screen.game.tryAgainButton;
        view.tryAgainBtnText = Ref(&button.label);
    }

    for (const auto& panel : screen.game.panels) {
        // Every player's editor is given the same tag bar, as the players share one device.
        if (editor::ClassroomCommandManager* editor = panel.editor.Get()) editor->SetTagBar(&tags);
        DressJoinButton(panel);
        // The handle is pushed even when it is empty, so pendingLists keeps the same indexes as
        // the game's panels.
        screen.pendingLists.push_back(BuildPendingList(panel));
    }

    manager.playModeDescriptionOverlayObj = Ref(&BuildDescription(canvas, screen, view));
    // The result has a canvas of its own: the in-game one is hidden while it shows.
    engine::Canvas& resultCanvas = ui::FittedCanvas("ResultCanvas", 20, {kWidth, kHeight});
    GameObject& resultPanel = BuildResultPanel(resultCanvas.Owner(), screen, stageResult, manager);
    // Two objects need the panel: the flow hides it on a restart, and the bookkeeping is given its
    // own handle to it.
    manager.crCollabResultPanel = Ref(&resultPanel);
    stageResult.crCollabResultPanel = Ref(&resultPanel);
    const Ref<ClassroomCollaborationResultPanelBehaviour> resultRef = screen.result;
    // This hook lives in a shared object, not in the scene, so it can outlast the panel; the
    // handle makes a late call do nothing. Building the scene again replaces the hook with one for
    // the new panel.
    session::SessionHooks::Get().initClassroomCollabResultPanel = [resultRef](int playMode, int difficulty,
                                                                              float seconds) {
        if (auto* live = resultRef.Get()) live->Init(playMode, difficulty, seconds);
    };
    return screen;
}

void ClassroomGameSceneScreen::Register(engine::SceneManager& scenes) {
    // Build runs each time the scene is loaded, with its default of 0, so the player count comes
    // from the play mode chosen at that moment. The returned handles are dropped, which does not
    // matter because the objects belong to the scene.
    scenes.Register(
        core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_Collaboration_Classroom),
        [](engine::Engine&) { Build(); });
}

}  // namespace tw::screens
