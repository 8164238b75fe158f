// The base of every game scene's scene manager: the camera's turning point and the camera-drag
// block, the camera turn of the drag strips, the crystals of a reset run forgotten, and a failed
// map request turned into the retry popup. The scene's own manager adds its buttons and screens
// and starts the game manager. Other scenes and tests reach it through Instance(); the scene's
// game manager and camera strips hold it (the strips as the stage world's camera link). A scene
// component; main thread only.
#pragma once

#include <functional>

#include "core/AccountErrorType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "world/GameSessionLinks.h"

namespace tw::engine {
class Camera;
}

namespace tw::session {

class LCStageResult;
class ResultPanelBase;

class CodingGameSceneManagerBase : public engine::Component, public world::IGameSceneCamera {
public:
    using ErrorType = core::AccountErrorType;
    using Action = std::function<void()>;

    // The current scene's scene manager, set when it wakes; none once its scene is unloaded.
    static constexpr engine::SceneInstance<CodingGameSceneManagerBase> instance{};
    static CodingGameSceneManagerBase* Instance() { return instance.Get(); }

    virtual void SetCameraRotatePoint() = 0;
    virtual void InitUserProfile() = 0;
    // The compass shows for a map that has one; the camera-drag block follows it.
    virtual void SetCompassAndBlockCameraDrag(bool isShowCompass) = 0;
    // May blocks be dragged, as far as the scene's own overlays are concerned.
    virtual bool CheckIsAbleToDragCommands() = 0;

    // Turns the perspective camera about the vertical axis through the turning point by `angle`
    // degrees, position and orientation; nothing while camera drags are blocked.
    void RotateCamera(float angle) override;
    // Lifts the block when asked; once lifted it stays lifted while the scene lives.
    void UpdateCameraBlock(bool isBlockCameraDragValue);
    // The collected crystals of a reset run forgotten: the bar's fill stopped, the count restarted.
    void ResetStarCollected();
    // A failed map request: the retry popup ("SERVER_CONNECTION_FAILED", "TRY_AGAIN" runs
    // retryAction), except for the session failures, whose popups the account layer shows.
    void APICallFailedAction(ErrorType errorType, Action retryAction);

    bool GetIsBlockCameraDrag() const { return isBlockCameraDrag; }
    engine::Vec3 GetMiddlePosition() const { return middlePosition; }

    // Scene content.
    engine::Ref<engine::Camera> perspectiveCamera;
    engine::Ref<ResultPanelBase> resultPanel;
    engine::Ref<LCStageResult> stageResult;

protected:
    void Awake() override;
    void OnDestroy() override;

    bool isBlockCameraDrag = true;  // turning the camera by drag is refused
    engine::Vec3 middlePosition{};  // the point the camera turns about
};

}  // namespace tw::session
