/*
 * Plays a character on a loaded stage map, frame by frame on the test engine, and checks what each
 * outcome does to its cell, its drawn position, the stage and the game. The fixture loads the map
 * and starts recording tracker events; a test then spawns a character and either hands it a
 * ready-made outcome or has a list of actions turned into outcomes and run in turn. Stage, game,
 * result and preferences are shared by all the characters of one test, so loops over cases reset
 * whatever an earlier case changed. The last tests leave the stage aside and compare joint poses
 * and rotation arcs, mostly bit by bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/physics/Collider.h"
#include "world/CollectableItem.h"
#include "world/character/AstronautController.h"
#include "world/character/AstronautModel.h"
#include "world/character/AstronautParts.h"
#include "world/character/MaterialSlots.h"
#include "world/stage/StagePalette.h"
#include "world/testing/CharacterCallbacks.h"
#include "world/testing/StageSceneFixture.h"

namespace tw::world {
namespace {

using engine::GameObject;
using Situation = GameMapGeneralInfo::PlayerActionSituation;
using Direction = GameMapGeneralInfo::Direction;
using Anim = LCPlayerController::AnimationType;
using Walkable = GameMapManagerBase::WalkableStatus;
// Left has no short name because no character starts facing that way; tests reach it with
// RotateLeft from Up.
constexpr Direction U = Direction::Up, R = Direction::Right, D = Direction::Down;

// On data/maps/stages/stage_every_tile.json (see GameMapManagerBaseTest for its layout).
class LCPlayerControllerTest : public testing::StageSceneFixture {
protected:
    // The map is loaded before each test body. A test that takes a crystal or opens the door and
    // then needs the first state again has to load the map or create its objects once more.
    LCPlayerControllerTest() {
        LoadMap("stages/stage_every_tile.json");
        testing::RecordTrackerEvents(trackerEvents);
    }

    // The default limit of 120 frames is four seconds on the 1/30 s clock; the longest single
    // outcome expected here takes 30.
    int FramesUntilCallback(LCPlayerController& character, const Outcome& outcome, int limit = 120) {
        return testing::FramesUntilCallback(GetEngine(), character, outcome, limit);
    }
    std::vector<std::string> PlayedClips() { return engine::AudioSystem::Get().Recorder()->PlayedClips(); }

    // Filled by the recorder set up in the constructor. Each test has its own fixture object, so
    // the list starts empty and may be compared whole.
    std::vector<std::string> trackerEvents;
};

// The durations divided by the speed, on the fixed 1/30 s clock: a walk or a turn ends on the first
// frame past 0.8 / speed, a jump one frame after its landing past 0.65 / speed, a wait on the frame
// that reaches 0.8 / speed; the crystal waits are not scaled, save the last one at speed 2.5.
TEST_F(LCPlayerControllerTest, EachOutcomeCallsBackOnTheFrameItsDurationGives) {
    struct Case {
        const char* what;
        State from;
        Outcome outcome;
        float speed;
        int frames;
    };
    // At speed 1.5 a walk lasts 0.533 s, exactly 16 frames, so the first frame past it is 17; at
    // 2.5 it lasts 0.32 s, or 9.6 frames, and ends on 10. A jump at 1.5 lasts 13 frames, is past
    // them on 14 and calls back on 15. A bad crystal takes 0.25 s, rounded up to 8 frames, then
    // 0.6 s or 18 frames, 26 in all; at 2.5 the second wait is 0.3 s or 9 frames, giving 17.
    // Hitting a wall costs the same as a wait.
    const Case cases[] = {
        {"walk", {{0, 0, 0}, R}, {{{1, 0, 0}, R}, Situation::Forward}, 1.5f, 17},
        {"walk", {{0, 0, 0}, R}, {{{1, 0, 0}, R}, Situation::Forward}, 2.5f, 10},
        {"turn", {{0, 0, 0}, R}, {{{0, 0, 0}, U}, Situation::RotateLeft}, 1.5f, 17},
        {"turn", {{0, 0, 0}, R}, {{{0, 0, 0}, D}, Situation::RotateRight}, 2.5f, 10},
        {"jump up", {{1, 0, 0}, R}, {{{2, 0, 1}, R}, Situation::JumpUp}, 1.5f, 15},
        {"jump down", {{2, 0, 1}, R}, {{{3, 0, 0}, R}, Situation::JumpDown}, 2.5f, 9},
        {"wait", {{0, 0, 0}, R}, {{{0, 0, 0}, R}, Situation::Idle}, 1.5f, 16},
        {"wait", {{0, 0, 0}, R}, {{{0, 0, 0}, R}, Situation::Idle}, 2.5f, 10},
        {"hit wall", {{3, 0, 0}, R}, {{{4, 0, 0}, R}, Situation::HitWall}, 2.5f, 10},
        {"good crystal", {{1, 0, 0}, R}, {{{1, 0, 0}, R}, Situation::CollectGoodCrystal}, 1.5f, 30},
        {"good crystal", {{1, 0, 0}, R}, {{{1, 0, 0}, R}, Situation::CollectGoodCrystal}, 2.5f, 17},
        {"bad crystal", {{3, 1, 0}, U}, {{{3, 1, 0}, U}, Situation::CollectBadCrystal}, 1.5f, 26},
        {"bad crystal", {{3, 1, 0}, U}, {{{3, 1, 0}, U}, Situation::CollectBadCrystal}, 2.5f, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at speed " + std::to_string(c.speed));
        // A good crystal that was picked up is gone from the stage, and two cases collect from the
        // same cell (1,0,0), so the objects are created anew for each case.
        Stage().CreateObjectsInMap();
        // Set before the outcome starts, because the durations are divided by the game's speed.
        game->animSpeed = c.speed;
        LCPlayerController& character = SpawnCharacter(c.from);
        EXPECT_EQ(FramesUntilCallback(character, c.outcome), c.frames);
        character.Owner().Destroy();
        // A frame passes after Destroy so that the old figure is out of the way before the next
        // one is spawned.
        Frames(1);
    }
}

TEST_F(LCPlayerControllerTest, ACommandListIsActedOutStepByStepAndTheCellChangesBeforeEachCallback) {
    // The path goes right along the bottom row, over the raised cell (2,0,1) and down again, then
    // turns up towards the bad crystal at (3,1,0). Both jumps are the same action; the heights of
    // the cells decide between JumpUp and JumpDown.
    const std::vector<Actions> program = {Actions::Forward, Actions::Collect,    Actions::Jump,
                                          Actions::Jump,    Actions::RotateLeft, Actions::Forward,
                                          Actions::Collect};
    struct Expected {
        int frame;
        State state;
        Situation situation;
    };
    // The frames are running totals of the single durations: 17 for the walk, +30 for the good
    // crystal = 47, +15 for each jump = 62 and 77, +17 for the turn = 94, +17 for the walk = 111,
    // +26 for the bad crystal = 137. No frame is lost between two steps.
    const Expected slow[] = {{17, {{1, 0, 0}, R}, Situation::Forward},
                             {47, {{1, 0, 0}, R}, Situation::CollectGoodCrystal},
                             {62, {{2, 0, 1}, R}, Situation::JumpUp},
                             {77, {{3, 0, 0}, R}, Situation::JumpDown},
                             {94, {{3, 0, 0}, U}, Situation::RotateLeft},
                             {111, {{3, 1, 0}, U}, Situation::Forward},
                             {137, {{3, 1, 0}, U}, Situation::CollectBadCrystal}};
    // The same sums at speed 2.5: 10, +17, +9, +9, +10, +10, +17. Cells and situations do not
    // depend on the speed, so they are checked against the slow table in both passes.
    const int fast[] = {10, 27, 36, 45, 55, 65, 82};
    for (const float speed : {1.5f, 2.5f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        // The first pass has taken the good crystal; without a fresh map the second pass would
        // find nothing to collect in step 1.
        LoadMap("stages/stage_every_tile.json");
        game->animSpeed = speed;
        LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R});
        const std::vector<Step> steps = RunProgram(character, program);
        // The loop below runs over the steps and reads both tables at the same index, so a wrong
        // count has to end the test here.
        ASSERT_EQ(steps.size(), program.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(steps[i].frame, speed == 1.5f ? slow[i].frame : fast[i]);
            EXPECT_EQ(steps[i].state, slow[i].state);
            EXPECT_EQ(steps[i].situation, slow[i].situation);
        }
        // Exact equality: the figure must stand on its cell's own coordinates after seven steps,
        // with no rounding error gathered from the frames.
        EXPECT_EQ(character.GetTransform().LocalPosition(), Stage().ConvertToGameBaseCoor({3, 1, 0}));
        character.Owner().Destroy();
    }
}

TEST_F(LCPlayerControllerTest, AGoodCrystalIsCountedOnceAndLeavesTheStageWithItsSound) {
    // Sound is switched on in the preferences, as the counts of played clips below depend on it.
    Prefs().SetInt("useSound", 1);
    LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R});
    // The second Collect is asked for in the same cell, now empty. It still has to produce a step
    // with its callback, or the list of actions would stall there.
    const std::vector<Step> steps =
        RunProgram(character, {Actions::Forward, Actions::Collect, Actions::Collect});
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].situation, Situation::CollectGoodCrystal);
    EXPECT_EQ(steps[2].situation, Situation::Idle) << "nothing left to collect";
    EXPECT_EQ(result->totalStars, 1);
    EXPECT_EQ(Stage().GetCollectableItem({1, 0, 0}), nullptr);
    // Counted rather than compared with the whole list: what matters is that two Collect actions
    // send a single event.
    EXPECT_EQ(std::count(trackerEvents.begin(), trackerEvents.end(),
                         "trigger_game_collect_item item_type=good_crystal"),
              1);
    const std::vector<std::string> clips = PlayedClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Audio/SFX01"), 1) << "the crystal sound";
    EXPECT_EQ(std::count(clips.begin(), clips.end(), AstronautModel::kStepClip), 1)
        << "one walk, one step sound";
}

TEST_F(LCPlayerControllerTest, OtherPlayersCrystalsAndSilentCharactersMakeNoSound) {
    // Sound is on here too, so the silence checked below comes from the player number and the
    // spawn arguments and not from the sound setting.
    Prefs().SetInt("useSound", 1);
    Prefs().SetInt("PLAYER_NUMBER", 2);
    LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R}, 0, false);
    RunProgram(character, {Actions::Forward, Actions::Collect});
    // Only the sound is left out; the star is counted as for any other crystal.
    EXPECT_EQ(result->totalStars, 1);
    EXPECT_TRUE(PlayedClips().empty());
}

TEST_F(LCPlayerControllerTest, ABadCrystalStaysOnTheStageAndCountsNothing) {
    LCPlayerController& character = SpawnCharacter({{3, 0, 0}, U});
    const std::vector<Step> steps = RunProgram(character, {Actions::Forward, Actions::Collect});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].situation, Situation::CollectBadCrystal);
    // Two more frames give a removal that was only started by the pick-up time to show before the
    // crystal is looked up.
    Frames(2);
    EXPECT_NE(Stage().GetCollectableItem({3, 1, 0}), nullptr);
    EXPECT_EQ(result->totalStars, 0);
    // The whole list is compared, so the walk must send no event and the pick-up exactly one,
    // although no star is counted.
    EXPECT_EQ(trackerEvents, (std::vector<std::string>{"trigger_game_collect_item item_type=bad_crystal"}));
}

TEST_F(LCPlayerControllerTest, TheEndPointIsReportedOnceAndLeavingItIsTold) {
    LCPlayerController& character = SpawnCharacter({{2, 3, 0}, R});
    // The walk ends on the end point at (3,3,0). Stopping and turning there must neither report it
    // again nor count as leaving it.
    RunProgram(character, {Actions::Forward, Actions::Stop, Actions::RotateLeft});
    EXPECT_EQ(game->endPointReports, (std::vector<int>{0}));
    EXPECT_EQ(result->endPointLeaves, 0);
    // The character faces up after the first program, so one more left turn points it back to
    // (2,3,0), and the walk there is what leaves the end point.
    RunProgram(character, {Actions::RotateLeft, Actions::Forward});
    EXPECT_EQ(game->endPointReports, (std::vector<int>{0}));
    EXPECT_EQ(result->endPointLeaves, 1);
}

TEST_F(LCPlayerControllerTest, StepingOnASwitchOpensItsDoorForTheNextStep) {
    LCPlayerController& character = SpawnCharacter({{1, 1, 0}, R});
    // The door at (2,2,0) has to be shut at first, otherwise walking through it later would prove
    // nothing about the switch.
    EXPECT_EQ(Stage().CheckIsPositionWalkable({2, 2, 0}), Walkable::NonWalkable);
    const std::vector<Step> steps =
        RunProgram(character, {Actions::Forward, Actions::RotateLeft, Actions::Forward});
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2].situation, Situation::Forward) << "through the open door";
    EXPECT_EQ(steps[2].state.position, Position(2, 2, 0));
}

// The end (3,3,0) and the switch (2,1,0) react only to a move that ends in their own cell, not to
// one ending a level or two above or below it, nor to a jump's arc passing them; nor to a
// character placed over or under them.
TEST_F(LCPlayerControllerTest, TheEndAndASwitchReactOnlyToAMoveEndingInTheirOwnCell) {
    struct Case {
        const char* what;
        Position from;
        Position to;
        Situation move;
        bool reacts;
    };
    // These outcomes are handed straight to the character and not worked out from the map, so a
    // case may use any level, whatever the map holds there. The third number of a cell is its
    // level: only moves ending on level 0 of the column (3,3) count.
    const Case toEnd[] = {
        {"walk in", {2, 3, 0}, {3, 3, 0}, Situation::Forward, true},
        {"jump down in", {2, 3, 1}, {3, 3, 0}, Situation::JumpDown, true},
        {"jump up in", {2, 3, -1}, {3, 3, 0}, Situation::JumpUp, true},
        {"walk one above", {2, 3, 1}, {3, 3, 1}, Situation::Forward, false},
        {"walk one below", {2, 3, -1}, {3, 3, -1}, Situation::Forward, false},
        {"jump up to one above", {2, 3, 0}, {3, 3, 1}, Situation::JumpUp, false},
        {"jump down to one below", {2, 3, 0}, {3, 3, -1}, Situation::JumpDown, false},
        {"jump down to two above", {2, 3, 3}, {3, 3, 2}, Situation::JumpDown, false},
        {"jump up to two below", {2, 3, -3}, {3, 3, -2}, Situation::JumpUp, false},
    };
    for (const Case& c : toEnd) {
        SCOPED_TRACE(std::string("end: ") + c.what);
        // The reports gather in the one game object of the test, so each case starts from an empty
        // list.
        game->endPointReports.clear();
        LCPlayerController& character = SpawnCharacter({c.from, R});
        // Two frames let the placing of the character settle first, so that a reaction seen later
        // belongs to the move.
        Frames(2);
        FramesUntilCallback(character, {{c.to, R}, c.move});
        // Waiting on after the callback catches a late reaction too, which matters most for the
        // cases that expect none.
        Frames(2);
        EXPECT_EQ(game->endPointReports.size(), c.reacts ? 1u : 0u);
        character.Owner().Destroy();
        Frames(1);
    }
    const Case toSwitch[] = {
        {"walk on", {1, 1, 0}, {2, 1, 0}, Situation::Forward, true},
        {"jump up on", {1, 1, -1}, {2, 1, 0}, Situation::JumpUp, true},
        {"walk one above", {1, 1, 1}, {2, 1, 1}, Situation::Forward, false},
        {"walk one below", {1, 1, -1}, {2, 1, -1}, Situation::Forward, false},
        {"jump up to one above", {1, 1, 0}, {2, 1, 1}, Situation::JumpUp, false},
        {"jump down to two above", {1, 1, 3}, {2, 1, 2}, Situation::JumpDown, false},
        {"jump up to two below", {1, 1, -3}, {2, 1, -2}, Situation::JumpUp, false},
    };
    for (const Case& c : toSwitch) {
        SCOPED_TRACE(std::string("switch: ") + c.what);
        LoadMap("stages/stage_every_tile.json");  // the door shut again
        LCPlayerController& character = SpawnCharacter({c.from, R});
        Frames(2);
        FramesUntilCallback(character, {{c.to, R}, c.move});
        Frames(2);
        // The switch is judged by its effect: the door cell (2,2,0) becomes walkable only if the
        // switch reacted.
        EXPECT_EQ(Stage().CheckIsPositionWalkable({2, 2, 0}),
                  c.reacts ? Walkable::Walkable : Walkable::NonWalkable);
        character.Owner().Destroy();
        Frames(1);
    }
    // No move is made here at all; standing over or under the end for three frames must not report
    // it.
    for (const Position placed : {Position(3, 3, 1), Position(3, 3, -1), Position(3, 3, 2)}) {
        SCOPED_TRACE("placed at " + placed.ToString());
        game->endPointReports.clear();
        LCPlayerController& character = SpawnCharacter({placed, R});
        Frames(3);
        EXPECT_TRUE(game->endPointReports.empty());
        character.Owner().Destroy();
        Frames(1);
    }
}

TEST_F(LCPlayerControllerTest, ABrokenTileBreaksWhenLeftInARunButNotByTurningOnIt) {
    LCPlayerController& character = SpawnCharacter({{0, 1, 0}, D});
    // The tile under the character is the broken one. Left and then right brings it back to facing
    // down, without leaving the cell.
    RunProgram(character, {Actions::RotateLeft, Actions::RotateRight});
    EXPECT_EQ(Stage().CheckIsPositionWalkable({0, 1, 0}), Walkable::Walkable);
    game->isRunningInControlPlayersCommands = false;
    // Outside a run the character walks down to (0,0,0), turns round with two left turns and comes
    // back onto the tile, which must still hold. It now faces up, ready for the next program.
    RunProgram(character, {Actions::Forward, Actions::RotateLeft, Actions::RotateLeft, Actions::Forward});
    EXPECT_EQ(character.GetCurrentPos().position, Position(0, 1, 0));
    EXPECT_EQ(Stage().CheckIsPositionWalkable({0, 1, 0}), Walkable::Walkable) << "left outside a run";
    game->isRunningInControlPlayersCommands = true;
    // The same moves during a run: walking up to (0,2,0) breaks the tile left behind, and after
    // turning round the way back is a fall. A failed move keeps the cell, so the character stays
    // on (0,2,0).
    const std::vector<Step> steps =
        RunProgram(character, {Actions::Forward, Actions::RotateLeft, Actions::RotateLeft, Actions::Forward});
    EXPECT_EQ(Stage().CheckIsPositionWalkable({0, 1, 0}), Walkable::NonWalkable);
    EXPECT_EQ(steps.back().situation, Situation::FallToWater) << "no way back";
    EXPECT_EQ(character.GetCurrentPos().position, Position(0, 2, 0));
}

TEST_F(LCPlayerControllerTest, StopCancelsTheOutcomeInFlightWithoutItsCallback) {
    LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R});
    bool called = false;
    character.PlayCommand(Outcome{{{1, 0, 0}, R}, Situation::Forward}, [&called] { called = true; });
    // Eight frames are about half of the walk, so the figure is between two cells when it is
    // stopped.
    Frames(8);
    character.StopPlayerAction();
    // Thirty frames are more than a whole walk needs, so a routine that was still alive would have
    // called back by now.
    Frames(30);
    EXPECT_FALSE(called);
    // The cell changes only at the end of a walk, just before the callback. A stopped walk
    // therefore leaves the character's cell at the start while its figure is drawn part of the way
    // along.
    EXPECT_EQ(character.GetCurrentPos(), (State{{0, 0, 0}, R}));
    const float drawn = character.GetTransform().LocalPosition().x;
    EXPECT_GT(drawn, 0.3f);
    EXPECT_LT(drawn, 0.7f) << "the figure stays where it was stopped";
    // A bare command does nothing at all.
    character.PlayCommand(Actions::Forward, [&called](PlayerCtrlEnum::AnimFinishStatus) { called = true; });
    Frames(30);
    EXPECT_FALSE(called);
}

TEST_F(LCPlayerControllerTest, AFailedMoveShowsTheSignLongerThanTheWaitAndKeepsTheCell) {
    game->animSpeed = 2.5f;
    LCPlayerController& character = SpawnCharacter({{5, 0, 0}, R});
    engine::Animator& sign = *character.popupSignAnimator.Get();
    // The callback follows the scaled wait, 0.8 / 2.5 = 0.32 s or 10 frames, and does not wait for
    // the sign, which stays up for its own unscaled 2.1 s.
    EXPECT_EQ(FramesUntilCallback(character, Outcome{{{6, 0, 0}, R}, Situation::FallToWater}), 10);
    EXPECT_EQ(character.GetCurrentPos(), (State{{5, 0, 0}, R}));
    EXPECT_EQ(character.GetTransform().LocalPosition(), Stage().ConvertToGameBaseCoor({5, 0, 0}));
    EXPECT_TRUE(sign.IsInState(AstronautModel::kSignShownState));
    // With the 10 frames above this makes 62, or 2.07 s, just short of the 63 frames of the sign's
    // time; the next two frames pass it.
    Frames(52);  // 2.1 s after it rose
    EXPECT_TRUE(sign.IsInState(AstronautModel::kSignShownState));
    Frames(2);
    EXPECT_TRUE(sign.IsInState(AstronautModel::kSignHiddenState));
}

TEST_F(LCPlayerControllerTest, JumpingDownRisesFirstAndLandsHalfAUnitLower) {
    LCPlayerController& character = SpawnCharacter({{2, 0, 1}, R});
    const float start = character.GetTransform().LocalPosition().y;
    float highest = start;
    bool landed = false;
    character.PlayCommand(Outcome{{{3, 0, 0}, R}, Situation::JumpDown}, [&landed] { landed = true; });
    while (!landed) {
        Frames(1);
        // The height is sampled once a frame, so the true top of the arc may fall between two
        // samples; the tolerance of 0.01 below allows for that.
        highest = std::max(highest, character.GetTransform().LocalPosition().y);
    }
    EXPECT_NEAR(highest - start, 0.207f, 0.01f);  // 0.414 x the half unit, a third of the way
    EXPECT_EQ(character.GetTransform().LocalPosition(), Stage().ConvertToGameBaseCoor({3, 0, 0}));
}

TEST_F(LCPlayerControllerTest, TheFigureFollowsTheGenderAndTheSuitThePlayerIndex) {
    struct Case {
        int gender;
        bool girl;
    };
    // Undefined (-1) and male (0) give the boy; any other number gives the girl, 7 standing for
    // values without a meaning of their own.
    const Case genders[] = {{-1, false}, {0, false}, {1, true}, {7, true}};
    for (const Case& c : genders) {
        // The gender is set before the character is spawned, since the figure is chosen while the
        // character is being prepared.
        SetGender(c.gender);
        LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R});
        EXPECT_EQ(character.genderSpaceman[1]->ActiveSelf(), c.girl) << c.gender;
        EXPECT_EQ(character.genderSpaceman[0]->ActiveSelf(), !c.girl) << c.gender;
        const char* idle = c.girl ? "girl_idle" : "boy_idle";
        EXPECT_TRUE(character.spaceSuitAnimator->IsInState(idle)) << c.gender;
        // The body and the suit have separate animators, and both must be in the same gender's
        // state or the two would move apart.
        EXPECT_TRUE(character.genderAnimator[c.girl ? 1 : 0]->IsInState(idle)) << c.gender;
        character.Owner().Destroy();
    }
    // Six indices for four accents show the wrap: index 4 takes accent 0 again and index 5 takes
    // accent 1.
    for (int index = 0; index < 6; ++index) {
        LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R}, index);
        const engine::Colour accent = StagePalette::PlayerAccents[index % 4];
        // The helmet's tint belongs in its second material slot, as the first is the glass; the
        // upper part is tinted in its first slot.
        EXPECT_EQ(character.spacemanHelmet->GetMaterials()[1], accent) << index;
        EXPECT_EQ(character.spacemanHelmet->GetMaterials()[0], StagePalette::Visor) << "the glass stays";
        EXPECT_EQ(character.spacemanUpper->GetMaterials()[0], accent) << index;
        character.Owner().Destroy();
    }
}

TEST_F(LCPlayerControllerTest, AnimationsPlayOnBodyAndSuitAndASecondIdleIsRefused) {
    game->animSpeed = 2.5f;
    LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R});
    character.PlayAnimation(Anim::Walk, false);
    EXPECT_TRUE(character.spaceSuitAnimator->IsInState("boy_walk"));
    // A walk plays 1.275 times as fast as the game's speed, here 3.1875. The idle that follows
    // must set the speed back to a plain 2.5.
    EXPECT_FLOAT_EQ(character.spaceSuitAnimator->speed, 2.5f * 1.275f);
    character.PlayAnimation(Anim::Idle, false);
    EXPECT_FLOAT_EQ(character.genderAnimator[0]->speed, 2.5f);
    // The idle has to be some way in before it is asked for again; at time zero a restart could
    // not be told from a refusal.
    Frames(10);
    const float into = character.spaceSuitAnimator->CurrentState().normalizedTime;
    console.Clear();
    character.PlayAnimation(Anim::Idle, false);
    EXPECT_TRUE(LoggedInfo("Already idle. Do not play animation again."));
    EXPECT_FLOAT_EQ(character.spaceSuitAnimator->CurrentState().normalizedTime, into) << "not restarted";
    character.DoEndGameAction();
    EXPECT_EQ(character.GetCurrentAnimType(), Anim::Win);
    EXPECT_TRUE(character.genderAnimator[0]->IsInState("boy_win"));
}

TEST_F(LCPlayerControllerTest, TheConfigurationArraySetsNumberMarkerAndColliderOrIsRefused) {
    LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R});
    // The array holds the player number, whether the head marker is shown and whether the collider
    // is on, in that order.
    character.InitAdditionalConfig({3, true, false});
    EXPECT_EQ(character.GetPlayerNum(), 3);
    EXPECT_TRUE(character.headArrow->ActiveSelf());
    EXPECT_FALSE(character.Owner().GetComponent<engine::BoxCollider>()->Enabled());
    // A flag in place of the number, one value too few, and a number in place of a flag. The last
    // two begin with a valid number 1, yet the number must stay 3, so the array has to be checked
    // as a whole before any of it is applied.
    const PlayerCtrlEnum::AdditionalConfigArray wrong[] = {{true, true, true}, {1, true}, {1, 2, true}};
    for (const auto& array : wrong) {
        console.Clear();
        character.InitAdditionalConfig(array);
        EXPECT_TRUE(LoggedError("LCPlayerController.InitAdditionalConfig : additional configuration"));
        EXPECT_EQ(character.GetPlayerNum(), 3) << "nothing changed";
        EXPECT_TRUE(character.headArrow->ActiveSelf());
    }
}

TEST_F(LCPlayerControllerTest, TriggerVolumesAreKnownByTheirNames) {
    LCPlayerController& character = SpawnCharacter({{0, 0, 0}, R});
    // Makes a named trigger volume, under a parent if one is given. Its box is switched off so
    // that the physics never reports it, and only the direct calls below reach the character.
    auto volume = [](const char* name, GameObject* parent) -> engine::Collider& {
        GameObject& object = GameObject::Create(name, parent);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetEnabled(false);  // touched only by hand here
        return box;
    };
    CollectableItem& crystal = *Stage().GetCollectableItem({1, 0, 0});
    // The name merely contains "badCrystal", and the item is found through the volume's parent:
    // this parent is the good crystal at (1,0,0), and it is the one that reacts.
    engine::Collider& wrapped = volume("the badCrystal volume", &crystal.Owner());
    character.OnTriggerEnter(wrapped);
    EXPECT_TRUE(crystal.crystalAnimator->IsInState("Crystal_Ready"));
    character.OnTriggerExit(wrapped);
    EXPECT_TRUE(crystal.crystalAnimator->IsInState("Crystal_Normal"));

    character.OnTriggerEnter(volume("endPointCorner", nullptr));
    EXPECT_TRUE(game->endPointReports.empty()) << "only a volume named exactly endPoint wins";
    // Fire is matched by a part of the name as well, unlike the end point.
    character.OnTriggerEnter(volume("CampFire", nullptr));
    EXPECT_TRUE(LoggedInfo("death by fire"));

    CollectableItem& box = *Stage().GetCollectableItem({4, 1, 0});
    character.OnTriggerEnter(volume("magicBox", &box.Owner()));
    EXPECT_TRUE(box.crystalObject->ActiveSelf()) << "the box opens on its crystal";
    EXPECT_FALSE(box.crystalBox->ActiveSelf());
}

// Each pose turns the joint a find by name gives at that moment, though the suit keeps its joints
// between poses: after an earlier part is renamed to a joint's name, a namesake is put first, or the
// joint begins to go while a namesake waits behind it.
TEST_F(LCPlayerControllerTest, APoseTurnsTheJointItsNameFindsNow) {
    using Change = std::function<GameObject&(GameObject & suit, GameObject & arm)>;
    struct Case {
        const char* what;
        Change change;  // returns the part now named "ArmL" first
    };
    const Case cases[] = {
        {"an earlier part renamed",
         [](GameObject& suit, GameObject&) -> GameObject& {
             GameObject& backpack = *suit.FindChild("Backpack");
             backpack.SetName("ArmL");
             return backpack;
         }},
        {"a namesake put first",
         [](GameObject& suit, GameObject&) -> GameObject& {
             GameObject& twin = GameObject::Create("ArmL", &suit);
             twin.SetSiblingIndex(0);
             return twin;
         }},
        {"the joint begun to go",
         [](GameObject& suit, GameObject& arm) -> GameObject& {
             GameObject& twin = GameObject::Create("ArmL", &suit);
             // This pose makes the suit look its joints up while both parts named ArmL exist, so
             // the old arm is the one it holds when that arm is destroyed.
             AstronautParts::ApplyPose(suit, {}, true);  // found again after the addition
             arm.Destroy();
             return twin;
         }},
    };
    const engine::Vec3 side{1, 0, 0};
    // Compares exactly, without a tolerance, though == takes 0 and -0 as equal.
    auto turnedBy = [&](const GameObject& part, float degrees) {
        const engine::Quat is = part.GetTransform().LocalRotation(),
                           meant = engine::Quat::AngleAxis(degrees, side);
        return is.x == meant.x && is.y == meant.y && is.z == meant.z && is.w == meant.w;
    };
    for (const Case& c : cases) {
        GameObject& suit = *AstronautModel::MakeCharacter().FindChild("PlayerObject/SpaceSuit");
        GameObject& arm = *suit.FindChild("ArmL");
        AstronautParts::Pose pose;
        pose.armLeft = 30;
        // A first pose comes before the change, so that the suit already has joints to keep;
        // otherwise the second pose would find them by name anyway.
        AstronautParts::ApplyPose(suit, pose, true);
        ASSERT_TRUE(turnedBy(arm, 30)) << c.what;
        GameObject& now = c.change(suit, arm);
        // A new angle tells the two poses apart: a part at -45 was turned by the second pose, one
        // still at 30 only by the first.
        pose.armLeft = -45;
        pose.legRight = 10;
        AstronautParts::ApplyPose(suit, pose, true);
        EXPECT_TRUE(turnedBy(now, -45)) << c.what;
        EXPECT_FALSE(turnedBy(arm, -45)) << c.what;
        // The right leg was not touched by the change, and it must still be turned along with the
        // replaced arm.
        EXPECT_TRUE(turnedBy(*suit.FindChild("LegR"), 10)) << c.what;
    }
}

// A pose turns each joint and the figure to the very bits of a turn about the side axis, signs of
// zero included (a joint at rest takes a shorter way there).
TEST_F(LCPlayerControllerTest, APoseTurnsJointsToTheBitsOfATurnAboutTheSideAxis) {
    GameObject& suit = *AstronautModel::MakeCharacter().FindChild("PlayerObject/SpaceSuit");
    // Both zeros, angles almost zero of either sign, whole turns and a huge angle: values where a
    // shortcut for resting joints could differ in a last bit or a sign.
    const float angles[] = {0.0f, -0.0f, 30, -45, 1e-30f, -1e-30f, 180, -150, 720, 4e20f};
    const engine::Vec3 side{1, 0, 0};
    for (const float degrees : angles) {
        AstronautParts::Pose pose;
        pose.lean = pose.armLeft = pose.armRight = pose.legLeft = pose.legRight = degrees;
        AstronautParts::ApplyPose(suit, pose, true);
        const engine::Quat meant = engine::Quat::AngleAxis(degrees, side);
        // The empty name stands for the suit itself, which the lean turns.
        for (const char* part : {"", "ArmL", "ArmR", "LegL", "LegR"}) {
            const GameObject& turned = *part == '\0' ? suit : *suit.FindChild(part);
            const engine::Quat is = turned.GetTransform().LocalRotation();
            // Bytes are compared because == would accept 0 for -0.
            EXPECT_EQ(std::memcmp(&is, &meant, sizeof is), 0) << degrees << " " << part;
        }
    }
}

// A state's sampler, made for its motion, poses the suit (or the figure alone) to the very bits
// ApplyPose gives the pose PoseAt works out, for every motion, at rest and mid-way through cycles.
TEST_F(LCPlayerControllerTest, AMotionsSamplerPosesAsItsPoseApplied) {
    // Two figures go through the same sequence of poses, one by sampler and one by ApplyPose. They
    // are kept through all the loops, so whatever a pose without limbs leaves in the arms and legs
    // must also match.
    GameObject& sampled = *AstronautModel::MakeCharacter().FindChild("PlayerObject/SpaceSuit");
    GameObject& applied = *AstronautModel::MakeCharacter().FindChild("PlayerObject/SpaceSuit");
    using AstronautParts::Motion;
    const float times[] = {0, 0.13f, 0.25f, 0.5f, 0.77f, 1, 1.6f, 3.05f};
    // The count ends at Electrocuted, so a motion numbered after it would not be visited.
    for (int m = 0; m <= static_cast<int>(Motion::Electrocuted); ++m) {
        for (const bool limbs : {true, false}) {
            for (const float t : times) {
                const auto motion = static_cast<Motion>(m);
                AstronautParts::SamplerFor(motion, limbs)(sampled, t);
                AstronautParts::ApplyPose(applied, AstronautParts::PoseAt(motion, t), limbs);
                for (const char* part : {"", "ArmL", "ArmR", "LegL", "LegR"}) {
                    const engine::Transform& is =
                        (*part == '\0' ? sampled : *sampled.FindChild(part)).GetTransform();
                    const engine::Transform& meant =
                        (*part == '\0' ? applied : *applied.FindChild(part)).GetTransform();
                    // Positions are compared as well as rotations, for the figure and for each
                    // joint.
                    const engine::Vec3 at = is.LocalPosition(), meantAt = meant.LocalPosition();
                    const engine::Quat turn = is.LocalRotation(), meantTurn = meant.LocalRotation();
                    EXPECT_EQ(std::memcmp(&at, &meantAt, sizeof at), 0) << m << limbs << t << part;
                    EXPECT_EQ(std::memcmp(&turn, &meantTurn, sizeof turn), 0) << m << limbs << t << part;
                }
            }
        }
    }
}

// A turn's arc, worked out once, gives Quat::Slerp's very bits at every point of it: a quarter and a
// half turn, the long way round (the arc flips its end), two rotations too close for an arc, and
// the same rotation twice.
TEST_F(LCPlayerControllerTest, ATurnsArcGivesTheBitsOfASlerp) {
    using engine::Quat;
    const engine::Vec3 up{0, 1, 0};
    // In the fourth pair, 10 and 350 degrees lie 20 degrees apart, but their quaternions have w of
    // about 0.996 and -0.996, which makes the dot product negative. The end is negated so that the
    // arc takes the short way through 0.
    const std::pair<Quat, Quat> pairs[] = {
        {Quat::AngleAxis(0, up), Quat::AngleAxis(90, up)},
        {Quat::AngleAxis(270, up), Quat::AngleAxis(180, up)},
        {Quat::AngleAxis(90, up), Quat::AngleAxis(-90, up)},
        {Quat::AngleAxis(10, up), Quat::AngleAxis(350, up)},
        {Quat::AngleAxis(30, up), Quat::AngleAxis(30.5f, up)},
        {Quat::AngleAxis(45, {1, 0, 0}), Quat::AngleAxis(45, {1, 0, 0})},
    };
    // The last time lies past the end of the turn; there too the arc must do just what Slerp does.
    const float times[] = {0, 1e-6f, 0.1f, 1.0f / 3, 0.5f, 0.9999f, 1, 1.03f};
    for (const auto& [from, to] : pairs) {
        // One arc serves all the times of its pair, so asking for one point must not change the
        // next.
        const engine::QuatArc arc(from, to);
        for (const float t : times) {
            const Quat is = arc.At(t), meant = Quat::Slerp(from, to, t);
            EXPECT_EQ(std::memcmp(&is, &meant, sizeof is), 0) << from.w << " " << to.w << " " << t;
        }
    }
}

}  // namespace
}  // namespace tw::world
