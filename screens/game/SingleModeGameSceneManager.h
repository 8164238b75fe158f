// The scene manager of the single-player game scenes: when the scene starts it wires the game's and
// the result panel's events, switches the scene's music, applies the stored speed level, fixes the
// camera's turning point and starts the first game with the opening camera flight. It serves the
// speed, pause, quit and reset buttons (refused while the game is won or a block is being dragged,
// and where the tutorial says so), the leave panel and the quit popup, hands a won game to the
// result bookkeeping and a left one to the sending of the result, and starts the next game in the
// same scene, without the flight, on restart or next question. A scene component; main thread only.
#pragma once

#include "analytics/usage/MicroBehaviourEnum.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "session/CodingGameSceneManagerBase.h"

namespace tw::engine {
class Animator;
}

namespace tw::session {
class SingleModeCodingGameManager;
}  // namespace tw::session

namespace tw::screens {

class ResultPanel;
class SingleModeGameSceneUIManager;

class SingleModeGameSceneManager : public session::CodingGameSceneManagerBase {
public:
    static constexpr engine::Vec3 SINGLE_MODE_CAM_ROTATE_POINT{8.5f, 0, 9};
    static constexpr double kOpeningAnimSeconds = 1.5;
    static constexpr const char* kMusicObjectName = "Audio Source";

    // 1 leads to 2; any other level to 1.
    static int GetNextSpeedLevel(int speedLevel) { return speedLevel == 1 ? 2 : 1; }

    // --- CodingGameSceneManagerBase -----------------------------------------------------------------
    void SetCameraRotatePoint() override { middlePosition = SINGLE_MODE_CAM_ROTATE_POINT; }
    void InitUserProfile() override;
    void SetCompassAndBlockCameraDrag(bool isShowCompass) override;
    bool CheckIsAbleToDragCommands() override;

    // --- Button handlers ----------------------------------------------------------------------------
    void OnChangeAnimSpeedBtnClick(int speedLevel);
    void OnPauseBtnClick();
    void OnClosePausePanelBtnClick();
    void OnConfirmLeaveGameBtnClick();
    void OnQuitBtnClick();
    void OnResetCommandsBtnClick();

    // --- Other operations ---------------------------------------------------------------------------
    // The game's speed, the stored level and the speed buttons.
    void ChangeAnimSpeedLevel(int speedLevel);
    void StartNewGame(bool isReset, bool isNextQuestion);
    void Pause();
    void UnPause();
    void LeaveGameBeforeGameFinished();
    void ResetCommands();
    void ExitGame();
    // The game is won, or a block is in the middle of a drag.
    bool GetIsUIButtonsBlocked() const;
    void InitCameraWithoutAnim();
    void CheckAndShowOpeningAnim();
    void MicroBehaviorLogEndStatus(analytics::MicroBehaviourEnum::StartEndStatus status);

    // --- Event handlers -----------------------------------------------------------------------------
    void OnCodingGameReady();
    void OnCodingGameFinished();
    void OnStartRunningInControlPlayersCommands() {}
    void OnStopRunningInControlPlayersCommands() {}
    void OnRestartQuestion();
    void OnStartNextQuestion();
    void OnExitGameAfterFinishedQuestion();

    bool GetIsFirstGame() const { return isFirstGame; }
    bool GetIsCommandPanelResetInProgress() const { return isCommandPanelResetInProgress; }
    bool GetIsOpeningAnimPlaying() const { return !openingAnim.IsNone(); }

    // Set in the scene.
    engine::Ref<SingleModeGameSceneUIManager> uiManager;
    engine::Ref<session::SingleModeCodingGameManager> codingGameManager;
    engine::Ref<ResultPanel> gameResultPanel;      // the result panel whose events lead on
    engine::Ref<engine::Animator> cameraAnimator;  // plays the opening flight on perspectiveCamera
    engine::Vec3 perspectiveCameraInitialLocalPos{8.24f, 9.0145f, -1.56f};
    engine::Vec3 perspectiveCameraInitialLocalEulerAngles{35.993f, 0, 0};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void SwitchMusic();
    engine::Routine OpeningAnim();

    bool isFirstGame = true;
    bool isCommandPanelResetInProgress = false;
    engine::RoutineHandle openingAnim;
    int listeners[7] = {};
    bool isSubscribed = false;
};

}  // namespace tw::screens
