/*
 * Acts out an item's collection and its return to rest through optional parts, skipping those that
 * are not set. CollectCrystal also calls RotateWordToLookAtCamera, which needs both the message
 * and the stage camera.
 */
#include "world/CollectableItem.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"

namespace tw::world {

void CollectableItem::CollectCrystal(bool isShowEffect) {
    if (isShowEffect) {
        if (engine::GameObject* effect = collectEffect.Get()) effect->SetActive(true);
    }
    engine::Animator* message = getMessageAnimator.Get();
    if (message != nullptr) {
        // Moved to the item's parent first, keeping its world place, so that hiding or destroying
        // the item does not take the message along.
        message->Owner().SetParent(Owner().Parent(), true);
        message->SetEnabled(true);
        RotateWordToLookAtCamera();
    }
    if (engine::GameObject* shown = getMessageObject.Get()) shown->SetActive(true);
}

void CollectableItem::ChangeBallToCrystal() {
    engine::Animator* animator = crystalAnimator.Get();
    if (animator != nullptr) animator->Play("Crystal_Normal", 0);
    if (engine::GameObject* ball = ballEffect.Get()) ball->SetActive(false);
    if (engine::GameObject* model = crystalObject.Get()) {
        // The ready state shrinks the model, so its full size is put back here.
        model->GetTransform().SetLocalScale({kCrystalScale, kCrystalScale, kCrystalScale});
    }
    if (animator != nullptr) {
        animator->SetEnabled(true);
        animator->Play("Crystal_Normal", 0);
    }
}

void CollectableItem::RotateWordToLookAtCamera() {
    engine::Animator* message = getMessageAnimator.Get();
    const engine::Camera* camera = stageCamera.Get();
    if (message == nullptr || camera == nullptr) return;
    engine::Transform& word = message->Owner().GetTransform();
    const engine::Vec3 from = word.Position();
    const engine::Vec3 eye = camera->GetTransform().Position();
    // The camera's height plays no part: from (0, 5, 0) with the eye at (0, 9, -10), the target is
    // (0, 25, -10).
    const engine::Vec3 target{eye.x, from.y + 20, eye.z};
    const engine::Quat look = engine::Quat::LookRotation(target - from);
    // On the right of the product, the half turn is about the word's own vertical axis.
    word.SetRotation(look * engine::Quat::AngleAxis(180, {0, 1, 0}));
}

}  // namespace tw::world
