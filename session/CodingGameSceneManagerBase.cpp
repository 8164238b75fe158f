/*
 * Keeps the camera turn, its block and the failure popup that game scenes share. The block starts
 * on and makes RotateCamera return early until UpdateCameraBlock lifts it. Derived managers supply
 * the turning point and decide when the block may go.
 */
#include "session/CodingGameSceneManagerBase.h"

#include "core/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "session/LCStageResult.h"

namespace tw::session {

namespace {

std::string Describe(engine::Vec3 point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z) +
           ")";
}

}  // namespace

void CodingGameSceneManagerBase::Awake() { instance.Set(*this); }

void CodingGameSceneManagerBase::OnDestroy() { instance.Clear(*this); }

void CodingGameSceneManagerBase::RotateCamera(float angle) {
    if (isBlockCameraDrag) return;
    engine::Console::Log("middle position:::" + Describe(middlePosition));
    engine::Camera* camera = perspectiveCamera.Get();
    if (camera == nullptr) return;
    engine::Transform& eye = camera->GetTransform();
    const engine::Quat turn = engine::Quat::AngleAxis(angle, {0, 1, 0});
    // The turn acts on the offset from the point, so distance and height are kept; turning the
    // bare position would circle the world origin instead.
    eye.SetPosition(middlePosition + turn * (eye.Position() - middlePosition));
    eye.SetRotation(turn * eye.Rotation());
}

void CodingGameSceneManagerBase::UpdateCameraBlock(bool isBlockCameraDragValue) {
    // The value counts only while the block is on: false lifts it, and a later true is ignored.
    if (isBlockCameraDrag) isBlockCameraDrag = isBlockCameraDragValue;
}

void CodingGameSceneManagerBase::ResetStarCollected() {
    if (LCStageResult* result = stageResult.Get()) {
        result->StopEnergyFill();
        result->RestartStarCollect();
    }
}

void CodingGameSceneManagerBase::APICallFailedAction(ErrorType errorType, Action retryAction) {
    switch (errorType) {
        // None is no failure, so it returns without a popup like the session errors.
        case ErrorType::None:
        case ErrorType::TokenExpired:
        case ErrorType::OtherDeviceLoggedIn:
        case ErrorType::TokenInvalid:
            return;
        default:
            core::GameManager::PopupGeneralNetworkErrorPanel(false, true, std::move(retryAction));
    }
}

}  // namespace tw::session
