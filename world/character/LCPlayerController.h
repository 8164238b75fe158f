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
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/physics/TriggerHandler.h"
#include "platform/engine/render/Colour.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::engine {
class Animator;
struct AnimatorController;
class AudioSource;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class MaterialSlots;

class LCPlayerController : public PlayerCtrlBase, public engine::TriggerHandler {
public:
    enum class AnimationType { Idle = 0, Walk = 1, Jump = 2, Turn = 3, Take = 4, Win = 5, Lose = 6 };

    static constexpr double kFailSignSeconds = 2.1;
    static constexpr double kGoodCrystalTake = 0.5;  // seconds; these crystal waits are not scaled
    static constexpr double kGoodCrystalShow = 0.5;
    static constexpr double kGoodCrystalShowFast = 0.05;
    static constexpr double kBadCrystalTake = 0.25;
    static constexpr double kBadCrystalShow = 0.6;
    static constexpr double kBadCrystalShowFast = 0.3;

    // The state name of an animation for the boy or the girl figure ("boy_walk", "girl_idle").
    static const char* StateName(AnimationType type, bool isGirl);
    // The girl figure for any gender but male (0) and undefined (-1).
    static bool IsGirl();

    using PlayerCtrlBase::PlayCommand;
    using PlayerCtrlBase::UpdateCurrentPos;

    void InitAdditionalConfig(const AdditionalConfigArray& additionalConfigArray) override;
    void ShowPlayer() override;
    void HidePlayer() override;
    void SetPlayerToInitPos() override;
    void StopPlayerAction() override;
    void PlayCommand(CommandActions commandActions, StatusCallback onFinished) override;
    void PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                               Continuation onFinished) override;
    void UpdateCurrentPos(const PlayerActionDetails& playerActionDetails) override;
    void DoEndGameAction() override;
    bool CheckCurrentIfCondition(IfTypeEnum ifType) override;
    void InitPlayer(ICodingGameManager* manager, int newPlayerId, const PlayerPositionAndDirection& initPos,
                    bool newIsPlaySFX, int newPlayerIndex) override;

    void SetColliderActive(bool isActive);
    // Places the character on a cell with a facing; `currentPos` becomes `initialPos`.
    void SetPlayerPos(const Position& position, GameMapGeneralInfo::Direction direction);
    void PlayAnimation(AnimationType type, bool isFirstAnim);
    void SetGenderAnimators();
    void PlayStepSound();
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

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    AnimationType GetCurrentAnimType() const { return currentAnimType; }
    int GetPlayerNum() const { return playerNum; }

    // Parts, set by the character template.
    engine::Ref<engine::GameObject> headArrow;
    engine::Ref<engine::GameObject> playerObject;  // carries the facing
    engine::Ref<engine::Animator> spaceSuitAnimator;
    AnimationType defaultAnimationType = AnimationType::Idle;
    std::array<engine::Ref<engine::GameObject>, 2> genderSpaceman;  // boy, girl
    std::array<engine::Ref<engine::Animator>, 2> genderAnimator;    // boy's, girl's body
    std::array<std::shared_ptr<const engine::AnimatorController>, 2> genderRuntimeAnimators;  // the suit's
    engine::Ref<MaterialSlots> spacemanHelmet;
    engine::Ref<MaterialSlots> spacemanUpper;
    std::vector<engine::Colour> spacemanHelmetMaterials;  // by player index; may be empty
    std::vector<engine::Colour> spacemanUpperMaterials;
    engine::Ref<engine::Animator> popupSignAnimator;  // may be none: failures then only wait
    engine::Ref<engine::AudioSource> stepSound;

private:
    engine::Routine AfterOneFrame(Continuation onFinished);
    engine::Routine PickUpCrystal(bool isGoodCrystal, Continuation onFinished);
    void TintSuit();
    engine::Vec3 WorldOf(const Position& cell) const;
    double Now() const;

    int playerNum = 0;                       // item 0 of the configuration array
    engine::Ref<engine::Animator> animator;  // the shown figure's body (one of genderAnimator)
    AnimationType currentAnimType = AnimationType::Idle;
};

}  // namespace tw::world
