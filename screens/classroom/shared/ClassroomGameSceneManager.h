// The scene flow of the shared-device classroom game: at start the mission description shows,
// the tag bar is set up and a game starts; the camera may turn about the stage's middle. The
// pause button asks whether to quit (Quit sends the team's attempts so far, then leaves); a
// restart after a win builds the same stage again with every character shown and everyone
// planning. Leaving goes back to the textbook the mission came from, else to the classroom menu.
// A scene component; main thread only.
#pragma once

#include <string>

#include "core/SceneMapping.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/CodingGameSceneManagerBase.h"

namespace tw::classroom {
class ClassroomCodingGameManager;
}
namespace tw::engine {
class GameObject;
}
namespace tw::world {
class LCMapDataInfo;
}

namespace tw::screens {

class ClassroomCollaborationAllTagManager;
class ClassroomGameSceneUIManager;

class ClassroomGameSceneManager : public session::CodingGameSceneManagerBase {
public:
    static constexpr engine::Vec3 CR_COLLAB_CAM_ROTATE_POINT{8.55f, 0.49f, 7.65f};
    // The quit confirmation's text: what Quit does (the team's attempts are sent), not a promise
    // that nothing is kept.
    static constexpr const char* kQuitContentKey = "CR_COLLAB_QUIT_SENDS_TRIES";

    // --- The base's operations ------------------------------------------------------------------
    void SetCameraRotatePoint() override { middlePosition = CR_COLLAB_CAM_ROTATE_POINT; }
    void InitUserProfile() override;
    void SetCompassAndBlockCameraDrag(bool isShowCompass) override;
    // Nothing of this scene blocks a drag.
    bool CheckIsAbleToDragCommands() override { return true; }

    // --- The flow -------------------------------------------------------------------------------
    void StartScene();
    void StartNewGame();
    void OnCodingGameFinished();
    void OnExitGameAfterFinishedQuestion() { GoBackToPreviousScene(); }
    void RestartGame();
    void OnPauseBtnClick();
    void OnPauseMenuResumeBtnClick();
    void OnPauseMenuLevelBtnClick();
    void GoBackToPreviousScene();
    // The interactive lessons when the reading book was left for this game, else the classroom menu.
    static core::SceneMapping::Scene PreviousScene();
    // The play-mode title for the map being played (mends the chosen random difficulty).
    void OnStageBuilt(const world::LCMapDataInfo& map);

    const std::string& GetDifficultyName() const { return difficultyName; }

    // --- Scene content ----------------------------------------------------------------------------
    engine::Ref<ClassroomGameSceneUIManager> uiManager;
    engine::Ref<classroom::ClassroomCodingGameManager> codingGameManager;
    engine::Ref<ClassroomCollaborationAllTagManager> tagManager;
    engine::Ref<engine::GameObject> playModeDescriptionOverlayObj;
    engine::Ref<engine::GameObject> crCollabResultPanel;

protected:
    void Start() override { StartScene(); }
    void OnDestroy() override;

private:
    int finishedListener = -1;
    std::string difficultyName;
    bool isLeaving = false;
};

}  // namespace tw::screens
