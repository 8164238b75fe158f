/*
 * Passes taps on the relocation buttons to whichever object last called Init, and fades the group
 * in. A tap reaches CSRelocationButton, which picks the handler for its kind; the handler runs the
 * stored callback and then plays the confirm sound. Confirm and remove also close the intro panel.
 */
#include "screens/creative/editor/CSRelocationControlButtonManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"

namespace tw::screens {

namespace {

void Run(const std::function<void()>& callback) {
    // Calling an empty std::function throws, and callbacks are empty after Reset or for objects
    // that cannot turn.
    if (callback) callback();
}

}  // namespace

void CSRelocationControlButtonManager::Init(bool isShowRotationBtns, Callback onConfirm, Callback onRemove,
                                            Callback onLeftRotate, Callback onRightRotate) {
    for (const auto& button : {leftRotateBtnObj, rightRotateBtnObj}) {
        if (engine::GameObject* live = button.Get()) live->SetActive(isShowRotationBtns);
    }
    // All four are overwritten, even by empty ones, so no callback of the previously selected
    // object remains.
    onConfirmBtnClick = std::move(onConfirm);
    onRemoveBtnClick = std::move(onRemove);
    onLeftRotateBtnClick = std::move(onLeftRotate);
    onRightRotateBtnClick = std::move(onRightRotate);
}

void CSRelocationControlButtonManager::Reset() { Init(false, {}, {}, {}, {}); }

void CSRelocationControlButtonManager::SetBtnActive(bool isActive, bool isFadeIn) {
    Owner().SetActive(isActive);
    // Hiding leaves the alpha and fade state as they are; the next show sets both.
    if (!isActive) return;
    alpha = isFadeIn ? 0 : 1;
    isFading = isFadeIn;
    ApplyAlpha();
}

void CSRelocationControlButtonManager::Update() {
    if (!isFading) return;
    // Clamped so that the fade ends at exactly 1, which also clears isFading. The final value is
    // still applied below.
    alpha = std::min(1.0f, alpha + fadeStep);
    isFading = alpha < 1;
    ApplyAlpha();
}

void CSRelocationControlButtonManager::ApplyAlpha() {
    std::vector<engine::MeshRenderer*> renderers;
    Owner().GetComponentsInChildren(renderers, true);
    // Overwrites each renderer's alpha and leaves its colour channels alone.
    for (engine::MeshRenderer* renderer : renderers) renderer->colour.a = alpha;
}

void CSRelocationControlButtonManager::OnLeftRotateBtnClick() {
    // Run without a copy, unlike confirm and remove: turning does not replace the stored
    // callbacks.
    Run(onLeftRotateBtnClick);
    CreativeSpaceMapCreationManager::PlayConfirmSound();
}

void CSRelocationControlButtonManager::OnRightRotateBtnClick() {
    Run(onRightRotateBtnClick);
    CreativeSpaceMapCreationManager::PlayConfirmSound();
}

void CSRelocationControlButtonManager::OnConfirmBtnClick() {
    // Copied first: the callback leaves relocation mode, which resets this group's callbacks.
    const Callback callback = onConfirmBtnClick;
    Run(callback);
    CloseIntroPanelAndConfirm();
}

void CSRelocationControlButtonManager::OnRemoveBtnClick() {
    // Copied for the same reason as in confirm, since removing also leaves relocation mode.
    const Callback callback = onRemoveBtnClick;
    Run(callback);
    CloseIntroPanelAndConfirm();
}

void CSRelocationControlButtonManager::CloseIntroPanelAndConfirm() {
    if (CreativeSpaceMapCreationManager* editor = mapCreationManager.Get())
        editor->OnAdditionalObjectIntroPanelCloseBtnClick();
    CreativeSpaceMapCreationManager::PlayConfirmSound();
}

void CSRelocationButton::OnPointerClick(engine::PointerEventData&) {
    CSRelocationControlButtonManager* buttons = group.Get();
    if (buttons == nullptr) return;
    switch (kind) {
        case Kind::RotateLeft:
            buttons->OnLeftRotateBtnClick();
            break;
        case Kind::RotateRight:
            buttons->OnRightRotateBtnClick();
            break;
        case Kind::Confirm:
            buttons->OnConfirmBtnClick();
            break;
        case Kind::Remove:
            buttons->OnRemoveBtnClick();
            break;
    }
}

}  // namespace tw::screens
