// The single-player game scene built in code (the scenes ARGameMode_Single and
// ARGameMode_Single_InteractiveLesson): the game's stage, editor, result bookkeeping and game
// manager (SingleModeGameScene), the top of the game screen (the player's profile and mission, the
// speed, pause, reset and quit buttons with their fade animator), the leave panel, the result
// panel, the camera's opening flight, and the scene manager with its view wired to all of it; plus
// a developer entry that opens a chosen question in it. The objects belong to the current scene;
// the handles read none once they are gone. Main thread only.
#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Ref.h"
#include "session/SingleModeGameScene.h"

namespace tw::engine {
class Animator;
class SceneManager;
}  // namespace tw::engine

namespace tw::screens {

class InGameDeveloperMode;
class InGameUIManager;
class ResultPanel;
class SingleModeGameSceneManager;
class SingleModeGameSceneUIManager;

struct SingleModeGameSceneScreen {
    // The opening flight's state on the stage camera's animator.
    static constexpr const char* kOpeningState = "OpeningCamera";

    // Makes the whole scene in the current engine.
    static SingleModeGameSceneScreen Build();
    // Both single-player scene names build this scene.
    static void Register(engine::SceneManager& scenes);
    // The developer entry: the question of the learning catalogue chosen in the account store as a
    // menu would (level, stage, question with their names and number; single-player, its tutorial
    // flag, developer mode), then the scene loaded. Refused when the catalogue has no such question.
    static tw::Status OpenQuestion(int levelId, int stageId, int questionId);

    session::SingleModeGameScene game;
    engine::Ref<SingleModeGameSceneManager> manager;
    engine::Ref<SingleModeGameSceneUIManager> view;
    engine::Ref<ResultPanel> resultPanel;
    engine::Ref<InGameUIManager> gameButtons;
    engine::Ref<InGameDeveloperMode> developerMode;
    engine::Ref<engine::Animator> cameraAnimator;
    engine::Ref<engine::GameObject> cameraSlideStrip;  // the drag strip that turns the camera
};

}  // namespace tw::screens
