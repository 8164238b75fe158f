#include "world/character/CRCollabPlayerController.h"

#include "core/GameDataConstant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "world/character/AstronautModel.h"
#include "world/character/MaterialSlots.h"

namespace tw::world {

using Situation = GameMapGeneralInfo::PlayerActionSituation;

void CRCollabPlayerController::InitPlayer(ICodingGameManager* manager, int newPlayerId,
                                          const PlayerPositionAndDirection& initPos, bool newIsPlaySFX,
                                          int newPlayerIndex) {
    LCPlayerController::InitPlayer(manager, newPlayerId, initPos, newIsPlaySFX, newPlayerIndex);
    MaterialSlots* lower = spacemanLower.Get();
    if (lower == nullptr || spacemanLowerMaterials.empty()) return;
    const auto count = static_cast<int>(spacemanLowerMaterials.size());
    const engine::Colour colour =
        spacemanLowerMaterials[static_cast<std::size_t>(((playerIndex % count) + count) % count)];
    lower->SetMaterials(std::vector<engine::Colour>(lower->GetMaterials().size(), colour));
}

void CRCollabPlayerController::ShowPlayer() {
    LCPlayerController::ShowPlayer();
    if (!isStartAnimatorEnabled) return;
    ++entranceCount;
    if (engine::Animator* suit = spaceSuitAnimator.Get()) suit->SetTrigger(kEnterTrigger);
}

void CRCollabPlayerController::ShowHeadMarker(bool /*isShown*/) { LCPlayerController::ShowHeadMarker(false); }

void CRCollabPlayerController::StopPlayerAction() {
    LCPlayerController::StopPlayerAction();
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger(AstronautModel::kSignOff);
}

void CRCollabPlayerController::PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                                                     Continuation onFinished) {
    switch (playerActionDetails.GetSituation()) {
        case Situation::FallToWater:
        case Situation::FallToGround:
        case Situation::HitWall:
        case Situation::JumpToSameLevel: {
            // Every player waits for the slowest: the sign must be gone when the turn ends.
            const double seconds = core::GameDataConstant::stopAnimationTime / AnimSpeed();
            if (popupSignAnimator) StartRoutine(ShowSignFor(seconds));
            StartRoutine(PlayWaitAnim(std::move(onFinished)));
            return;
        }
        default:
            LCPlayerController::PlayCommandDetailFlow(playerActionDetails, std::move(onFinished));
            return;
    }
}

engine::Routine CRCollabPlayerController::ShowSignFor(double seconds) {
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger(AstronautModel::kSignFail);
    co_await engine::WaitSeconds{seconds};
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger(AstronautModel::kSignOff);
}

}  // namespace tw::world
