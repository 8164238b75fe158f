// The character of the single-player question game: a boy or girl astronaut (by the account's
// gender) inside a space suit tinted by player index. It acts out each outcome of the grid rules
// with a frame-stepped routine (walk, turn, jump, crystal pick-ups, wait, failure sign), whose
// durations are divided by the running game's animation speed, and reacts to the stage objects it
// touches through their trigger volumes' names (end point, fire, switch, crystals, magic boxes).
// Its parts are set by the character template. Routines run on the engine's main loop and end
// with the character (StopPlayerAction ends them without their continuation). Main thread only.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/Ref.h"
#include "world/character/AstronautController.h"

namespace tw::engine {
class Animator;
struct AnimatorController;
class AudioSource;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class LCPlayerController : public AstronautController {
public:
    static constexpr double kFailSignSeconds = 2.1;
    static constexpr double kGoodCrystalTake = 0.5;  // seconds; these crystal waits are not scaled
    static constexpr double kBadCrystalTake = 0.25;
    static constexpr double kBadCrystalShow = 0.6;
    static constexpr double kBadCrystalShowFast = 0.3;

    // The state name of an animation for the boy or the girl figure ("boy_walk", "girl_idle").
    static const char* StateName(AnimationType type, bool isGirl);
    // The girl figure for any gender but male (0) and undefined (-1).
    static bool IsGirl();

    void SetPlayerToInitPos() override;
    void StopPlayerAction() override;
    void PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                               Continuation onFinished) override;

    void SetColliderActive(bool isActive) override;
    // The figure's state of the animation, on the body and the suit; a walk plays faster.
    void PlayAnimation(AnimationType type, bool isFirstAnim, bool isTurnLeft = false) override;
    void SetGenderAnimators();
    void PlayStepSound() override;
    // Counts a good crystal on the stage result at once, then starts its pick-up; a bad crystal's
    // pick-up counts nothing.
    void CollectCollectable(bool isGoodCrystal, Continuation onFinished);

    // The outcome routines; each calls its continuation once at its end.
    engine::Routine MoveForward(PlayerPositionAndDirection destPos, bool playWalkingSound,
                                Continuation onFinished);
    engine::Routine RotatePlayerAnimation(GameMapGeneralInfo::Direction destRotation,
                                          Continuation onFinished);
    engine::Routine JumpForward(PlayerPositionAndDirection destPos, Continuation onFinished);
    engine::Routine CollectCrystalAnimation(Continuation onFinished);
    engine::Routine CollectBadCrystalAnim(Continuation onFinished);
    engine::Routine PlayWaitAnim(Continuation onFinished);
    engine::Routine PlayCannotWalkPopupSignCoroutine();

    // Parts, set by the character template.
    engine::Ref<engine::GameObject> headArrow;
    std::array<engine::Ref<engine::GameObject>, 2> genderSpaceman;  // boy, girl
    std::array<engine::Ref<engine::Animator>, 2> genderAnimator;    // boy's, girl's body
    std::array<std::shared_ptr<const engine::AnimatorController>, 2> genderRuntimeAnimators;  // the suit's
    engine::Ref<engine::Animator> popupSignAnimator;  // may be none: failures then only wait
    engine::Ref<engine::AudioSource> stepSound;

protected:
    const char* LogName() const override { return "LCPlayerController"; }
    void ShowHeadMarker(bool isShown) override;
    void PrepareFigure() override { SetGenderAnimators(); }
    // The game hears of the end point; the result of leaving it.
    void OnEndPointEnter() override;
    void OnEndPointExit() override;

private:
    // Idle after a walk, a turn or a jump, then the step's continuation.
    Continuation IdleThen(Continuation onFinished);

    engine::Ref<engine::Animator> animator;  // the shown figure's body (one of genderAnimator)
};

}  // namespace tw::world
