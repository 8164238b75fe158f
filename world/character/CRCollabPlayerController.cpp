/*
 * Drives the suit through animator parameters, while the figure inside it still plays its states
 * by name. MakeSuitController adds the parameters and transitions to a copy of the named-state
 * controller, InitPlayer puts that copy in place before the inherited set-up runs, and
 * PlayAnimation then sets flags and triggers. Since PlayAnimation is virtual, the inherited
 * routines for jumps, crystals and waits reach the suit by the same way. A walk is ended by
 * clearing its flag, which the forward move does on arrival and StopPlayerAction does when the
 * move is cut short.
 */
#include "world/character/CRCollabPlayerController.h"

#include "core/GameDataConstant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "world/character/AstronautModel.h"
#include "world/character/MaterialSlots.h"

namespace tw::world {

using Situation = GameMapGeneralInfo::PlayerActionSituation;
using Controller = engine::AnimatorController;
using Mode = Controller::Condition::Mode;

namespace {

// The trigger of an animation that plays once; none for the others.
const char* OneOffTrigger(AstronautController::AnimationType type, bool isTurnLeft) {
    using Type = AstronautController::AnimationType;
    // Idle and Walk are left out because they are steered by flags, and Lose because it needs a
    // flag as well as a trigger; PlayAnimation handles those three before it asks here.
    if (type == Type::Jump) return CRCollabPlayerController::kJump;
    if (type == Type::Turn)
        return isTurnLeft ? CRCollabPlayerController::kTurnLeft : CRCollabPlayerController::kTurnRight;
    if (type == Type::Take) return CRCollabPlayerController::kCollect;
    if (type == Type::Win) return CRCollabPlayerController::kWin;
    return nullptr;
}

}  // namespace

std::shared_ptr<const Controller> CRCollabPlayerController::MakeSuitController(const Controller& figureStates,
                                                                               bool isGirl) {
    // Works on a copy, so the controller passed in, which other characters may share, keeps its
    // plain named states.
    auto built = std::make_shared<Controller>(figureStates);
    const auto state = [isGirl](AnimationType type) { return std::string(StateName(type, isGirl)); };
    for (const char* flag : {kForceIdle, kWalk, kFail}) {
        // Parameters already present are left as they are and not declared twice.
        if (built->FindParameter(flag) == nullptr) built->AddParameter(flag, Controller::ParameterType::Bool);
    }
    for (const char* trigger : {kJump, kTurnLeft, kTurnRight, kCollect, kWin, kFailTrigger}) {
        if (built->FindParameter(trigger) == nullptr)
            built->AddParameter(trigger, Controller::ParameterType::Trigger);
    }
    const std::string idle = state(AnimationType::Idle);
    const std::string walk = state(AnimationType::Walk);
    // Idle and walk follow the one flag in both directions, so the suit stays in walk for as long
    // as the flag holds.
    built->AddTransition({idle, walk, {{kWalk}}});
    built->AddTransition({walk, idle, {{kWalk, Mode::IfNot}}});
    // No source state is named for these, so they are not tied to idle or walk as the pair above
    // is. Both turn triggers lead to the same turn state.
    built->AddTransition({"", state(AnimationType::Jump), {{kJump}}});
    built->AddTransition({"", state(AnimationType::Turn), {{kTurnLeft}}});
    built->AddTransition({"", state(AnimationType::Turn), {{kTurnRight}}});
    built->AddTransition({"", state(AnimationType::Take), {{kCollect}}});
    built->AddTransition({"", state(AnimationType::Win), {{kWin}}});
    built->AddTransition({"", state(AnimationType::Lose), {{kFailTrigger}}});
    for (const AnimationType once : {AnimationType::Jump, AnimationType::Turn, AnimationType::Take}) {
        // The two exits at the state's end have opposite conditions, so exactly one of them
        // applies: a jump that ends with "Walk" set goes on to walk, otherwise to idle. Win is not
        // in this list and has no exit of its own.
        built->AddTransition({state(once), walk, {{kWalk}}, true, 1});
        built->AddTransition({state(once), idle, {{kWalk, Mode::IfNot}}, true, 1});
    }
    // Lose has no wait for its end; it is left once "Fail" is off. That is why PlayAnimation must
    // have the flag on when it enters.
    built->AddTransition({state(AnimationType::Lose), idle, {{kFail, Mode::IfNot}}});
    built->defaultState = idle;
    return built;
}

void CRCollabPlayerController::InitPlayer(ICodingGameManager* manager, int newPlayerId,
                                          const PlayerPositionAndDirection& initPos, bool newIsPlaySFX,
                                          int newPlayerIndex) {
    // The template's suit plays named states; this suit is driven by its parameters instead.
    for (std::size_t figure = 0; figure < genderRuntimeAnimators.size(); ++figure) {
        const std::shared_ptr<const Controller>& states = genderRuntimeAnimators[figure];
        // The "ForceIdle" parameter doubles as the mark of a converted controller. Without this
        // test a second InitPlayer would add every transition again. Index 1 is the girl's, as in
        // the other gender arrays.
        if (states != nullptr && states->FindParameter(kForceIdle) == nullptr)
            genderRuntimeAnimators[figure] = MakeSuitController(*states, figure == 1);
    }
    // Must follow the conversion, so that from here on SetGenderAnimators can only hand the suit a
    // converted controller.
    LCPlayerController::InitPlayer(manager, newPlayerId, initPos, newIsPlaySFX, newPlayerIndex);
    MaterialSlots* lower = spacemanLower.Get();
    if (lower == nullptr || spacemanLowerMaterials.empty()) return;
    const auto count = static_cast<int>(spacemanLowerMaterials.size());
    // The double remainder keeps the index in range for negative numbers too, where C++ gives a
    // negative remainder: with 4 colours, 5 gives 1 and -1 gives 3. The empty list was ruled out
    // above, as a count of 0 would divide by zero.
    const engine::Colour colour =
        spacemanLowerMaterials[static_cast<std::size_t>(((playerIndex % count) + count) % count)];
    // One colour for each existing slot, so the number of slots does not change.
    lower->SetMaterials(std::vector<engine::Colour>(lower->GetMaterials().size(), colour));
}

void CRCollabPlayerController::ShowPlayer() {
    LCPlayerController::ShowPlayer();
    if (!isStartAnimatorEnabled) return;
    // Counted even when there is no suit animator to play it.
    ++entranceCount;
    if (engine::Animator* suit = spaceSuitAnimator.Get()) suit->SetTrigger(kEnterTrigger);
}

// A request to show the marker hides it as well, so inherited code can call this without knowing
// the difference.
void CRCollabPlayerController::ShowHeadMarker(bool /*isShown*/) { LCPlayerController::ShowHeadMarker(false); }

void CRCollabPlayerController::StopPlayerAction() {
    // The routines are stopped first; otherwise one still running could set the sign or the walk
    // flag again after the two lines below.
    LCPlayerController::StopPlayerAction();
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger(AstronautModel::kSignOff);
    if (engine::Animator* suit = spaceSuitAnimator.Get()) suit->SetBool(kWalk, false);
}

void CRCollabPlayerController::PlayAnimation(AnimationType type, bool isFirstAnim, bool isTurnLeft) {
    if (CheckAlreadyIdle(type, isFirstAnim)) return;
    const bool girl = IsGirl();
    const float speed =
        AnimSpeed() *
        (type == AnimationType::Walk ? core::GameDataConstant::walkingNormalAnimationSpeed : 1.0f);
    const int index = static_cast<int>(type);
    // The index test guards StateName, which gives an empty name outside 0 to 6.
    if (engine::Animator* body = genderAnimator[girl ? 1 : 0].Get();
        body != nullptr && index >= 0 && index <= 6) {
        body->speed = speed;
        body->Play(StateName(type, girl), 0);
    }
    if (engine::Animator* suit = spaceSuitAnimator.Get()) {
        suit->speed = speed;
        if (type == AnimationType::Idle) {
            // "Walk" is not cleared here. The forward move's callback does that just after this
            // call, and until then the suit remains in its walk state.
            suit->SetBool(kForceIdle, false);
        } else if (type == AnimationType::Walk) {
            suit->SetBool(kWalk, true);
        } else if (type == AnimationType::Lose) {
            // The trigger enters the lose state and the flag keeps it there. With the trigger
            // alone, the transition back to idle would already be satisfied on entry.
            suit->SetBool(kFail, true);
            suit->SetTrigger(kFailTrigger);
        } else if (const char* trigger = OneOffTrigger(type, isTurnLeft)) {
            suit->SetTrigger(trigger);
        }
    }
    currentAnimType = type;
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
            // Uses the same length that PlayWaitAnim works out for its wait: at double speed both
            // are halved. The single-player version shows the sign for a fixed time instead.
            // Without a sign the wait still runs, so onFinished is reached either way.
            if (popupSignAnimator) StartRoutine(ShowSignFor(seconds));
            StartRoutine(PlayWaitAnim(std::move(onFinished)));
            return;
        }
        case Situation::Forward:
            StartRoutine(MoveForward(playerActionDetails.GetDestPos(), isPlaySFX,
                                     [this, onFinished = std::move(onFinished)] {
                                         // The flag is cleared before onFinished, because
                                         // onFinished may start the next walk at once and a later
                                         // clear would cancel it.
                                         if (engine::Animator* suit = spaceSuitAnimator.Get())
                                             suit->SetBool(kWalk, false);
                                         onFinished();
                                     }));
            return;
        case Situation::RotateLeft:
        case Situation::RotateRight: {
            const bool isTurnLeft = playerActionDetails.GetSituation() == Situation::RotateLeft;
            // Calls TurnTo directly because the inherited RotatePlayerAnimation passes a fixed
            // false for the direction. The callback therefore has to bring in the idle step
            // itself, which IdleThen adds there.
            StartRoutine(TurnTo(playerActionDetails.GetDestPos().direction,
                                core::GameDataConstant::rotateAnimationTime / AnimSpeed(), isTurnLeft,
                                [this, onFinished = std::move(onFinished)] {
                                    PlayAnimation(AnimationType::Idle, false);
                                    onFinished();
                                }));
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
    // The reference is looked up again after the wait, as the sign may have gone in the meantime.
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger(AstronautModel::kSignOff);
}

}  // namespace tw::world
