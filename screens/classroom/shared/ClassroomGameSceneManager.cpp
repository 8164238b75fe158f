/*
 * Runs the shared-device classroom game from its first screen to the way out. StartScene hooks
 * into the game manager's finish event and stage-built callback, then StartNewGame initialises
 * that game and the view around it; RestartGame goes through StartNewGame again. The stage-built
 * callback delivers the map, from which the difficulty and the play-mode title are set. Both ways
 * out end in GoBackToPreviousScene, and leaving from the pause menu first waits for the attempts
 * to be sent. Scene objects are reached through handles that are tested first, so an empty one
 * skips its own step.
 */
#include "screens/classroom/shared/ClassroomGameSceneManager.h"

#include <vector>

#include "account/AccountManager.h"
#include "account/AccountStore.h"
#include "classroom/game/ClassroomCodingGameManager.h"
#include "classroom/textbook/TextbookMissionPlay.h"
#include "core/GameDataCtx.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "screens/classroom/shared/ClassroomCollabRules.h"
#include "screens/classroom/shared/ClassroomCollaborationAllTagManager.h"
#include "screens/classroom/shared/ClassroomGameSceneUIManager.h"
#include "session/LCStageResult.h"
#include "ui/AudioManager.h"
#include "ui/UiShell.h"
#include "world/LCMapDataInfo.h"

namespace tw::screens {

using engine::Console;
using engine::Ref;
using Tamblewood::Core::GameUtil;

namespace {

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

}  // namespace

// The listener and the stage hook go in before StartNewGame calls Init, so that a stage built
// during Init is already reported to this scene.
void ClassroomGameSceneManager::StartScene() {
    if (classroom::ClassroomCodingGameManager* game = codingGameManager.Get()) {
        // The returned id is kept because OnDestroy needs it to take the listener off again.
        finishedListener = game->gameFinishedEvent.AddListener(
            engine::WeakCallback(*this, &ClassroomGameSceneManager::OnCodingGameFinished));
        game->SetAnimSpeed(1);
        const Ref<ClassroomGameSceneManager> self(this);
        // The callback that was there before is moved out and wrapped, not replaced: it runs first
        // and this scene's OnStageBuilt second. Assigning over it would cut off whoever set it.
        // Each run of StartScene adds another layer, so it should run once per game manager.
        auto frame = std::move(game->onStageBuilt);
        game->onStageBuilt = [self, frame](const world::LCMapDataInfo& map) {
            if (frame) frame(map);
            if (auto* scene = self.Get()) scene->OnStageBuilt(map);
        };
    }
    if (engine::GameObject* overlay = playModeDescriptionOverlayObj.Get()) overlay->SetActive(true);
    if (ClassroomCollaborationAllTagManager* tags = tagManager.Get()) tags->Init();
    StartNewGame();
}

// Serves the first game and the restart alike, so it must set again what a finished game changed,
// such as the hidden in-game canvas.
void ClassroomGameSceneManager::StartNewGame() {
    InitUserProfile();
    if (ClassroomGameSceneUIManager* view = uiManager.Get()) view->SetInGameCanvasActive(true);
    if (classroom::ClassroomCodingGameManager* game = codingGameManager.Get()) game->Init();
    SetCameraRotatePoint();
    // False picks the top buttons' state without a compass, so they fade in again at each new
    // game.
    SetCompassAndBlockCameraDrag(false);
}

void ClassroomGameSceneManager::InitUserProfile() {
    if (ClassroomGameSceneUIManager* view = uiManager.Get())
        view->SetUserProfile(account::AccountStore::CollaborationMissionNum());
}

void ClassroomGameSceneManager::SetCompassAndBlockCameraDrag(bool isShowCompass) {
    if (ClassroomGameSceneUIManager* view = uiManager.Get()) view->ShowCompassWithAnim(isShowCompass);
    // The camera block follows the compass flag only while isBlockCameraDrag is set; otherwise the
    // camera is left as it was.
    if (isBlockCameraDrag) UpdateCameraBlock(isShowCompass);
}

// Stores the difficulty back in the account and titles the game from the same lookup, so the
// stored choice and the displayed name cannot disagree. Without an account nothing changes and the
// title stays as it was.
void ClassroomGameSceneManager::OnStageBuilt(const world::LCMapDataInfo& map) {
    account::AccountManager* account = account::AccountManager::Instance();
    if (account == nullptr) return;
    // The map being played is the one to read: a textbook mission's own map, or the fetched one.
    const collab::DisplayedDifficulty shown =
        collab::DisplayDifficulty(account->ClassroomCollabChosenDifficulty, map.GetDifficulty());
    account->ClassroomCollabChosenDifficulty = shown.chosenDifficulty;
    difficultyName = shown.name;
    if (ClassroomGameSceneUIManager* view = uiManager.Get())
        view->SetPlayModeTitle(account->ClassroomCollabChosenPlayMode, difficultyName);
}

void ClassroomGameSceneManager::OnCodingGameFinished() {
    // The scene's game manager raises the finish once the team has won; the bookkeeping is wired to
    // it by the builder, so nothing more is needed here than the log.
    Console::Log("ClassroomGameSceneManager: the team won.");
}

// The result panel has a canvas of its own, so showing the in-game canvas again would not hide it;
// it is switched off here. The calls on the game come after StartNewGame because they must act on
// the game that Init has just set up.
void ClassroomGameSceneManager::RestartGame() {
    if (engine::GameObject* panel = crCollabResultPanel.Get()) panel->SetActive(false);
    StartNewGame();
    if (classroom::ClassroomCodingGameManager* game = codingGameManager.Get()) {
        game->ShowPlayers(false);
        game->OnTryAgainBtnClick();
    }
}

void ClassroomGameSceneManager::OnPauseBtnClick() {
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = AlertPopupButtonDetails::StandardButtonStyle;
    const Ref<ClassroomGameSceneManager> self(this);
    std::vector<AlertPopupButtonDetails> buttons;
    buttons.emplace_back("CANCEL", Style::GeneralWhite_LC, true, true, nullptr);
    buttons.emplace_back("QUIT", Style::GeneralYellow_LC, false, true,
                         engine::WeakCallback(self, &ClassroomGameSceneManager::OnPauseMenuLevelBtnClick));
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "SURE_TO_QUIT", kQuitContentKey, std::move(buttons));
    if (auto* popup = GameUtil::CreateAlertPopupInstance(details, ui::UiShell::PopupType2Path)) popup->Show();
    if (classroom::ClassroomCodingGameManager* game = codingGameManager.Get()) game->Pause();
    PlayConfirmSound();
}

void ClassroomGameSceneManager::OnPauseMenuResumeBtnClick() {
    if (classroom::ClassroomCodingGameManager* game = codingGameManager.Get()) game->UnPause();
    if (ClassroomGameSceneUIManager* view = uiManager.Get()) view->SetPausePanelActive(false);
    PlayConfirmSound();
}

void ClassroomGameSceneManager::OnPauseMenuLevelBtnClick() {
    PlayConfirmSound();
    // A latch against a second tap while the attempts are still being sent: the sound plays again,
    // but no second send or scene load starts. It is not cleared in this class, as the scene is on
    // its way out.
    if (isLeaving) return;
    isLeaving = true;
    const Ref<ClassroomGameSceneManager> self(this);
    if (session::LCStageResult* result = stageResult.Get()) {
        // The scene is left from the send's callback, not straight after the call. The callback
        // holds a handle, so it does nothing if the scene has gone by then. With no stage result
        // there is nothing to wait for, and the scene is left at once.
        result->SendClassroomCollabEntireTrialsToServer([self] {
            if (auto* scene = self.Get()) scene->GoBackToPreviousScene();
        });
    } else {
        GoBackToPreviousScene();
    }
}

core::SceneMapping::Scene ClassroomGameSceneManager::PreviousScene() {
    return classroom::IsBackFromTextbookGame() ? core::SceneMapping::Scene::InteractiveLessons
                                               : core::SceneMapping::Scene::Classroom;
}

void ClassroomGameSceneManager::GoBackToPreviousScene() {
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(PreviousScene());
}

void ClassroomGameSceneManager::OnDestroy() {
    if (classroom::ClassroomCodingGameManager* game = codingGameManager.Get()) {
        // The id starts at -1, which means StartScene never registered; only a real id is removed.
        if (finishedListener >= 0) game->gameFinishedEvent.RemoveListener(finishedListener);
    }
    CodingGameSceneManagerBase::OnDestroy();
}

}  // namespace tw::screens
