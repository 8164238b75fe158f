// The character of the created-map game: one astronaut suit whose state machine is driven by
// parameters (no named states but the idle one played on stop). It acts out the grid rules'
// outcomes with the shared astronaut routines, with its own turn and crystal timings and no jumps
// or failure sign: a failed move only waits. A walk onto an obstacle cell tells the game at once,
// then electrocutes the figure for 3 s (not scaled) and has the game reset the run; the step's
// continuation is then never called. It has no end-point contact: the game compares cells itself.
// Its parts are set by the character template. Main thread only.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Ref.h"
#include "world/character/AstronautController.h"
#include "world/creative/play/CSGameSessionLinks.h"

namespace tw::engine {
class AudioSource;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class CSPlayerController : public AstronautController {
public:
    // Seconds at speed 1 unless said otherwise.
    static constexpr double kTurnTime = 1.0;
    static constexpr double kWaitTime = 0.8;
    static constexpr double kCrystalTakeTime = 0.917;
    static constexpr double kElectrocuteSeconds = 3.0;  // not scaled by the speed
    // The suit's state machine.
    static constexpr const char* kIdleState = "Spaceman_Idle";
    static constexpr const char* kForceIdle = "ForceIdle";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kFail = "Fail";
    static constexpr const char* kFailTrigger = "FailTrigger";
    static constexpr const char* kTurnLeft = "TurnLeft";
    static constexpr const char* kTurnRight = "TurnRight";
    static constexpr const char* kCollect = "Collect";
    static constexpr const char* kWin = "Win";
    static constexpr const char* kDie = "Die";

    // Base placement on the start cell; no animation.
    void SetPlayerToInitPos() override;
    // Ends every routine (an electrocution included, whose reset then never comes), plays the idle
    // state and clears the state machine's flags and triggers.
    void StopPlayerAction() override;
    void PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                               Continuation onFinished) override;

    // The collider of the moving figure; the game switches it on for a run.
    void SetColliderActive(bool isActive) override;
    void PlayAnimation(AnimationType type, bool isFirstAnim, bool isTurnLeft) override;
    void PlayStepSound() override;
    void PlayElectrocuteSound();
    // Counts a good crystal on the created-map result at once, then starts its pick-up; a bad
    // crystal (never built on this stage) only waits.
    void CollectCollectable(bool isGoodCrystal, Continuation onFinished);

    engine::Routine MoveForward(PlayerPositionAndDirection destPos, bool playWalkingSound,
                                Continuation onFinished);
    engine::Routine RotatePlayerAnimation(GameMapGeneralInfo::Direction destRotation, bool isRotateLeft,
                                          Continuation onFinished);
    engine::Routine CollectCrystalAnimation(Continuation onFinished);
    engine::Routine PlayWaitAnim(Continuation onFinished);
    engine::Routine ElectrocuteCharacterCoroutine(StatusCallback onFinished);

    // Parts, set by the character template.
    engine::Ref<engine::GameObject> spacemanMovingObj;  // carries the collider
    engine::Ref<engine::AudioSource> audioSource;
    std::array<std::string, 2> sfxes;  // the step clip, the electrocution clip

    // Handed over by the created-map game that spawns the character; none: nobody counts.
    InterfaceRef<ICSGameResult> createdMapResult;

protected:
    const char* LogName() const override { return "CSPlayerController"; }

private:
    void PlayClip(const std::string& clip);
    // The game that spawned the character, as the created-map game; none for any other game.
    ICSCodingGameManager* CreatedMapGame() const;
    void ResetRunAfterTrap();
};

}  // namespace tw::world
