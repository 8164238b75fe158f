/*
 * Runs an editor button that places one type of additional object on the map and shows how many
 * more may be added. The number left is the type's limit minus the editor's current count, and it
 * sets the label, whether the button can be pressed and how opaque it looks. A press asks the
 * editor again before placing anything, and does not itself refresh the number: that takes another
 * CheckRemainingCountAndUpdateStatus.
 */
#include "screens/creative/editor/CSAdditionalButton.h"

#include <string>

#include "core/GameManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"

namespace tw::screens {

void CSAdditionalButton::Start() { CheckRemainingCountAndUpdateStatus(); }

// With a limit of 5 and 3 placed, the label reads 2 and the button works; at 5 placed it reads 0
// and is disabled. Without an editor the label and look stay as they were.
void CSAdditionalButton::CheckRemainingCountAndUpdateStatus() {
    const CreativeSpaceMapCreationManager* editor = mapCreationManager.Get();
    if (editor == nullptr) return;
    const int remaining = CreativeSpaceMapCreationManager::GetTypeLimit(buttonType) -
                          editor->GetAdditionalObjCountByType(buttonType);
    UpdateRemainingCountText(remaining);
    SetButtonIsInteractable(remaining > 0);
}

void CSAdditionalButton::UpdateRemainingCountText(int remaining) {
    if (engine::Text* text = remainingCountText.Get()) text->text = std::to_string(remaining);
}

// The half alpha for a disabled button is the same value SetFadeIn fades to, so keep the two in
// step.
void CSAdditionalButton::SetButtonIsInteractable(bool isInteractable) {
    if (engine::Button* button = selfButton.Get()) button->SetInteractable(isInteractable);
    const engine::Colour look{1, 1, 1, isInteractable ? 1.0f : 0.5f};
    for (const auto& image : {buttonBaseImg, objectTypeImg}) {
        if (engine::Image* live = image.Get()) live->colour = look;
    }
}

// Decides from the editor's state, not from the button's look. An object being relocated blocks
// every type, so that is tested first. Start and end points go by their own added flags; other
// types need a count below the limit, so with a limit of 3, two placed pass and three do not.
bool CSAdditionalButton::GetIsClickable() const {
    const CreativeSpaceMapCreationManager* editor = mapCreationManager.Get();
    if (editor == nullptr) return false;
    if (editor->GetIsAdditionalObjectSelected()) {
        engine::Console::Warning("CSAdditionalButton: something is being relocated.");
        return false;
    }
    switch (buttonType) {
        case Type::EndPoint:
            engine::Console::Warning("CSAdditionalButton: end point already created?");
            return !editor->GetIsEndPointAdded();
        case Type::StartPoint:
            engine::Console::Warning("CSAdditionalButton: start point already created?");
            return !editor->GetIsStartPointAdded();
        default:
            engine::Console::Warning("CSAdditionalButton: " + world::CSBoardSnapshot::TypeName(buttonType) +
                                     " instances reached limit?");
            return editor->GetAdditionalObjCountByType(buttonType) <
                   CreativeSpaceMapCreationManager::GetTypeLimit(buttonType);
    }
}

void CSAdditionalButton::SetBtnActive(bool isActive) {
    Owner().SetActive(isActive);
    if (isActive) SetFadeIn();
}

// Stops a fade still running, so that two do not work on the same object. The target depends on
// the button's interactable state at this moment, so the remaining count should be up to date
// before the button is shown.
void CSAdditionalButton::SetFadeIn() {
    StopRoutine(FadeInCoroutine);
    const engine::Button* button = selfButton.Get();
    const float target = button != nullptr && button->Interactable() ? 1.0f : 0.5f;
    const CreativeSpaceMapCreationManager* editor = mapCreationManager.Get();
    // Without an editor the fade still runs, at a step of 0.1.
    const float step = editor != nullptr ? editor->GetUIFadeInStep() : 0.1f;
    FadeInCoroutine = StartRoutine(core::GameManager::FadeInOutCoroutine(
        0, target, step, engine::Ref<engine::GameObject>(&Owner()), {}));
}

void CSAdditionalButton::OnBtnClick() {
    CreativeSpaceMapCreationManager* editor = mapCreationManager.Get();
    if (editor == nullptr || !GetIsClickable()) return;
    const world::Position cell = editor->GetNextAvailableVisibleTilePos();
    // (-1, -1) is the editor's answer when no visible tile is free; nothing is created then and no
    // sound plays.
    if (cell == world::Position(-1, -1)) {
        engine::Console::Log("CSAdditionalButton: no more tiles available");
        return;
    }
    editor->CreateAndPlaceAdditionalObject(cell, buttonType);
    CreativeSpaceMapCreationManager::PlayConfirmSound();
}

}  // namespace tw::screens
