/*
 * Sets up a developer-mode scene at start and switches the game buttons on request. Start runs by
 * itself and reads the flags of the current GameDataCtx once. The button methods are called from
 * outside and share the scene's object references. Those for a new game and for the speed do
 * nothing outside a single-player, non-XPL game, while the collaboration ones switch their objects
 * without asking for the mode.
 */
#include "screens/game/InGameDeveloperMode.h"

#include "core/GameDataCtx.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "screens/game/SceneObjectSwitch.h"
#include "ui/AudioManager.h"
#include "ui/CustomBtnBase.h"

namespace tw::screens {

namespace {

void SetTouchable(const engine::Ref<engine::GameObject>& object, bool touchable) {
    engine::GameObject* live = object.Get();
    // A dead reference, or an object without a CustomBtnBase, is passed over.
    if (auto* button = live != nullptr ? live->GetComponent<ui::CustomBtnBase>() : nullptr) {
        button->SetIsInteractable(touchable);
    }
}

// A single-player game outside the exploration mode: the only games with these buttons.
bool HasGameButtons() {
    const core::GameDataCtx& context = core::GameDataCtx::Current();
    return context.isSinglePlayer && context.CurrentInGameGameMode != core::GameDataCtx::InGameGameMode::XPL;
}

}  // namespace

void InGameDeveloperMode::Start() {
    const core::GameDataCtx& context = core::GameDataCtx::Current();
    if (!context.isDeveloperMode) return;
    if (engine::GameObject* holder = players.Get()) {
        for (engine::GameObject* character : holder->Children()) character->SetActive(true);
    }
    engine::Camera* camera = perspectiveCamera.Get();
    // Both camera entries are needed; with fewer the camera stays put, though the characters above
    // are already shown.
    if (context.isSinglePlayer || camera == nullptr || cameraValues.size() < 2) return;
    camera->Owner().GetTransform().SetLocalPosition(cameraValues[0]);
    camera->Owner().GetTransform().SetLocalRotation(engine::Quat::Euler(cameraValues[1]));
}

void InGameUIManager::ResetGameButtons() {
    if (!HasGameButtons()) return;
    SetShown(pauseButton, true);
    SetShown(fastForwardButton_x1, true);
    SetShown(fastForwardButton_x2, false);
    UpdateGameEndButtonStatus(true);
}

void InGameUIManager::UpdateGameEndButtonStatus(bool isEnabled) {
    // The hidden speed button is switched too, so a later swap by SetAnimationSpeed brings up one
    // in the same touch state.
    for (const auto* button : {&pauseButton, &fastForwardButton_x1, &fastForwardButton_x2}) {
        SetTouchable(*button, isEnabled);
    }
}

void InGameUIManager::SetAnimationSpeed(int animSpeed) {
    if (!HasGameButtons()) return;
    // Level 2 shows the x2 button and any other value, such as 0 or 3, the x1 button, so the two
    // conditions never both hold.
    SetShown(fastForwardButton_x2, animSpeed == 2);
    SetShown(fastForwardButton_x1, animSpeed != 2);
}

void InGameUIManager::CollaborationReadyToStartSimulation() {
    SetShown(readyGoCanvas, true);
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayReadyGo();
}

void InGameUIManager::CollaborationStartSimulation() { SetShown(readyGoCanvas, false); }

void InGameUIManager::CollaborationAnimationEnd() { SetShown(tryAgainButton, true); }

void InGameUIManager::CollaborationTryAgainButton() { SetShown(tryAgainButton, false); }

}  // namespace tw::screens
