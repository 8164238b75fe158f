/*
 * Measures how long the pointer stays down by adding up frame times in Update, and starts the join
 * when the threshold is reached. The pointer handlers only switch isHeld and the looks. Once the
 * editor has started joining, neither a release nor a frame changes the held time; the editor
 * calls HideButton, which resets it.
 */
#include "editor/CRCollabJoinButtonBehaviour.h"

#include <algorithm>

#include "editor/ClassroomCommandManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "ui/AudioManager.h"

namespace tw::editor {

namespace {

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

constexpr engine::Colour kHeldGrey{0.8f, 0.8f, 0.8f, 1};
constexpr engine::Colour kWhite{1, 1, 1, 1};

}  // namespace

void CRCollabJoinButtonBehaviour::OnPointerDown(engine::PointerEventData& /*data*/) {
    PlayConfirmSound();
    isHeld = true;
    if (engine::Image* image = buttonImage.Get()) image->colour = kHeldGrey;
    if (engine::GameObject* light = glow.Get()) light->SetActive(false);
}

void CRCollabJoinButtonBehaviour::OnPointerUp(engine::PointerEventData& /*data*/) {
    isHeld = false;
    const ClassroomCommandManager* editor = cmdManager.Get();
    // Only a release before the join empties the button; without an editor there is no join to
    // wait for, so it resets as well.
    if (editor == nullptr || !editor->GetHasStartedJoining()) ResetButton();
    PlayConfirmSound();
}

void CRCollabJoinButtonBehaviour::Update() {
    if (!isHeld) return;
    ClassroomCommandManager* editor = cmdManager.Get();
    if (editor == nullptr || editor->GetHasStartedJoining()) return;
    heldTime += engine::Engine::Current().GetTime().DeltaTime();
    // A long frame can overshoot: 0.9 s held plus a 0.3 s frame gives 1.2, drawn as a full 1.
    if (engine::Image* image = fill.Get())
        image->fillAmount = static_cast<float>(std::min(1.0, heldTime / HOLD_TO_JOIN_THRESHOLD));
    if (heldTime >= HOLD_TO_JOIN_THRESHOLD) {
        // Cleared before the join so that later frames add no time, even though the pointer may
        // still be down.
        isHeld = false;
        editor->JoinClassroomCollaborationGame();
    }
}

void CRCollabJoinButtonBehaviour::HideButton() {
    if (engine::GameObject* parent = Owner().Parent()) parent->SetActive(false);
    ResetButton();
}

void CRCollabJoinButtonBehaviour::ResetButton() {
    heldTime = 0;
    if (engine::Image* image = fill.Get()) image->fillAmount = 0;
    if (engine::Image* image = buttonImage.Get()) image->colour = kWhite;
    if (engine::GameObject* light = glow.Get()) light->SetActive(true);
}

}  // namespace tw::editor
