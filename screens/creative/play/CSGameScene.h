// The created-map play scene made in code: the created-map stage with its character template, the
// command editor with the main-panel-only view on a camera canvas, the quit button, the result
// bookkeeping and its result panel, the star conditions, the game manager and the scene manager
// (CSGameSceneManager, which starts the first game when it starts), wired to each other.
// CSGameSceneManager runs the scene's flow: the fixed speed, new games and replays, the quit rules
// during an electrocution and while the solution shows, the camera turn, and the handing of a won
// game to the result. CSGameSceneUIManager labels the run and stop buttons. The objects belong to
// the current scene; main thread only.
#pragma once

#include "editor/LCCommandEditorScene.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/CodingGameSceneManagerBase.h"
#include "ui/LanguageListener.h"
#include "world/creative/play/CSStageScene.h"

namespace tw::engine {
class SceneManager;
class Button;
class Camera;
class GameObject;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::world {
class LCStarConditionManager;
}

namespace tw::screens {

class CSCodingGameManager;
class CSGameResult;
class CSResultPanelManager;

class CSGameSceneUIManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> inGameCanvas;
    engine::Ref<engine::GameObject> leaveRoomPanel;
    engine::Ref<ui::TextLabel> startBtnTxt;
    engine::Ref<ui::TextLabel> stopBtnTxt;

protected:
    void Start() override;

private:
    void OnLangChanged();
    ui::LanguageListener langListener;
};

class CSGameSceneManager : public session::CodingGameSceneManagerBase {
public:
    static constexpr engine::Vec3 SINGLE_MODE_CAM_ROTATE_POINT{8.5f, 0, 9};
    static constexpr engine::Vec3 perspectiveCameraInitialLocalPos =
        world::CSStageScene::kCameraLocalPosition;
    static constexpr engine::Vec3 perspectiveCameraInitialLocalEulerAngles =
        world::CSStageScene::kCameraLocalEulerAngles;

    void SetCameraRotatePoint() override { middlePosition = SINGLE_MODE_CAM_ROTATE_POINT; }
    void InitUserProfile() override {}
    void SetCompassAndBlockCameraDrag(bool isShowCompass) override { UpdateCameraBlock(isShowCompass); }
    // No drags while the result shows the suggested solution.
    bool CheckIsAbleToDragCommands() override;

    // Turns the camera about the vertical axis through the stage model's position; the created-map
    // drag control turns it whatever the compass setting.
    void RotateCamera(float angle) override;
    // A replay (isReset) starts the clock and the counts again and skips the opening; then the
    // in-game canvas and the game manager's Init.
    void StartNewGame(bool isReset, bool isNextQuestion);
    void InitCameraWithoutAnim();
    void ResetCommands();
    void ExitGame();
    void ResetCrystalCollected();
    bool GetIsUIButtonsBlocked() const;

    void OnQuitBtnClick();
    void OnConfirmLeaveGameBtnClick();
    void OnClosePausePanelBtnClick();
    void LeaveGameBeforeGameFinished();

    bool GetIsFirstGame() const { return isFirstGame; }

    // Scene content.
    engine::Ref<CSGameSceneUIManager> uiManager;
    engine::Ref<CSCodingGameManager> codingGameManager;
    engine::Ref<CSGameResult> cSGameResult;
    engine::Ref<engine::GameObject> cameraTransform;
    engine::Ref<engine::GameObject> sceneModelTransform;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCodingGameReady();
    void OnCodingGameFinished();

    bool isFirstGame = true;
    bool isCommandPanelResetInProgress = false;
    int readyListener = 0, finishedListener = 0, startListener = 0, stopListener = 0;
    bool isAttached = false;
};

struct CSGameScene {
    static constexpr float kCanvasHeight = editor::LCCommandEditorScene::kCanvasHeight;

    // Makes the objects in the current engine; the scene manager starts the first game when it
    // starts (on the next frame).
    static CSGameScene Build();
    // Registers the builder under the created-map play scene's name.
    static void Register(engine::SceneManager& scenes);

    world::CSStageScene stage;
    editor::LCCommandEditorScene editor;
    engine::Ref<CSCodingGameManager> game;
    engine::Ref<CSGameResult> result;
    engine::Ref<CSResultPanelManager> resultPanel;
    engine::Ref<CSGameSceneManager> sceneManager;
    engine::Ref<world::LCStarConditionManager> starConditions;
    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> players;
};

}  // namespace tw::screens
