/*
 * Acts out one resolved player action at a time on the astronaut. PlayCommandDetailFlow turns the
 * action's situation into a routine (a walk, a turn, a crystal pick-up or a plain wait), which
 * calls the continuation when its time is up. A walk onto an obstacle leaves this path: the game
 * is told first, then the walk leads into the electrocution and the reset. The routines share the
 * animator's parameters and currentAnimType, which StopPlayerAction returns to idle. Turn, wait
 * and crystal-take times are divided by AnimSpeed, while the electrocution time is fixed.
 */
#include "world/creative/play/CSPlayerController.h"

#include "core/GameDataConstant.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"
#include "world/GameMapManagerBase.h"
#include "world/creative/play/CSGameMapManager.h"
#include "world/creative/play/CSGameSessionLinks.h"

namespace tw::world {

namespace {

using Situation = GameMapGeneralInfo::PlayerActionSituation;
using Direction = GameMapGeneralInfo::Direction;

// CollectCrystalAnimation compares AnimSpeed with this value by exact equality, so any other
// speed, however close, gets the normal crystal pause.
constexpr float kFastSpeed = core::GameDataConstant::fastForwardAnimationSpeedScale;

}  // namespace

ICSCodingGameManager* CSPlayerController::CreatedMapGame() const {
    // A dynamic_cast of a null pointer yields null, so callers see the same null for no game and
    // for a game of another kind.
    return dynamic_cast<ICSCodingGameManager*>(codingGameManager.Get());
}

// Whatever the status, the game resets the run once the electrocution is over.
void CSPlayerController::ResetRunAfterTrap() {
    if (ICSCodingGameManager* game = CreatedMapGame()) {
        game->ResetPlayerBySteppingIntoTrap();
    } else {
        engine::Console::Error(
            "CSPlayerController : the running game is not a created-map game (invalid cast).");
    }
}

void CSPlayerController::SetPlayerToInitPos() { SetPlayerPos(initialPos.position, initialPos.direction); }

void CSPlayerController::StopPlayerAction() {
    // The routines end before the animator is touched, so none of them can set a flag again after
    // the cleanup. They end even when there is no suit.
    StopAllRoutines();
    engine::Animator* suit = spaceSuitAnimator.Get();
    if (suit == nullptr) return;
    // The idle state is entered directly because no parameter leads out of the win or
    // electrocution state to idle; clearing the flags alone would leave the figure there.
    suit->Play(kIdleState, 0);
    suit->SetBool(kWalk, false);
    suit->ResetTrigger(kTurnRight);
    suit->ResetTrigger(kTurnLeft);
    suit->SetBool(kFail, false);
    suit->ResetTrigger(kFailTrigger);
    suit->ResetTrigger(kWin);
    suit->SetBool(kForceIdle, false);
    currentAnimType = AnimationType::Idle;
}

void CSPlayerController::PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                                               Continuation onFinished) {
    const PlayerPositionAndDirection& destination = playerActionDetails.GetDestPos();
    switch (playerActionDetails.GetSituation()) {
        case Situation::Forward:
            StartRoutine(MoveForward(destination, isPlaySFX, std::move(onFinished)));
            return;
        case Situation::RotateLeft:
        case Situation::RotateRight:
            // A turn takes only the direction from the destination; the cell in it is not used.
            StartRoutine(RotatePlayerAnimation(destination.direction,
                                               playerActionDetails.GetSituation() == Situation::RotateLeft,
                                               std::move(onFinished)));
            return;
        case Situation::CollectGoodCrystal:
            CollectCollectable(true, std::move(onFinished));
            return;
        case Situation::FallToWater:
        case Situation::FallToGround:
        case Situation::HitWall:
        case Situation::JumpUp:
        case Situation::JumpDown:
        case Situation::JumpToSameLevel:
        case Situation::CollectBadCrystal:
        case Situation::Idle:
            // A failed move is not acted out, and this stage has no heights or bad crystals.
            StartRoutine(PlayWaitAnim(std::move(onFinished)));
            return;
    }
}

void CSPlayerController::SetColliderActive(bool isActive) {
    engine::GameObject* moving = spacemanMovingObj.Get();
    if (moving == nullptr) return;
    if (auto* collider = moving->GetComponent<engine::BoxCollider>()) collider->SetEnabled(isActive);
}

void CSPlayerController::PlayAnimation(AnimationType type, bool isFirstAnim, bool isTurnLeft) {
    // Returning here leaves the animator speed and currentAnimType as they were.
    if (CheckAlreadyIdle(type, isFirstAnim)) return;
    engine::Animator* suit = spaceSuitAnimator.Get();
    if (suit != nullptr) {
        // Copied with each new animation so that the clips keep pace with the routines: at speed
        // 2.5 the 1 s turn state and the turn routine both take 0.4 s.
        suit->speed = AnimSpeed();
        switch (type) {
            case AnimationType::Idle:
                suit->SetBool(kForceIdle, false);
                break;
            case AnimationType::Walk:
                // Unlike the triggers for turns and crystals, this flag holds until the walk's
                // end, the electrocution or a stop clears it.
                suit->SetBool(kWalk, true);
                break;
            case AnimationType::Jump:
            case AnimationType::Lose:
                suit->SetBool(kFail, true);
                suit->SetTrigger(kFailTrigger);
                break;
            case AnimationType::Turn:
                suit->SetTrigger(isTurnLeft ? kTurnLeft : kTurnRight);
                break;
            case AnimationType::Take:
                suit->SetTrigger(kCollect);
                break;
            case AnimationType::Win:
                suit->SetTrigger(kWin);
                break;
        }
    }
    currentAnimType = type;
}

void CSPlayerController::PlayClip(const std::string& clip) {
    engine::AudioSource* sound = audioSource.Get();
    if (sound == nullptr) return;
    // The step and electrocution sounds share this one source, so starting either cuts off the
    // other.
    sound->Stop();
    sound->clip = clip;
    sound->Play();
}

void CSPlayerController::PlayStepSound() { PlayClip(sfxes[0]); }

void CSPlayerController::PlayElectrocuteSound() { PlayClip(sfxes[1]); }

void CSPlayerController::CollectCollectable(bool isGoodCrystal, Continuation onFinished) {
    if (!isGoodCrystal) {
        StartRoutine(PlayWaitAnim(std::move(onFinished)));
        return;
    }
    // Counted before the pick-up starts, so a stop during the animation does not take the crystal
    // back. Without a result the pick-up still plays.
    if (ICSGameResult* result = createdMapResult.Get()) result->AddCollectedCrystal();
    StartRoutine(CollectCrystalAnimation(std::move(onFinished)));
}

// --- Routines ------------------------------------------------------------------------------------

engine::Routine CSPlayerController::MoveForward(PlayerPositionAndDirection destPos, bool playWalkingSound,
                                                Continuation onFinished) {
    // This method is not a coroutine itself: the checks and the obstacle report run during the
    // call, and only the returned routine is spread over frames.
    auto* board = dynamic_cast<CSGameMapManager*>(stage.Get());
    if (board == nullptr) {
        engine::Console::Error(
            "CSPlayerController.MoveForward : the stage is not a created-map stage (invalid cast).");
        return WaitThen(0, [] {});
    }
    if (!board->GetIsObstaclePosition(destPos.position)) {
        return WalkTo(destPos, playWalkingSound, [this, onFinished = std::move(onFinished)] {
            // The flag drops before the continuation runs, since that may start the next step,
            // which needs to set it again. currentAnimType stays at Walk.
            if (engine::Animator* suit = spaceSuitAnimator.Get()) suit->SetBool(kWalk, false);
            onFinished();
        });
    }
    // The game refuses stop and quit from the first frame of this walk until the reset.
    if (ICSCodingGameManager* game = CreatedMapGame()) game->ReachObstacle();
    // The walk's callback starts a second routine on the same character, so StopAllRoutines can
    // break the chain in either part. The game is looked up again at the reset, not kept from the
    // start of the walk.
    return WalkTo(destPos, playWalkingSound, [this] {
        StartRoutine(
            ElectrocuteCharacterCoroutine([this](PlayerCtrlEnum::AnimFinishStatus) { ResetRunAfterTrap(); }));
    });
}

engine::Routine CSPlayerController::RotatePlayerAnimation(Direction destRotation, bool isRotateLeft,
                                                          Continuation onFinished) {
    return TurnTo(destRotation, kTurnTime / AnimSpeed(), isRotateLeft, std::move(onFinished));
}

engine::Routine CSPlayerController::CollectCrystalAnimation(Continuation onFinished) {
    const bool fast = AnimSpeed() == kFastSpeed;
    return PickUpCrystal(true, kCrystalTakeTime / AnimSpeed(), fast ? kGoodCrystalShowFast : kGoodCrystalShow,
                         std::move(onFinished));
}

engine::Routine CSPlayerController::PlayWaitAnim(Continuation onFinished) {
    return WaitThen(kWaitTime / AnimSpeed(), std::move(onFinished));
}

engine::Routine CSPlayerController::ElectrocuteCharacterCoroutine(StatusCallback onFinished) {
    PlayElectrocuteSound();
    if (engine::Animator* suit = spaceSuitAnimator.Get()) {
        // The obstacle walk's callback does not clear the flag as a normal walk's does, so it is
        // done here.
        suit->SetBool(kWalk, false);
        suit->SetTrigger(kDie);
    }
    if (auto* own = Owner().GetComponent<engine::AudioSource>()) own->Play();
    // Unscaled waiting keeps the 3 s the same whatever the game's time scale or AnimSpeed is.
    co_await engine::WaitSecondsUnscaled{kElectrocuteSeconds};
    onFinished(PlayerCtrlEnum::AnimFinishStatus::Reset);
}

}  // namespace tw::world
