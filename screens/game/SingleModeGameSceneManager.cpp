/*
 * Runs the single-question game scene by passing control between the coding game, the result
 * panel, the stage result and the view. A round begins in StartNewGame, which calls the game's
 * Init; the game's ready event then prepares the scene, its finished event hands over to the stage
 * result, and the result panel's events start another round or leave. The player's buttons for
 * speed, pause, quit and reset pass guards on the game and tutorial state where they need them.
 * Collaborators are held by handles and looked up at each use, so an absent one skips its step.
 * Listeners must be in place before the first Init.
 */
#include "screens/game/SingleModeGameSceneManager.h"

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/PreferenceAccess.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "screens/game/GameSceneRecords.h"
#include "screens/game/GameSceneTutorialHooks.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/SingleModeGameSceneUIManager.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "ui/SoundManager.h"

namespace tw::screens {

using engine::Console;
using GameMode = core::GameConfigEnum::GameMode;
using InGameMode = core::GameDataCtx::InGameGameMode;
using InGameActionType = analytics::MicroBehaviourEnum::InGameActionType;
using StartEndStatus = analytics::MicroBehaviourEnum::StartEndStatus;
using records::Trackers;

namespace {

GameSceneTutorialHooks& Tutorial() { return GameSceneTutorialHooks::Get(); }
bool IsTutorialShown() { return core::GameDataCtx::Current().isShowTutorial; }

}  // namespace

// --- Scene life -----------------------------------------------------------------------------------

void SingleModeGameSceneManager::Start() {
    // Comes first because StartNewGame calls the game's Init, and a ready event raised before the
    // listeners exist would be lost.
    Subscribe();
    SwitchMusic();
    // Puts the stored speed into the game and onto the button; the store gets back the value it
    // just gave.
    ChangeAnimSpeedLevel(account::AccountStore::FastForwardSpeedLevel());
    SetCameraRotatePoint();
    StartNewGame(false, false);
}

void SingleModeGameSceneManager::OnDestroy() {
    // The scene's own listeners go before the base class tears down its part.
    Unsubscribe();
    session::CodingGameSceneManagerBase::OnDestroy();
}

void SingleModeGameSceneManager::Subscribe() {
    // The callbacks hold the scene weakly, so an event raised after the scene is gone calls
    // nothing.
    const engine::Ref<SingleModeGameSceneManager> self(this);
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get()) {
        // The slots are fixed: 0 to 3 belong to the game and 4 to 6 to the result panel.
        // Unsubscribe removes by the same numbers, so a new listener needs its own slot in both
        // methods.
        listeners[0] = game->gameReadyEvent.AddListener(
            engine::WeakCallback(self, &SingleModeGameSceneManager::OnCodingGameReady));
        listeners[1] = game->gameFinishedEvent.AddListener(
            engine::WeakCallback(self, &SingleModeGameSceneManager::OnCodingGameFinished));
        listeners[2] = game->startRunningInControlPlayersCommandsEvent.AddListener(
            engine::WeakCallback(self, &SingleModeGameSceneManager::OnStartRunningInControlPlayersCommands));
        listeners[3] = game->stopRunningInControlPlayersCommandsEvent.AddListener(
            engine::WeakCallback(self, &SingleModeGameSceneManager::OnStopRunningInControlPlayersCommands));
    }
    // The events need the concrete ResultPanel type, so they come through gameResultPanel; the
    // reset in OnCodingGameReady goes through resultPanel, the handle of the base type. Both have
    // to be set in the scene.
    if (ResultPanel* panel = gameResultPanel.Get()) {
        listeners[4] = panel->restartQuestionEvent.AddListener(
            engine::WeakCallback(self, &SingleModeGameSceneManager::OnRestartQuestion));
        listeners[5] = panel->startNextQuestionEvent.AddListener(
            engine::WeakCallback(self, &SingleModeGameSceneManager::OnStartNextQuestion));
        listeners[6] = panel->exitGameEvent.AddListener(
            engine::WeakCallback(self, &SingleModeGameSceneManager::OnExitGameAfterFinishedQuestion));
    }
    isSubscribed = true;
}

void SingleModeGameSceneManager::Unsubscribe() {
    // Makes a second call, or one without a Subscribe before it, do nothing.
    if (!isSubscribed) return;
    isSubscribed = false;
    // Looked up again rather than remembered, since at scene teardown the game may already be
    // destroyed, and its events with it.
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get()) {
        game->gameReadyEvent.RemoveListener(listeners[0]);
        game->gameFinishedEvent.RemoveListener(listeners[1]);
        game->startRunningInControlPlayersCommandsEvent.RemoveListener(listeners[2]);
        game->stopRunningInControlPlayersCommandsEvent.RemoveListener(listeners[3]);
    }
    if (ResultPanel* panel = gameResultPanel.Get()) {
        panel->restartQuestionEvent.RemoveListener(listeners[4]);
        panel->startNextQuestionEvent.RemoveListener(listeners[5]);
        panel->exitGameEvent.RemoveListener(listeners[6]);
    }
}

void SingleModeGameSceneManager::SwitchMusic() {
    engine::GameObject* holder = engine::Engine::Current().Find(kMusicObjectName);
    engine::AudioSource* music = holder != nullptr ? holder->GetComponent<engine::AudioSource>() : nullptr;
    // A scene without the music object, or one whose object has no audio source, is left as it is.
    if (music == nullptr) return;
    // Music plays for a stored 1 and for no other value; a preference never written reads as 0 and
    // so means off.
    music->SetEnabled(
        Tamblewood::Core::PreferenceAccess::GetInt(std::string(ui::SoundManager::UseMusicKey), 0) == 1);
}

// --- The base's operations ------------------------------------------------------------------------

void SingleModeGameSceneManager::InitUserProfile() {
    if (SingleModeGameSceneUIManager* view = uiManager.Get()) {
        view->SetUserProfile(account::AccountStore::ShownDisplayName(), account::AccountStore::UserGender(),
                             account::AccountStore::ChosenStageNum());
    }
}

void SingleModeGameSceneManager::SetCompassAndBlockCameraDrag(bool isShowCompass) {
    // A classroom question leaves the compass alone, yet the camera block below follows the flag
    // in every mode.
    if (core::GameDataCtx::Current().CurrentInGameGameMode != InGameMode::ClassroomQuestion) {
        if (SingleModeGameSceneUIManager* view = uiManager.Get()) view->ShowCompassWithAnim(isShowCompass);
    }
    UpdateCameraBlock(isShowCompass);
}

bool SingleModeGameSceneManager::CheckIsAbleToDragCommands() { return !Tutorial().IsOverlayShown(); }

// --- Games ----------------------------------------------------------------------------------------

void SingleModeGameSceneManager::StartNewGame(bool isReset, bool /*isNextQuestion*/) {
    // A reset covers both a restart and the next question; the second argument makes no difference
    // here, so this method does not decide which question is played.
    if (isReset) {
        // OnCodingGameReady reads this to tell a repeat from the first game, so it must be set
        // before Init.
        isFirstGame = false;
        // The win hid the in-game canvas; the editor under it sets the new game up in routines,
        // which an inactive object cannot run.
        if (SingleModeGameSceneUIManager* view = uiManager.Get()) view->SetInGameCanvasActive(true);
    } else {
        CheckAndShowOpeningAnim();
    }
    // Last on purpose: the ready event that follows relies on the flag and the active canvas from
    // above.
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get()) game->Init();
}

void SingleModeGameSceneManager::CheckAndShowOpeningAnim() {
    // The tutorial can switch the flight off for the chosen question; the camera then stays where
    // the scene put it.
    if (Tutorial().IsDisableOpeningAnim(account::AccountStore::ChosenStageId())) return;
    // An earlier flight still waiting would otherwise end in the middle of the new one and disable
    // its animator.
    StopRoutine(openingAnim);
    openingAnim = StartRoutine(OpeningAnim());
}

engine::Routine SingleModeGameSceneManager::OpeningAnim() {
    // The routine keeps its own handle and looks it up again after the wait, because the camera
    // may be gone by then.
    const engine::Ref<engine::Animator> animator = cameraAnimator;
    if (engine::Animator* flight = animator.Get()) {
        flight->SetEnabled(true);
        // Playing the default state by name starts the flight over, even if the animator has
        // played before.
        if (const auto* controller = flight->Controller()) flight->Play(controller->defaultState);
    }
    // The flight's end is this fixed time, not a signal from the animation, so a longer clip would
    // be cut off here.
    co_await engine::WaitSeconds{kOpeningAnimSeconds};
    if (engine::Animator* flight = animator.Get()) flight->SetEnabled(false);
    // Clears the handle, so that a later stop does not refer to a routine that has ended.
    openingAnim = {};
}

void SingleModeGameSceneManager::InitCameraWithoutAnim() {
    // The order matters: routine and animator are stopped before the camera is placed, since a
    // flight still running could move it away again.
    StopRoutine(openingAnim);
    openingAnim = {};
    if (engine::Animator* flight = cameraAnimator.Get()) flight->SetEnabled(false);
    if (engine::Camera* camera = perspectiveCamera.Get()) {
        engine::Transform& placement = camera->Owner().GetTransform();
        placement.SetLocalPosition(perspectiveCameraInitialLocalPos);
        placement.SetLocalRotation(engine::Quat::Euler(perspectiveCameraInitialLocalEulerAngles));
    }
}

void SingleModeGameSceneManager::MicroBehaviorLogEndStatus(StartEndStatus status) {
    records::StartEndGame(codingGameManager.Get(), status);
}

void SingleModeGameSceneManager::OnCodingGameReady() {
    // Logged for repeats as well as the first game, so each round has its own start entry.
    MicroBehaviorLogEndStatus(StartEndStatus::StartGame);
    // The first game finds the scene as it was loaded. A repeat has to undo the last round: camera
    // back in place, tutorial objects reset, result panel hidden and its next button decided anew,
    // stage result cleared.
    if (!isFirstGame) {
        InitCameraWithoutAnim();
        GameSceneTutorialHooks::Call(Tutorial().resetTutorialObjects);
        if (session::ResultPanelBase* panel = resultPanel.Get()) panel->InitResultPanel();
        if (session::LCStageResult* result = stageResult.Get()) result->InitStageResult();
    }
    // Done in every round, because the stage number shown changes when the next question starts.
    InitUserProfile();
    if (SingleModeGameSceneUIManager* view = uiManager.Get()) view->SetInGameCanvasActive(true);
    // Comes after the tutorial objects are reset and the canvas is active, so the tutorial starts
    // on a scene that is ready.
    if (core::GameDataCtx::Current().isShowTutorial) GameSceneTutorialHooks::Call(Tutorial().startTutorial);
}

void SingleModeGameSceneManager::OnCodingGameFinished() {
    MicroBehaviorLogEndStatus(StartEndStatus::WinGame);
    // The scene does not open the result panel itself; the win is handed to the stage result, and
    // control returns through the panel's events.
    if (session::LCStageResult* result = stageResult.Get()) result->GameEnd();
}

void SingleModeGameSceneManager::OnRestartQuestion() { StartNewGame(true, false); }

void SingleModeGameSceneManager::OnStartNextQuestion() { StartNewGame(true, true); }

void SingleModeGameSceneManager::OnExitGameAfterFinishedQuestion() { ExitGame(); }

// The shared way out: the result panel's exit event ends here, and so does the callback after an
// unfinished attempt has been sent.
void SingleModeGameSceneManager::ExitGame() {
    if (session::LCStageResult* result = stageResult.Get()) result->BackToMainMenu();
}

// --- Speed ----------------------------------------------------------------------------------------

bool SingleModeGameSceneManager::GetIsUIButtonsBlocked() const {
    const session::SingleModeCodingGameManager* game = codingGameManager.Get();
    // Blocked once the game is finished and while it blocks camera panning; with no game there is
    // nothing to protect and the buttons work.
    return game != nullptr && (game->GetIsGameFinished() || game->IsBlockingCameraPan());
}

void SingleModeGameSceneManager::ChangeAnimSpeedLevel(int speedLevel) {
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get()) game->SetAnimSpeed(speedLevel);
    // Stored so that Start can bring the same speed back the next time the scene opens.
    account::AccountStore::SetFastForwardSpeedLevel(speedLevel);
    // The button is given the level after the current one, that is, what the next press would
    // choose, not the speed now running.
    if (SingleModeGameSceneUIManager* view = uiManager.Get())
        view->UpdateAnimSpeedBtn(GetNextSpeedLevel(speedLevel));
}

void SingleModeGameSceneManager::OnChangeAnimSpeedBtnClick(int speedLevel) {
    if (GetIsUIButtonsBlocked()) {
        Console::Log("Dragging command. Cannot change animation speed.");
        return;
    }
    records::GeneralAction(InGameActionType::FastForward);
    ChangeAnimSpeedLevel(speedLevel);
    // The tutorial hears of the change after the new speed is in force.
    GameSceneTutorialHooks::Call(Tutorial().actionAfterChangeSpeed);
    records::PlayConfirmSound();
}

// --- Pause and quit -------------------------------------------------------------------------------

void SingleModeGameSceneManager::OnPauseBtnClick() {
    if (GetIsUIButtonsBlocked()) return;
    // Counted before the tutorial check, so a press the tutorial refuses is still tracked, while
    // one stopped by the test above is not.
    records::Track(Trackers::tap_game_pause);
    const session::SingleModeCodingGameManager* game = codingGameManager.Get();
    // All the conditions must hold together: in the learning-centre edition, with a tutorial shown
    // and unfinished, pausing is refused only while commands run. Before or after the run the
    // button works.
    if (IsTutorialShown() && core::GameConfig::GameMode() == GameMode::LearningCenter &&
        !Tutorial().IsTutorialFlowCompleted() && game && game->GetIsRunningInControlPlayersCommands()) {
        Console::Log("block pause button :: incompleted tutorial & running commands");
        return;
    }
    records::GeneralAction(InGameActionType::Pause);
    Pause();
    // Pause checks for a missing game by itself; this second check guards the access to the game's
    // editor.
    if (game != nullptr) {
        if (editor::LCCommandManager* editor = game->GetCurrentInUseCommandManager())
            editor->SetStartButton(false);
    }
    records::PlayConfirmSound();
}

void SingleModeGameSceneManager::Pause() {
    // Game and pause panel change together here and in UnPause; a caller that touches one alone
    // leaves them out of step.
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get()) game->Pause();
    if (SingleModeGameSceneUIManager* view = uiManager.Get()) view->SetPausePanelActive(true);
}

void SingleModeGameSceneManager::UnPause() {
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get()) game->UnPause();
    if (SingleModeGameSceneUIManager* view = uiManager.Get()) view->SetPausePanelActive(false);
}

void SingleModeGameSceneManager::OnClosePausePanelBtnClick() {
    records::GeneralAction(InGameActionType::Resume);
    records::Track(Trackers::tap_game_resume);
    UnPause();
    records::PlayConfirmSound();
}

void SingleModeGameSceneManager::OnQuitBtnClick() {
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = AlertPopupButtonDetails::StandardButtonStyle;
    // The popup's callbacks may be called long after this method returns, so they hold the scene
    // weakly.
    const engine::Ref<SingleModeGameSceneManager> self(this);
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "SURE_TO_QUIT", "IL_PLAY_PROGRESS_WILL_NOT_SAVE",
        {AlertPopupButtonDetails("CANCEL", Style::GeneralWhite_LC, true, true,
                                 engine::IfAlive(self,
                                                 [](SingleModeGameSceneManager& scene) {
                                                     // Resumes the game without touching the pause panel,
                                                     // unlike UnPause, so cancelling leaves that panel as
                                                     // it was.
                                                     if (auto* game = scene.codingGameManager.Get())
                                                         game->UnPause();
                                                     records::PlayConfirmSound();
                                                 })),
         AlertPopupButtonDetails(
             "QUIT", Style::GeneralYellow_LC, true, true,
             engine::WeakCallback(self, &SingleModeGameSceneManager::OnConfirmLeaveGameBtnClick))});
    if (auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(
            details, "Prefabs/LCGeneralPopupCanvas_Type2")) {
        popup->Show();
    }
    // The game stands still while the question is open; CANCEL is what sets it going again.
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get()) {
        game->Pause();
        if (editor::LCCommandManager* editor = game->GetCurrentInUseCommandManager())
            editor->SetStartButton(false);
    }
    records::PlayConfirmSound();
}

void SingleModeGameSceneManager::OnConfirmLeaveGameBtnClick() {
    // Logged first, while the game has not yet been told that it is being left.
    MicroBehaviorLogEndStatus(StartEndStatus::LeaveGame);
    records::Track(Trackers::tap_game_quit);
    LeaveGameBeforeGameFinished();
    records::PlayConfirmSound();
}

void SingleModeGameSceneManager::LeaveGameBeforeGameFinished() {
    // The game is told in every edition; how the scene is left afterwards depends on the edition.
    if (session::SingleModeCodingGameManager* game = codingGameManager.Get())
        game->LeaveGameBeforeGameFinished({});
    session::LCStageResult* result = stageResult.Get();
    // Without a stage result there is nothing to send and no way to the menu, so the player stays.
    if (result == nullptr) return;
    const engine::Ref<SingleModeGameSceneManager> self(this);
    // Handed over as a callback, so the menu comes after the sending has reported back. If the
    // scene is gone by then, the call does nothing.
    const auto exit = engine::WeakCallback(self, &SingleModeGameSceneManager::ExitGame);
    switch (core::GameConfig::GameMode()) {
        case GameMode::LearningCenter:
            result->SendEntireTrialsToServer(false, exit);
            break;
        case GameMode::Classroom:
            // In the classroom edition a classroom question is sent before leaving, like a
            // learning-centre attempt. Other games there go to the menu at once, with no send from
            // here.
            if (core::GameDataCtx::Current().CurrentInGameGameMode == InGameMode::ClassroomQuestion) {
                result->SendEntireTrialsToServer(false, exit);
            } else {
                result->BackToMainMenu();
            }
            break;
        default:
            // These editions send their record at the end of a game and have no menu to return to
            // from here; the attempt is saved and the player stays in the scene.
            Console::Log(
                "SingleModeGameSceneManager : the attempt is saved; this edition leaves no unfinished game.");
            break;
    }
}

// --- Reset ----------------------------------------------------------------------------------------

void SingleModeGameSceneManager::OnResetCommandsBtnClick() {
    // A reset finishes later, in a callback. Until then this flag turns further presses away, so
    // two resets cannot overlap.
    if (isCommandPanelResetInProgress) {
        Console::Log("Command panel reset in progress. Cannot request reset again.");
        return;
    }
    if (GetIsUIButtonsBlocked()) return;
    // The tutorial has a say in the learning-centre edition alone, and only while it is shown.
    if (core::GameConfig::GameMode() == GameMode::LearningCenter && IsTutorialShown() &&
        !Tutorial().CheckCanResetCommand()) {
        Console::Log("block reset button by tutorial");
        return;
    }
    // Set after all the refusals, because a refused press starts no reset and nothing would clear
    // the flag again.
    isCommandPanelResetInProgress = true;
    ResetCommands();
    records::PlayConfirmSound();
}

void SingleModeGameSceneManager::ResetCommands() {
    // The tutorial hook runs before the commands are cleared, while it can still see them.
    if (IsTutorialShown()) GameSceneTutorialHooks::Call(Tutorial().actionBeforeResetCommand);
    records::Track(Trackers::tap_game_reset);
    session::SingleModeCodingGameManager* game = codingGameManager.Get();
    if (game == nullptr) {
        // With no game the completion callback will never come, so the flag is released here;
        // otherwise the button would stay dead.
        isCommandPanelResetInProgress = false;
        return;
    }
    const engine::Ref<SingleModeGameSceneManager> self(this);
    // The callback copies two handles and looks each up when the reset is done. The scene may have
    // gone in the meantime, in which case the flag is skipped and the record is still made.
    game->ResetCommandsAndPlayers([self, played = codingGameManager] {
        if (SingleModeGameSceneManager* scene = self.Get()) scene->isCommandPanelResetInProgress = false;
        records::ResetPanels(played.Get());
    });
}

}  // namespace tw::screens
