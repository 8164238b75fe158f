// The interface every character implements: the game managers hand it one outcome of the grid
// rules at a time (PlayCommand) and it acts the outcome out, applies it to its logical cell and
// then calls back; a stop cancels the outcome in flight without a callback. The character's
// object carries its position, a child (`playerObject`) its facing. A scene component made from
// the scene's character template and reused across games of the scene; main thread only.
#pragma once

#include <functional>

#include "commands/CommandDetails.h"
#include "commands/IIfConditionEvaluator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/GameMapGeneralInfo.h"
#include "world/GameSessionLinks.h"
#include "world/character/PlayerCtrlEnum.h"

namespace tw::world {

class GameMapManagerBase;

class PlayerCtrlBase : public engine::Component, public commands::IIfConditionEvaluator {
public:
    using PlayerPositionAndDirection = GameMapGeneralInfo::PlayerPositionAndDirection;
    using PlayerActionDetails = GameMapGeneralInfo::PlayerActionDetails;
    using PlayerActionSituation = GameMapGeneralInfo::PlayerActionSituation;
    using CommandActions = commands::CommandDetails::CommandActions;
    using IfTypeEnum = commands::CommandDetails::IfTypeEnum;
    using AdditionalConfigArray = PlayerCtrlEnum::AdditionalConfigArray;
    using Continuation = std::function<void()>;
    using StatusCallback = std::function<void(PlayerCtrlEnum::AnimFinishStatus)>;

    int GetPlayerId() const { return playerId; }
    PlayerPositionAndDirection GetCurrentPos() const { return currentPos; }
    void UpdateCurrentPos(const PlayerPositionAndDirection& newPos) { currentPos = newPos; }
    // Acts out one outcome and returns at once; when the animation is over the outcome is applied
    // to the logical cell (UpdateCurrentPos) and then `onFinished` (may be empty) runs.
    void PlayCommand(const PlayerActionDetails& playerActionDetails, Continuation onFinished);

    // The three-item array of the game manager ({player number, head marker, collider}).
    virtual void InitAdditionalConfig(const AdditionalConfigArray& additionalConfigArray) = 0;
    virtual void ShowPlayer() = 0;
    virtual void HidePlayer() = 0;
    // Onto `initialPos` (world position and facing); `currentPos` becomes it too.
    virtual void SetPlayerToInitPos() = 0;
    // Ends every routine at once; no continuation is called.
    virtual void StopPlayerAction() = 0;
    // Declared for playing a bare command; characters do nothing and never call back.
    virtual void PlayCommand(CommandActions commandActions, StatusCallback onFinished) = 0;
    // Animates the outcome and calls `onFinished` once when done.
    virtual void PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                                       Continuation onFinished) = 0;
    // Applies the outcome to `currentPos` (every character by the rule of ApplyOutcome).
    virtual void UpdateCurrentPos(const PlayerActionDetails& playerActionDetails) = 0;
    // The win: stop, then the win animation.
    virtual void DoEndGameAction() = 0;
    bool CheckCurrentIfCondition(IfTypeEnum ifType) override = 0;
    // Stores the game, ids, start and sound switch, then SetPlayerToInitPos. Characters extend it
    // and call it first. `codingGameManager` may be none (speed 1).
    virtual void InitPlayer(ICodingGameManager* codingGameManager, int newPlayerId,
                            const PlayerPositionAndDirection& initPos, bool newIsPlaySFX, int newPlayerIndex);

    const PlayerPositionAndDirection& GetInitialPos() const { return initialPos; }
    int GetPlayerIndex() const { return playerIndex; }
    bool GetIsPlaySFX() const { return isPlaySFX; }

    // Neighbours, handed over by the game manager that spawns the character, before InitPlayer.
    engine::Ref<GameMapManagerBase> stage;   // cell positions, if conditions, the objects stepped on
    InterfaceRef<IStageResult> stageResult;  // hears of crystals and the end point left; may be none

protected:
    // The shared rule: the destination becomes the logical cell only for a step, a turn or a jump
    // up or down; any failure, crystal or idle leaves the character where it was.
    static PlayerPositionAndDirection ApplyOutcome(const PlayerPositionAndDirection& current,
                                                   const PlayerActionDetails& outcome);
    // The running game's animation speed; 1 without a game.
    float AnimSpeed() const;

    int playerId = 0;                                    // the id the game manager knows this character by
    bool isPlaySFX = false;                              // whether walks play the step sound
    int playerIndex = 0;                                 // place in the spawn list; chooses the suit colours
    InterfaceRef<ICodingGameManager> codingGameManager;  // the running game; its speed divides durations
    PlayerPositionAndDirection initialPos;               // the start cell and facing from the map
    PlayerPositionAndDirection
        currentPos;  // logical state: changed by UpdateCurrentPos and SetPlayerToInitPos only
};

}  // namespace tw::world
