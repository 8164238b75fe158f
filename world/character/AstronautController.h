// What the astronaut characters share: the figure on its cell with a child that carries its facing,
// the three-item configuration array, the suit's tint by player index, the walk, turn, crystal
// pick-up and wait routines, and the contacts with the stage objects' trigger volumes. The
// single-player and created-map characters derive from it and say how their suit animates, how a
// step sounds and what an end point does. Parts are set by the character template. Routines run on
// the engine's main loop and end with the character (StopPlayerAction ends them without their
// continuation). Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/physics/TriggerHandler.h"
#include "platform/engine/render/Colour.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::engine {
class Animator;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class MaterialSlots;

class AstronautController : public PlayerCtrlBase, public engine::TriggerHandler {
public:
    enum class AnimationType { Idle = 0, Walk = 1, Jump = 2, Turn = 3, Take = 4, Win = 5, Lose = 6 };

    // A good crystal's message shows this long before the crystal goes (seconds, not scaled).
    static constexpr double kGoodCrystalShow = 0.5;
    static constexpr double kGoodCrystalShowFast = 0.05;  // at the fast-forward speed

    using PlayerCtrlBase::PlayCommand;
    using PlayerCtrlBase::UpdateCurrentPos;

    // Item 0 becomes the player number, item 2 switches the collider; item 1 goes to ShowHeadMarker.
    void InitAdditionalConfig(const AdditionalConfigArray& additionalConfigArray) override;
    void ShowPlayer() override;
    void HidePlayer() override;
    void PlayCommand(CommandActions commandActions, StatusCallback onFinished) override;
    void UpdateCurrentPos(const PlayerActionDetails& playerActionDetails) override;
    bool CheckCurrentIfCondition(IfTypeEnum ifType) override;
    // StopPlayerAction, then the win animation.
    void DoEndGameAction() override;
    // The base set-up, the figure (PrepareFigure), the default animation as the first, the suit's tint.
    void InitPlayer(ICodingGameManager* manager, int newPlayerId, const PlayerPositionAndDirection& initPos,
                    bool newIsPlaySFX, int newPlayerIndex) override;

    // The collider that touches the stage's trigger volumes.
    virtual void SetColliderActive(bool isActive) = 0;
    // Sets the suit going in an animation; `isTurnLeft` says which way a turn goes.
    virtual void PlayAnimation(AnimationType type, bool isFirstAnim, bool isTurnLeft) = 0;
    virtual void PlayStepSound() = 0;
    // Places the character on a cell with a facing; `currentPos` becomes `initialPos`.
    void SetPlayerPos(const Position& position, GameMapGeneralInfo::Direction direction);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    AnimationType GetCurrentAnimType() const { return currentAnimType; }
    int GetPlayerNum() const { return playerNum; }

    // Parts, set by the character template.
    engine::Ref<engine::GameObject> playerObject;  // carries the facing
    engine::Ref<engine::Animator> spaceSuitAnimator;
    AnimationType defaultAnimationType = AnimationType::Idle;
    engine::Ref<MaterialSlots> spacemanHelmet;
    engine::Ref<MaterialSlots> spacemanUpper;
    std::vector<engine::Colour> spacemanHelmetMaterials;  // by player index; may be empty
    std::vector<engine::Colour> spacemanUpperMaterials;

protected:
    // The class name that starts the character's log lines ("LCPlayerController").
    virtual const char* LogName() const = 0;
    // True, with the log line, for an idle asked for while idle (the first animation excepted).
    bool CheckAlreadyIdle(AnimationType type, bool isFirstAnim) const;
    // Item 1 of the configuration array: the marker above the head, for characters that have one.
    virtual void ShowHeadMarker(bool /*isShown*/) {}
    // Chooses the figure inside the suit before its first animation, for characters that have several.
    virtual void PrepareFigure() {}
    // The character entered the "endPoint" volume while its move ends in the end's cell, or left
    // it after that.
    virtual void OnEndPointEnter() {}
    virtual void OnEndPointExit() {}
    // The helmet rim and the chest panel take the colour of the player index.
    void TintSuit();
    engine::Vec3 WorldOf(const Position& cell) const;
    double Now() const;

    // Walks to `destPos` in walkingAnimationTime / speed: faces it, plays the step sound (when asked
    // and the sound setting is on) and the walk, lets the stage know the start cell is left, then
    // lands on the cell and calls `atEnd`.
    engine::Routine WalkTo(PlayerPositionAndDirection destPos, bool playWalkingSound, Continuation atEnd);
    // Turns the facing from `currentPos` to `destRotation` in `seconds` with the turn animation,
    // calls `atEnd` and ends on the next frame.
    engine::Routine TurnTo(GameMapGeneralInfo::Direction destRotation, double seconds, bool isTurnLeft,
                           Continuation atEnd);
    // The take animation, `takeSeconds`, then the crystal's effect; a good crystal then shows its
    // message for `showSeconds`, leaves the stage with the crystal sound, calls back and is reported
    // a frame later; a bad one stays, waits `showSeconds` and calls back. Without a crystal on the
    // cell: an error and the call back at once.
    engine::Routine PickUpCrystal(bool isGoodCrystal, double takeSeconds, double showSeconds,
                                  Continuation onFinished);
    engine::Routine WaitThen(double seconds, Continuation onFinished);
    engine::Routine AfterOneFrame(Continuation onFinished);

    // The cell the character's move ends in: the destination while it walks or jumps, else its
    // own cell. Objects react to the character only when it is their own cell, so a volume met on
    // the level above or below, or passed in a jump's arc, does nothing.
    Position MoveEndCell() const { return movingTo.value_or(currentPos.position); }

    int playerNum = 0;  // item 0 of the configuration array
    AnimationType currentAnimType = AnimationType::Idle;
    std::optional<Position> movingTo;  // set by the walk and the jump while they run

private:
    // Whether the object standing on its cell at `placed` (its local position names the cell) is
    // where the character's move ends.
    bool EndsMoveAt(const engine::GameObject* placed) const;
    bool isOnEndPoint = false;  // an accepted enter of the end's volume, not yet left
};

}  // namespace tw::world
