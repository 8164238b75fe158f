// The scene manager of a single-player game played without its screens (the map tools, and tests of
// the game): the camera's turning point, the camera-drag block following the compass, the stage
// result started again at each later game's ready, and a won game handed to the result bookkeeping.
// It starts nothing itself: the caller starts each game. A scene component; main thread only.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/CodingGameSceneManagerBase.h"

namespace tw::session {

class SingleModeCodingGameManager;

class HeadlessGameSceneManager : public CodingGameSceneManagerBase {
public:
    // The point the single-player scene's camera turns about.
    static constexpr engine::Vec3 SINGLE_MODE_CAM_ROTATE_POINT{8.5f, 0, 9};

    void SetCameraRotatePoint() override { middlePosition = SINGLE_MODE_CAM_ROTATE_POINT; }
    void InitUserProfile() override {}
    void SetCompassAndBlockCameraDrag(bool isShowCompass) override { UpdateCameraBlock(isShowCompass); }
    bool CheckIsAbleToDragCommands() override { return true; }

    // Becomes the game's scene manager and subscribes to its ready and finished events; call once
    // after the scene is built.
    void Attach(SingleModeCodingGameManager& game);

    int GetGamesReady() const { return gamesReady; }

protected:
    void OnDestroy() override;

private:
    void Detach();
    void OnCodingGameReady();
    void OnCodingGameFinished();

    engine::Ref<SingleModeCodingGameManager> codingGameManager;
    int readyListener = 0;
    int finishedListener = 0;
    int gamesReady = 0;  // games of this scene that have been set up
};

}  // namespace tw::session
