// The character of the classroom's shared-device game: the single-player astronaut, one per player
// on the same stage, told apart by its suit colour (the player index). It enters with an entrance
// when its player joins, shows its failure sign for exactly as long as it waits beside it, and a
// stop takes the sign down, so a stopped run never leaves one standing. It has no head marker: on
// a shared screen no character is "yours". Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/render/Colour.h"
#include "world/character/LCPlayerController.h"

namespace tw::engine {
struct AnimatorController;
}

namespace tw::world {

class CRCollabPlayerController : public LCPlayerController {
public:
    // The suit's trigger that plays the entrance.
    static constexpr const char* kEnterTrigger = "Enter";
    // The suit's parameters: its one state machine goes where they lead.
    static constexpr const char* kForceIdle = "ForceIdle";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kFail = "Fail";
    static constexpr const char* kJump = "Jump";
    static constexpr const char* kTurnLeft = "TurnLeft";
    static constexpr const char* kTurnRight = "TurnRight";
    static constexpr const char* kCollect = "Collect";
    static constexpr const char* kWin = "Win";
    static constexpr const char* kFailTrigger = "FailTrigger";

    // The figure's named states (StateName) with the parameters above and the transitions they
    // drive: walk while "Walk" holds, the one-off states back to walk or idle at their end.
    static std::shared_ptr<const engine::AnimatorController> MakeSuitController(
        const engine::AnimatorController& figureStates, bool isGirl);

    // The single-player set-up, then the lower body (when the template has one) takes the
    // player's colour too, so that children tell their characters apart from across the table.
    void InitPlayer(ICodingGameManager* manager, int newPlayerId, const PlayerPositionAndDirection& initPos,
                    bool newIsPlaySFX, int newPlayerIndex) override;
    // Activates the character; with the entrance switched on it plays the entrance.
    void ShowPlayer() override;
    // Every routine stopped, then the sign taken down and the walk ended (a stopped walk never
    // reaches the end that would end it).
    void StopPlayerAction() override;
    // Sets the suit's parameters (the figure inside plays the named state), after the playback
    // speed: the game's speed, a walk's faster.
    void PlayAnimation(AnimationType type, bool isFirstAnim, bool isTurnLeft = false) override;
    // As the single-player character, but a blocked move shows its sign for the wait's length, a
    // turn says which way it goes, and a walk's end clears "Walk".
    void PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                               Continuation onFinished) override;

    // Whether ShowPlayer plays the entrance: on when a player joins, off when a game restarts
    // with everyone already joined.
    void SetCharacterStartAnimatorEnable(bool isEnabled) { isStartAnimatorEnabled = isEnabled; }
    bool GetIsCharacterStartAnimatorEnabled() const { return isStartAnimatorEnabled; }
    // How often the entrance was played, for the scene's checks.
    int GetEntranceCount() const { return entranceCount; }

    // The lower body's parts (both legs) and their colours by player index; either may be empty.
    engine::Ref<MaterialSlots> spacemanLower;
    std::vector<engine::Colour> spacemanLowerMaterials;

protected:
    const char* LogName() const override { return "CRCollabPlayerController"; }
    void ShowHeadMarker(bool isShown) override;

private:
    engine::Routine ShowSignFor(double seconds);

    bool isStartAnimatorEnabled = false;
    int entranceCount = 0;
};

}  // namespace tw::world
