/*
 * Runs the created-map astronaut on a real map and checks it frame by frame. The fixture loads the
 * map, spawns characters and stands in for the game, whose counters show what the character
 * reported. The tests send outcomes through PlayCommand or FramesUntilCallback, advance the engine
 * with Frames, then read the animator, the position and the counters. The frame counts rest on the
 * fixed 1/30 s clock and a speed of 2.5, so a changed duration constant shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/physics/Collider.h"
#include "world/creative/play/CSStageModels.h"
#include "world/creative/play/testing/CSStageFixture.h"
#include "world/testing/CharacterCallbacks.h"

namespace tw::world {
namespace {

using Situation = GameMapGeneralInfo::PlayerActionSituation;
using Direction = GameMapGeneralInfo::Direction;
using Outcome = GameMapGeneralInfo::PlayerActionDetails;
using Anim = CSPlayerController::AnimationType;
// On this map Down lowers y, from (5, 11) to (5, 10), and Left raises x, from (5, 11) to (6, 11).
constexpr Direction U = Direction::Up, R = Direction::Right, D = Direction::Down, L = Direction::Left;

// On data/maps/created/created_obstacle_maze.json: the start (5, 11) faces down; (6, 11) and
// (6, 10) hold obstacles, (5, 10) is a plain tile and (7, 11) a crystal.
class CSPlayerControllerTest : public testing::CSStageFixture {
protected:
    CSPlayerControllerTest() {
        LoadMap("created/created_obstacle_maze.json");
        testing::RecordTrackerEvents(trackerEvents);
    }

    // The default limit of 150 frames is 5 s of real time, far above the 14 frames of the longest
    // outcome in the table below.
    int FramesUntilCallback(CSPlayerController& character, const Outcome& outcome, int limit = 150) {
        return testing::FramesUntilCallback(GetEngine(), character, outcome, limit);
    }
    engine::Animator& Suit(CSPlayerController& character) { return *character.spaceSuitAnimator.Get(); }
    std::vector<std::string> PlayedClips() { return engine::AudioSystem::Get().Recorder()->PlayedClips(); }

    std::vector<std::string> trackerEvents;
};

// At speed 2.5 on the fixed 1/30 s clock: a walk 0.8 / 2.5 = 0.32 s, a turn 1.0 / 2.5 = 0.4 s
// (done on the first frame past it), a wait 0.32 s for every move that is not acted out, and a
// crystal 0.917 / 2.5 s then 0.05 s.
TEST_F(CSPlayerControllerTest, EachOutcomeCallsBackAfterItsCreatedMapDuration) {
    struct Case {
        const char* what;
        State from;
        Outcome outcome;
        // A duration is rounded up to whole frames: 0.32 s is 9.6 frames, so 10. The crystal's two
        // parts round up separately: 0.3668 s takes 12 frames and 0.05 s takes 2, which gives 14.
        int frames;
    };
    const Case cases[] = {
        {"walk", {{5, 11, 0}, D}, {{{5, 10, 0}, D}, Situation::Forward}, 10},
        {"turn left", {{5, 11, 0}, D}, {{{5, 11, 0}, R}, Situation::RotateLeft}, 13},
        {"turn right", {{5, 11, 0}, D}, {{{5, 11, 0}, L}, Situation::RotateRight}, 13},
        {"wait", {{5, 11, 0}, D}, {{{5, 11, 0}, D}, Situation::Idle}, 10},
        {"hit wall", {{5, 11, 0}, U}, {{{5, 12, 0}, U}, Situation::HitWall}, 10},
        {"jump up", {{5, 11, 0}, D}, {{{5, 10, 1}, D}, Situation::JumpUp}, 10},
        {"jump down", {{5, 11, 0}, D}, {{{5, 10, 0}, D}, Situation::JumpDown}, 10},
        {"bad crystal", {{5, 11, 0}, D}, {{{5, 11, 0}, D}, Situation::CollectBadCrystal}, 10},
        {"good crystal", {{7, 11, 0}, D}, {{{7, 11, 0}, D}, Situation::CollectGoodCrystal}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one map and one game, so the map objects are reset for each case while
        // the game's counters run on through the whole table.
        Stage().ResetObjectsInMap();
        CSPlayerController& character = SpawnCharacter(c.from);
        const engine::Vec3 before = character.GetTransform().LocalPosition();
        EXPECT_EQ(FramesUntilCallback(character, c.outcome), c.frames);
        // Some waiting outcomes name another cell, such as (5, 10, 1) for the jump up. The figure
        // must still stay put, because only the walk acts on the destination.
        if (c.outcome.GetSituation() != Situation::Forward) {
            EXPECT_EQ(character.GetTransform().LocalPosition(), before) << "not moved";
        }
        EXPECT_EQ(character.Owner().FindChild("PopupSign"), nullptr) << "no failure sign";
        character.Owner().Destroy();
        Frames(1);
    }
    // The total over the whole table: the bad crystal went through PlayWaitAnim and must have
    // added nothing.
    EXPECT_EQ(game->collectedCrys, 1) << "only the good crystal counts";
    EXPECT_EQ(std::count(trackerEvents.begin(), trackerEvents.end(),
                         "trigger_game_collect_item item_type=good_crystal"),
              1);
}

TEST_F(CSPlayerControllerTest, TurnsSetTheirOwnTriggersAndAWalkEndsWithoutIdle) {
    CSPlayerController& character = SpawnCharacter({{5, 11, 0}, D});
    EXPECT_TRUE(Suit(character).IsInState(CSPlayerController::kIdleState));
    // Facing down, the character's left is the map's right, so a left turn ends at R.
    FramesUntilCallback(character, {{{5, 11, 0}, R}, Situation::RotateLeft});
    EXPECT_EQ(character.GetCurrentAnimType(), Anim::Turn) << "a turn never plays idle";
    EXPECT_EQ(character.playerObject->GetTransform().LocalRotation(),
              GameMapGeneralInfo::GetRotationByDirection(R));
    character.PlayCommand(Outcome{{{5, 11, 0}, D}, Situation::RotateRight}, [] {});
    // Two frames in, the 13-frame turn is still under way, so its state can be seen. The 20 frames
    // after the check carry it past its end.
    Frames(2);
    EXPECT_TRUE(Suit(character).IsInState("Spaceman_TurnRight"));
    Frames(20);

    character.PlayCommand(Outcome{{{5, 10, 0}, D}, Situation::Forward}, [] {});
    Frames(2);
    EXPECT_TRUE(Suit(character).GetBool(CSPlayerController::kWalk));
    EXPECT_TRUE(Suit(character).IsInState("Spaceman_Walk"));
    // With the 2 frames before, 12 have passed, beyond the 10 that the walk needs.
    Frames(10);
    EXPECT_FALSE(Suit(character).GetBool(CSPlayerController::kWalk));
    EXPECT_EQ(character.GetCurrentAnimType(), Anim::Walk) << "the walk's end plays no idle";
    EXPECT_EQ(character.GetTransform().LocalPosition(), Stage().ConvertToGameBaseCoor({5, 10, 0}));

    character.DoEndGameAction();
    Frames(1);
    EXPECT_TRUE(Suit(character).IsInState("Spaceman_Win"));
    // The win state has no transition of its own to idle, so this checks that the stop enters idle
    // directly.
    character.StopPlayerAction();
    Frames(1);
    EXPECT_TRUE(Suit(character).IsInState(CSPlayerController::kIdleState));
}

// The game hears of the obstacle before the walk's first frame; 0.32 s of walk and 3 s of
// electrocution (unscaled) later it is asked to reset the run, and the step never completes.
TEST_F(CSPlayerControllerTest, AWalkOntoAnObstacleElectrocutesAndAsksTheGameToReset) {
    Prefs().SetInt("useSound", 1);
    GetEngine().GetTime().SetTimeScale(2);  // the electrocution's 3 s are not scaled
    CSPlayerController& character = SpawnCharacter({{5, 11, 0}, D});
    // Turns the figure from down to left first, so that the obstacle cell (6, 11) lies straight
    // ahead.
    FramesUntilCallback(character, {{{5, 11, 0}, L}, Situation::RotateRight});
    bool completed = false;
    character.PlayCommand(Outcome{{{6, 11, 0}, L}, Situation::Forward}, [&completed] { completed = true; });
    // No frame has run since PlayCommand, so the report must come from the call itself and not
    // from the walk routine.
    EXPECT_EQ(game->obstacleReports, 1) << "told at once";
    int resetFrame = -1;
    game->onTrapReset = [&] { resetFrame = static_cast<int>(GetEngine().GetTime().FrameCount()); };
    const auto start = GetEngine().GetTime().FrameCount();
    // At time scale 2 the walk's 0.32 s pass in 4.8 frames, so 5. After 10 frames the
    // electrocution is under way.
    Frames(10);
    EXPECT_TRUE(Suit(character).IsInState("Spaceman_Die"));
    // Makes 110 frames in all, past the reset expected around frame 95.
    Frames(100);
    EXPECT_EQ(game->trapResets, 1);
    EXPECT_FALSE(completed);
    // Walk frames at a doubled game clock, then 90 frames of real time.
    EXPECT_NEAR(resetFrame - static_cast<int>(start), 5 + 90, 2);
    const std::vector<std::string> clips = PlayedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), CSStageModels::kElectrocuteClip), clips.end());
    EXPECT_EQ(character.GetCurrentPos().position, Position(5, 11, 0)) << "the cell in front of the obstacle";
}

TEST_F(CSPlayerControllerTest, AStopDuringTheElectrocutionEndsItWithoutAReset) {
    CSPlayerController& character = SpawnCharacter({{5, 11, 0}, L});
    character.PlayCommand(Outcome{{{6, 11, 0}, L}, Situation::Forward}, [] {});
    // The time scale is normal here, so the walk takes 10 frames and the stop falls about 10
    // frames into the electrocution.
    Frames(20);
    character.StopPlayerAction();
    // The electrocution had about 80 frames left, so 120 would show a reset that had survived the
    // stop.
    Frames(120);
    EXPECT_EQ(game->obstacleReports, 1);
    EXPECT_EQ(game->trapResets, 0);
    EXPECT_FALSE(Suit(character).GetBool(CSPlayerController::kWalk));
    EXPECT_TRUE(Suit(character).IsInState(CSPlayerController::kIdleState));
}

TEST_F(CSPlayerControllerTest, TheColliderFollowsTheConfigurationAndTheEndPointIsIgnored) {
    CSPlayerController& character = SpawnCharacter({{5, 11, 0}, D});
    auto* collider = character.Owner().GetComponent<engine::BoxCollider>();
    // MakeCharacter builds the collider switched off, so finding it on shows that spawning through
    // the fixture has enabled it.
    EXPECT_TRUE(collider->Enabled());
    character.SetColliderActive(false);
    EXPECT_FALSE(collider->Enabled());
    character.SetPlayerPos({11, 5, 0}, R);
    character.SetColliderActive(true);
    // Gives the engine several frames with the collider on, in which a contact would have been
    // reported.
    for (int i = 0; i < 5; ++i) Frames(1);
    EXPECT_EQ(game->endPointReports, 0) << "the game compares cells itself";
}

}  // namespace
}  // namespace tw::world
