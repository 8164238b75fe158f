/*
 * Wraps a character's own animation so that its logical cell changes before the caller hears that
 * the command is over, and supplies the setup, outcome rule and speed lookup that characters
 * share.
 */
#include "world/character/PlayerCtrlBase.h"

namespace tw::world {

void PlayerCtrlBase::PlayCommand(const PlayerActionDetails& playerActionDetails, Continuation onFinished) {
    // The lambda keeps its own copy of the details, because it may run long after this call has
    // returned and the caller's reference has ended.
    PlayCommandDetailFlow(playerActionDetails,
                          [this, playerActionDetails, onFinished = std::move(onFinished)] {
                              UpdateCurrentPos(playerActionDetails);
                              if (onFinished) onFinished();
                          });
}

void PlayerCtrlBase::InitPlayer(ICodingGameManager* manager, int newPlayerId,
                                const PlayerPositionAndDirection& initPos, bool newIsPlaySFX,
                                int newPlayerIndex) {
    playerId = newPlayerId;
    isPlaySFX = newIsPlaySFX;
    playerIndex = newPlayerIndex;
    codingGameManager = InterfaceRef<ICodingGameManager>(manager);
    initialPos = initPos;
    // Comes last because the virtual placement works from initialPos, which must already hold the
    // new start.
    SetPlayerToInitPos();
}

PlayerCtrlBase::PlayerPositionAndDirection PlayerCtrlBase::ApplyOutcome(
    const PlayerPositionAndDirection& current, const PlayerActionDetails& outcome) {
    switch (outcome.GetSituation()) {
        case PlayerActionSituation::Forward:
        case PlayerActionSituation::RotateLeft:
        case PlayerActionSituation::RotateRight:
        case PlayerActionSituation::JumpUp:
        case PlayerActionSituation::JumpDown:
            return outcome.GetDestPos();
        default:
            // The destination carried by any other situation is ignored.
            return current;
    }
}

float PlayerCtrlBase::AnimSpeed() const {
    const ICodingGameManager* game = codingGameManager.Get();
    return game != nullptr ? game->GetAnimSpeed() : 1.0f;
}

}  // namespace tw::world
