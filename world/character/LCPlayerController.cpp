/*
 * Turns each command of a run into a routine on the character and reports back through a
 * continuation when it is over. PlayCommandDetailFlow picks the routine; the routine moves the
 * transform, asks PlayAnimation for the matching state on figure and suit, returns to idle and
 * then calls onFinished. Durations are divided by the game's animation speed, so fast-forward
 * shortens a move and its animation together. Gender is read from the account and serves as the
 * index, 0 for the boy and 1 for the girl, into the figure, animator and controller arrays, which
 * must keep the same order.
 */
#include "world/character/LCPlayerController.h"

#include <cmath>
#include <numbers>

#include "core/AccountStoreView.h"
#include "core/GameDataConstant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"
#include "world/GameMapManagerBase.h"

namespace tw::world {

namespace {

using Tamblewood::Core::AccountStoreView;
using Situation = GameMapGeneralInfo::PlayerActionSituation;
using Direction = GameMapGeneralInfo::Direction;

// CollectCrystalAnimation and CollectBadCrystalAnim compare the current speed with this value to
// choose their show times.
constexpr float kFastSpeed = core::GameDataConstant::fastForwardAnimationSpeedScale;
// sin 135 degrees: the jump's arc reaches the height difference there.
constexpr float kSinThreeQuarterPi = 0.70710677f;

}  // namespace

// Both tables are indexed by the value of AnimationType, so their order must follow the enum. A
// value outside 0 to 6 gives an empty string, not null.
const char* LCPlayerController::StateName(AnimationType type, bool isGirl) {
    static const char* const boy[] = {"boy_idle", "boy_walk", "boy_jump", "boy_turn",
                                      "boy_take", "boy_win",  "boy_lose"};
    static const char* const girl[] = {"girl_idle", "girl_walk", "girl_jump", "girl_turn",
                                       "girl_take", "girl_win",  "girl_lose"};
    const int index = static_cast<int>(type);
    if (index < 0 || index > 6) return "";
    return isGirl ? girl[index] : boy[index];
}

bool LCPlayerController::IsGirl() {
    const int gender = AccountStoreView::UserGender();
    // 0 and -1 show the boy; every other value, 2 as well as 1, shows the girl.
    return gender != 0 && gender != -1;
}

// --- The character interface ---------------------------------------------------------------------

void LCPlayerController::ShowHeadMarker(bool isShown) {
    if (engine::GameObject* arrow = headArrow.Get()) arrow->SetActive(isShown);
}

void LCPlayerController::SetPlayerToInitPos() {
    // Placed first, then put into idle, so the character does not stand on its start cell in the
    // last pose of the previous run.
    SetPlayerPos(initialPos.position, initialPos.direction);
    PlayAnimation(AnimationType::Idle, false);
}

// The routines end where they are: the character keeps the position and animation it had, and
// continuations they had still to call are not called. SetPlayerToInitPos brings it back to a
// known state.
void LCPlayerController::StopPlayerAction() { StopAllRoutines(); }

void LCPlayerController::PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                                               Continuation onFinished) {
    // Only a reference into the command. The routines take the destination by value, since they go
    // on running after this call has returned.
    const PlayerPositionAndDirection& destination = playerActionDetails.GetDestPos();
    switch (playerActionDetails.GetSituation()) {
        case Situation::Forward:
            StartRoutine(MoveForward(destination, isPlaySFX, std::move(onFinished)));
            return;
        case Situation::RotateLeft:
        case Situation::RotateRight:
            StartRoutine(RotatePlayerAnimation(destination.direction, std::move(onFinished)));
            return;
        case Situation::JumpUp:
        case Situation::JumpDown:
            // The game hears of a landing one frame after it.
            StartRoutine(JumpForward(destination, [this, onFinished = std::move(onFinished)] {
                // The extra frame is a routine of its own, started when the jump reports its
                // landing.
                StartRoutine(AfterOneFrame(onFinished));
            }));
            return;
        case Situation::CollectGoodCrystal:
            CollectCollectable(true, std::move(onFinished));
            return;
        case Situation::CollectBadCrystal:
            CollectCollectable(false, std::move(onFinished));
            return;
        case Situation::Idle:
            StartRoutine(PlayWaitAnim(std::move(onFinished)));
            return;
        case Situation::FallToWater:
        case Situation::FallToGround:
        case Situation::HitWall:
        case Situation::JumpToSameLevel:
            // A failed move is not acted out: the figure idles on its cell beside the sign.
            if (popupSignAnimator) StartRoutine(PlayCannotWalkPopupSignCoroutine());
            StartRoutine(PlayWaitAnim(std::move(onFinished)));
            return;
    }
}

void LCPlayerController::OnEndPointEnter() {
    // Arrival is reported to the game with this player's id, whereas leaving goes to the stage
    // result, without an id. Either is skipped when its receiver is gone.
    if (ICodingGameManager* game = codingGameManager.Get()) game->EndPointReached(playerId);
}

void LCPlayerController::OnEndPointExit() {
    if (IStageResult* result = stageResult.Get()) result->EndPointLeave();
}

// --- Own operations ----------------------------------------------------------------------------------

void LCPlayerController::SetColliderActive(bool isActive) {
    if (auto* collider = Owner().GetComponent<engine::BoxCollider>()) collider->SetEnabled(isActive);
}

void LCPlayerController::PlayAnimation(AnimationType type, bool isFirstAnim, bool /*isTurnLeft*/) {
    // Returns before anything is touched, so a skipped request leaves the playback speed as it was
    // too.
    if (CheckAlreadyIdle(type, isFirstAnim)) return;
    const float speed = AnimSpeed();
    engine::Animator* suit = spaceSuitAnimator.Get();
    if (suit != nullptr) suit->speed = speed;
    const bool girl = IsGirl();
    // Chosen anew at each call, so the figure's animator follows the account's gender. The suit
    // has one animator for both and depends on SetGenderAnimators having given it the matching
    // controller, because the state names differ by gender.
    animator = genderAnimator[girl ? 1 : 0];
    engine::Animator* body = animator.Get();
    if (body != nullptr) body->speed = speed;
    if (type == AnimationType::Walk) {
        // The walk factor comes on top of the game's speed, and the plain speed set above is
        // replaced. The next animation that is not a walk sets it back.
        const float walking = speed * core::GameDataConstant::walkingNormalAnimationSpeed;
        if (suit != nullptr) suit->speed = walking;
        if (body != nullptr) body->speed = walking;
    }
    const int index = static_cast<int>(type);
    if (index >= 0 && index <= 6) {
        const char* state = StateName(type, girl);
        if (body != nullptr) body->Play(state, 0);
        if (suit != nullptr) suit->Play(state, 0);
    }
    currentAnimType = type;
}

void LCPlayerController::SetGenderAnimators() {
    const std::size_t shown = IsGirl() ? 1 : 0;
    for (std::size_t i = 0; i < genderSpaceman.size(); ++i) {
        // Exactly the figure at the gender's index is switched on and the rest are switched off,
        // so a repeated call after a change of gender leaves no second figure showing.
        if (engine::GameObject* figure = genderSpaceman[i].Get()) figure->SetActive(i == shown);
    }
    animator = genderAnimator[shown];
    if (engine::Animator* suit = spaceSuitAnimator.Get()) suit->SetController(genderRuntimeAnimators[shown]);
}

void LCPlayerController::PlayStepSound() {
    if (engine::AudioSource* sound = stepSound.Get()) sound->Play();
}

void LCPlayerController::CollectCollectable(bool isGoodCrystal, Continuation onFinished) {
    if (isGoodCrystal) {
        // The star is counted before the animation starts, so it stands even if the routine is
        // stopped halfway. A bad crystal adds nothing.
        if (IStageResult* result = stageResult.Get()) result->AddStarCollect();
        StartRoutine(CollectCrystalAnimation(std::move(onFinished)));
    } else {
        StartRoutine(CollectBadCrystalAnim(std::move(onFinished)));
    }
}

// Idle comes before onFinished on purpose: onFinished may begin the next command at once, and an
// idle played after it would replace that command's animation.
PlayerCtrlBase::Continuation LCPlayerController::IdleThen(Continuation onFinished) {
    return [this, onFinished = std::move(onFinished)] {
        PlayAnimation(AnimationType::Idle, false);
        onFinished();
    };
}

// --- Routines ------------------------------------------------------------------------------------

engine::Routine LCPlayerController::MoveForward(PlayerPositionAndDirection destPos, bool playWalkingSound,
                                                Continuation onFinished) {
    return WalkTo(destPos, playWalkingSound, IdleThen(std::move(onFinished)));
}

engine::Routine LCPlayerController::RotatePlayerAnimation(Direction destRotation, Continuation onFinished) {
    // The false is the turn direction: here left and right turns play the same animation.
    return TurnTo(destRotation, core::GameDataConstant::rotateAnimationTime / AnimSpeed(), false,
                  IdleThen(std::move(onFinished)));
}

// A coroutine that outlives its caller's command, hence the destination by value. Along the ground
// it moves one unit in the facing direction; the height follows a sine over 135 degrees, so the
// path rises above the upper level and comes down onto it.
engine::Routine LCPlayerController::JumpForward(PlayerPositionAndDirection destPos, Continuation onFinished) {
    const engine::Vec3 from = WorldOf(currentPos.position);
    const engine::Vec3 to = WorldOf(destPos.position);
    const float rise = std::fabs(from.y - to.y);
    // Scaled so that the sine at 135 degrees, about 0.707, gives exactly the rise. For a rise of
    // 0.5 the arc is about 0.707, which is also how high the jump goes above the lower level.
    // Equal heights give 0 and a flat path.
    const float arc = rise / kSinThreeQuarterPi;
    const double duration = core::GameDataConstant::jumpingAnimationTime / AnimSpeed();
    const double start = Now();
    PlayAnimation(AnimationType::Jump, false);
    // Sent at take-off, with the cell the jump starts from.
    if (GameMapManagerBase* grid = stage.Get()) grid->PostLeavingActionFromTile(currentPos.position);
    engine::Vec3 step{1, 0, 0};  // Right, and any other direction
    if (destPos.direction == Direction::Left) step = {-1, 0, 0};
    if (destPos.direction == Direction::Down) step = {0, 0, -1};
    if (destPos.direction == Direction::Up) step = {0, 0, 1};
    const float threeQuarterPi = 0.75f * std::numbers::pi_v<float>;
    // Set for the time in the air only and cleared on landing.
    movingTo = destPos.position;
    // Time is measured from the start and not summed frame by frame, so rounding does not build
    // up. The first pass has elapsed 0 and draws the starting position; the epsilon still lets in
    // a frame that falls on the end.
    for (double elapsed = 0; elapsed <= duration + engine::Time::kEpsilon; elapsed = Now() - start) {
        const auto t = static_cast<float>(elapsed / duration);
        engine::Vec3 at = from + step * t;
        // Going up, the sine runs from 0 to 135 degrees: the peak comes at t = 2/3 and t = 1 gives
        // the upper level. Going down, the same curve runs backwards from the lower level: t = 0
        // gives the starting height, the peak comes at t = 1/3 and t = 1 gives the landing height.
        at.y = from.y < to.y ? from.y + std::sin(t * threeQuarterPi) * arc
                             : (from.y - rise) + std::sin((1 - t) * threeQuarterPi) * arc;
        GetTransform().SetLocalPosition(at);
        co_await engine::NextFrame{};
    }
    // The last frame in the loop usually falls short of the end, so the exact cell position is set
    // here. Without it small errors would remain after each jump.
    GetTransform().SetLocalPosition(to);
    movingTo.reset();
    // The landing is completed, with movingTo cleared and idle playing, before onFinished can
    // start another command.
    PlayAnimation(AnimationType::Idle, false);
    onFinished();
    co_await engine::NextFrame{};
}

engine::Routine LCPlayerController::CollectCrystalAnimation(Continuation onFinished) {
    // An exact comparison: any speed other than the fast-forward one gets the normal show time.
    // The time for the taking itself is the same in both cases.
    const bool fast = AnimSpeed() == kFastSpeed;
    return PickUpCrystal(true, kGoodCrystalTake, fast ? kGoodCrystalShowFast : kGoodCrystalShow,
                         std::move(onFinished));
}

engine::Routine LCPlayerController::CollectBadCrystalAnim(Continuation onFinished) {
    const bool fast = AnimSpeed() == kFastSpeed;
    return PickUpCrystal(false, kBadCrystalTake, fast ? kBadCrystalShowFast : kBadCrystalShow,
                         std::move(onFinished));
}

engine::Routine LCPlayerController::PlayWaitAnim(Continuation onFinished) {
    // This is a plain function, not a coroutine, so idle begins and the speed is read at the call;
    // the returned routine does nothing but wait and then call onFinished. A change of speed
    // during the wait does not alter its length.
    PlayAnimation(AnimationType::Idle, false);
    return WaitThen(core::GameDataConstant::stopAnimationTime / AnimSpeed(), std::move(onFinished));
}

engine::Routine LCPlayerController::PlayCannotWalkPopupSignCoroutine() {
    // The trigger names here and below must match kSignFail and kSignOff in AstronautModel, which
    // hold the same texts.
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger("SignFail");
    // A fixed time, not divided by the animation speed, so in fast-forward the sign takes up a
    // larger share of the wait or may outlast it.
    co_await engine::WaitSeconds{kFailSignSeconds};
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger("SignOff");
}

}  // namespace tw::world
