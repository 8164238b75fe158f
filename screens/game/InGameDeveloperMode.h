// Prepares a game scene opened from the developer question list: every character object is made
// visible and, outside a single-player game, the camera takes the developer's placement. Its start
// runs before the scene manager's (the scene makes it first), so the placement follows the flag
// the list left, before the game manager's Init marks the game single-player. A scene component;
// main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine

namespace tw::screens {

class InGameDeveloperMode : public engine::Component {
public:
    engine::Ref<engine::GameObject> players;  // holds the scene's character objects
    engine::Ref<engine::Camera> perspectiveCamera;
    std::vector<engine::Vec3> cameraValues;  // local position, then local angles in degrees

protected:
    void Start() override;
};

// A view of the game buttons that the scene's controls and animations call: the buttons of a new
// game, their touches at the end of a game, the speed buttons by level, and the collaboration
// game's ready-go and try-again screens. A scene component; main thread only.
class InGameUIManager : public engine::Component {
public:
    void ResetGameButtons();
    void UpdateGameEndButtonStatus(bool isEnabled);
    void SetAnimationSpeed(int animSpeed);
    void CollaborationReadyToStartSimulation();
    void CollaborationStartSimulation();
    void CollaborationAnimationEnd();
    void CollaborationTryAgainButton();

    engine::Ref<engine::GameObject> fastForwardButton_x1;
    engine::Ref<engine::GameObject> fastForwardButton_x2;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::GameObject> tryAgainButton;
    engine::Ref<engine::GameObject> readyGoCanvas;
};

}  // namespace tw::screens
