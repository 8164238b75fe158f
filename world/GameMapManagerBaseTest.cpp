/*
 * Plays the grid rules on real map fixtures without any graphics, first one command or look-up at
 * a time and then as whole programs. Each test builds its own stage object in the fixture's
 * engine, so marks, broken tiles and destroyed crystals do not leak from one test to the next.
 * Single commands go through the stage's Check, which yields an outcome only if the callback ran.
 * The program tests join the command interpreter, an if-condition evaluator and a walker around
 * one shared character state: a played action changes it, and the next condition reads it.
 */
#include <gtest/gtest.h>

#include "commands/CommandBlockStructure.h"
#include "commands/CommandMapping.h"
#include "commands/IIfConditionEvaluator.h"
#include "commands/WholeOperation.h"
#include "commands/testing/TestProgram.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "world/GameMapManagerBase.h"
#include "world/testing/TestSession.h"
#include "world/testing/TestStage.h"

namespace tw::world {
namespace {

using testing::HeadlessWalker;
using testing::LoadMapFixture;
using testing::TestStageManager;
using Actions = commands::CommandDetails::CommandActions;
using IfType = commands::CommandDetails::IfTypeEnum;
using Direction = GameMapGeneralInfo::Direction;
using Situation = GameMapGeneralInfo::PlayerActionSituation;
using CollectableType = GameMapGeneralInfo::CollectableType;
using State = GameMapGeneralInfo::PlayerPositionAndDirection;
using Walkable = GameMapManagerBase::WalkableStatus;

constexpr Direction U = Direction::Up, R = Direction::Right, D = Direction::Down, L = Direction::Left;

// The stage of data/maps/stages/stage_every_tile.json, rows from y = 0 up:
//   y0: (0,0,0) start facing Right, (1,0,0) good crystal, (2,0,1), (3,0,0), (4,0,2), (5,0,0)
//   y1: (0,1,0) broken, (1,1,0) obstacle, (2,1,0) switch, (3,1,0) bad crystal, (4,1,0) magic box, (5,1,0)
//   fire y2: (0,2,0), (2,2,0) door of the switch, (3,2,0), (5,2,1) broken y3: (0,3,0), (1,3,1), (2,3,0) then
//   (2,3,2), (3,3,0) end y4: (1,4,1), (2,4,2) then (2,4,0)
class GameMapManagerBaseTest : public tw::testing::EngineFixture {
protected:
    // The returned manager belongs to the engine's game object, so the reference is good only
    // until that object or the engine goes. The parameter sets what the magic box at (4,1,0)
    // hides.
    TestStageManager& LoadStage(CollectableType magicBoxHides = CollectableType::GoodCrystal) {
        auto& stage = engine::GameObject::Create("Stage").AddComponent<TestStageManager>();
        stage.LoadStage(LoadMapFixture("stages/stage_every_tile.json"), magicBoxHides);
        return stage;
    }
};

// One row of the command table: the command, the state it starts from, and the state and situation
// it must report.
struct CommandCase {
    Actions command;
    State from;
    State expected;
    Situation situation;
};

// Each row names its own starting state and resolving a command moves nothing, so the rows share
// one stage and their order does not matter. The jump rows cover level differences of 0, 1 and 2
// in both directions, plus an empty column.
TEST_F(GameMapManagerBaseTest, EveryCommandOnEveryKindOfCell) {
    TestStageManager& stage = LoadStage();
    // clang-format off
    const CommandCase cases[] = {
        {Actions::Forward, {{0, 0, 0}, R}, {{1, 0, 0}, R}, Situation::Forward},
        {Actions::Forward, {{1, 0, 0}, R}, {{2, 0, 0}, R}, Situation::FallToWater},   // its tile is a level up
        {Actions::Forward, {{5, 0, 0}, R}, {{6, 0, 0}, R}, Situation::FallToWater},   // off the map
        {Actions::Forward, {{0, 0, 0}, U}, {{0, 1, 0}, U}, Situation::Forward},       // a whole broken tile
        {Actions::Forward, {{0, 1, 0}, R}, {{1, 1, 0}, R}, Situation::Forward},       // obstacles are floor
        {Actions::Forward, {{2, 1, 0}, U}, {{2, 2, 0}, U}, Situation::FallToWater},   // a shut door
        {Actions::Forward, {{3, 2, 0}, U}, {{3, 3, 0}, U}, Situation::Forward},       // the end
        {Actions::Up, {{0, 0, 0}, R}, {{0, 1, 0}, U}, Situation::Forward},
        {Actions::Left, {{1, 0, 0}, U}, {{0, 0, 0}, L}, Situation::Forward},
        {Actions::Down, {{0, 0, 0}, R}, {{0, -1, 0}, D}, Situation::FallToWater},
        {Actions::Right, {{4, 1, 0}, L}, {{5, 1, 0}, R}, Situation::Forward},
        {Actions::RotateLeft, {{0, 0, 0}, U}, {{0, 0, 0}, L}, Situation::RotateLeft},
        {Actions::RotateRight, {{0, 0, 0}, L}, {{0, 0, 0}, U}, Situation::RotateRight},
        {Actions::Jump, {{1, 0, 0}, R}, {{2, 0, 1}, R}, Situation::JumpUp},
        {Actions::Jump, {{2, 0, 1}, R}, {{3, 0, 0}, R}, Situation::JumpDown},
        {Actions::Jump, {{3, 0, 0}, R}, {{4, 0, 0}, R}, Situation::HitWall},           // two levels up
        {Actions::Jump, {{4, 0, 2}, R}, {{5, 0, 2}, R}, Situation::FallToGround},      // two levels down
        {Actions::Jump, {{0, 0, 0}, R}, {{1, 0, 0}, R}, Situation::JumpToSameLevel},
        {Actions::Jump, {{2, 1, 0}, U}, {{2, 2, 0}, U}, Situation::JumpToSameLevel},   // a shut door too
        {Actions::Jump, {{5, 0, 0}, R}, {{6, 0, 0}, R}, Situation::FallToWater},
        {Actions::Jump, {{1, 3, 1}, R}, {{2, 3, 0}, R}, Situation::JumpDown},          // first listed decides
        {Actions::Jump, {{1, 4, 1}, R}, {{2, 4, 2}, R}, Situation::JumpUp},
        {Actions::Jump, {{5, 1, 0}, U}, {{5, 2, 1}, U}, Situation::JumpUp},            // whole broken tile
        {Actions::Collect, {{1, 0, 0}, R}, {{1, 0, 0}, R}, Situation::CollectGoodCrystal},
        {Actions::Collect, {{3, 1, 0}, D}, {{3, 1, 0}, D}, Situation::CollectBadCrystal},
        {Actions::Collect, {{4, 1, 0}, U}, {{4, 1, 0}, U}, Situation::CollectGoodCrystal},  // magic box
        {Actions::Collect, {{5, 1, 0}, U}, {{5, 1, 0}, U}, Situation::Idle},                // fire
        {Actions::Collect, {{0, 0, 0}, U}, {{0, 0, 0}, U}, Situation::Idle},
        {Actions::Stop, {{2, 0, 1}, L}, {{2, 0, 1}, L}, Situation::Idle},
    };
    // clang-format on
    for (const CommandCase& c : cases) {
        const auto outcome = stage.Check(c.command, c.from);
        // An assertion rather than an expectation, because the lines below dereference the outcome
        // and would have nothing to read if the callback had not run.
        ASSERT_TRUE(outcome) << commands::testing::ActionName(c.command) << " from "
                             << c.from.position.ToString();
        EXPECT_EQ(outcome->GetDestPos(), c.expected)
            << commands::testing::ActionName(c.command) << " from " << c.from.position.ToString() << " -> "
            << outcome->GetDestPos().position.ToString();
        EXPECT_EQ(outcome->GetSituation(), c.situation)
            << commands::testing::ActionName(c.command) << " from " << c.from.position.ToString();
    }
}

TEST_F(GameMapManagerBaseTest, CommandsTheCharacterDoesNotActOutNeverCallBack) {
    TestStageManager& stage = LoadStage();
    // The last two values lie outside the enum's grid commands: 0 is just below the range 1 to 9,
    // and 40 is far above it.
    for (Actions command : {Actions::Loop, Actions::If, Actions::TotalCommands, Actions::FunctionOne,
                            Actions::FunctionTwo, static_cast<Actions>(0), static_cast<Actions>(40)}) {
        // Clearing the console for each command makes sure the error found below comes from this
        // one and not from an earlier round.
        console.Clear();
        EXPECT_FALSE(stage.Check(command, {{0, 0, 0}, R})) << static_cast<int>(command);
        EXPECT_TRUE(LoggedError("Input command is not player action type. Please check."));
    }
}

TEST_F(GameMapManagerBaseTest, BrokenTilesBreakOnceWhenLeft) {
    TestStageManager& stage = LoadStage();
    // A program runs.
    auto& game = engine::GameObject::Create("Game").AddComponent<testing::TestCodingGame>();
    // The running game has to be handed over before the tile is left, since the manager passes it
    // on to the tile when asking it to break.
    stage.codingGameManager = InterfaceRef<ICodingGameManager>(&game);
    stage.PostLeavingActionFromTile({0, 0, 0});  // not a broken tile
    stage.PostLeavingActionFromTile({0, 1, 0});
    stage.PostLeavingActionFromTile({0, 1, 0});
    // The tile was left twice, so counting the log entries tells a single break from a repeated
    // one; merely finding the message would not.
    int breaks = 0;
    for (const auto& entry : console.Entries()) {
        breaks += entry.message == "break floor" ? 1 : 0;
    }
    EXPECT_EQ(breaks, 1);

    // A broken tile is no floor any more, for steps and for jumps alike.
    stage.UpdateTileWalkable({0, 1, 0}, false);
    // The second mark is on a tile one level above the jump that follows, to show that the tile
    // found in the column is checked and not just the target cell.
    stage.UpdateTileWalkable({5, 2, 1}, false);
    EXPECT_EQ(stage.CheckIsPositionWalkable({0, 1, 0}), Walkable::NonWalkable);
    EXPECT_EQ(stage.Check(Actions::Forward, {{0, 0, 0}, U})->GetSituation(), Situation::FallToWater);
    const auto jump = stage.Check(Actions::Jump, {{5, 1, 0}, U});
    EXPECT_EQ(jump->GetSituation(), Situation::FallToWater);
    // The fall is reported at the jumper's own level: the target is (5,2,0), although the broken
    // tile stands at (5,2,1).
    EXPECT_EQ(jump->GetDestPos().position, Position(5, 2, 0));
}

TEST_F(GameMapManagerBaseTest, OpenDoorsAreFloor) {
    TestStageManager& stage = LoadStage();
    // The door is already shut once the stage is loaded, with no mark set by the test.
    EXPECT_EQ(stage.CheckIsPositionWalkable({2, 2, 0}), Walkable::NonWalkable);
    stage.UpdateTileWalkable({2, 2, 0}, true);
    EXPECT_EQ(stage.Check(Actions::Forward, {{2, 1, 0}, U})->GetSituation(), Situation::Forward);
    // Facing Right, left is Up, so from (2,1,0) the condition looks at the door cell (2,2,0) that
    // was just opened.
    EXPECT_TRUE(stage.CheckIfCondition({2, 1, 0}, R, IfType::CanGoLeft));
}

TEST_F(GameMapManagerBaseTest, WalkabilityMarksHaveNoDuplicates) {
    TestStageManager& stage = LoadStage();
    // Taken as a baseline so that the counts below hold however many cells the map itself starts
    // with as shut.
    const size_t shut = stage.GetNonWalkableTileList().size();  // the door
    stage.UpdateTileWalkable({3, 2, 0}, false);
    stage.UpdateTileWalkable({3, 2, 0}, false);
    EXPECT_EQ(stage.GetNonWalkableTileList().size(), shut + 1);
    // Opening a cell that was never marked, and here has no tile either, must leave the list
    // alone.
    stage.UpdateTileWalkable({9, 9, 0}, true);
    EXPECT_EQ(stage.GetNonWalkableTileList().size(), shut + 1);
    // A Normal tile stays floor whatever the marks say: only broken tiles and doors can shut.
    EXPECT_EQ(stage.CheckIsPositionWalkable({3, 2, 0}), Walkable::Walkable);
    // The tile at (3,2,0) does not count one level higher, so the answer is NoTile and not
    // NonWalkable.
    EXPECT_EQ(stage.CheckIsPositionWalkable({3, 2, 1}), Walkable::NoTile);
}

// Collect asks through the callback path, while the if condition reads the collectable table
// directly. Both have to agree on the hidden crystal, so a box hiding a bad one must not pass for
// a good one.
TEST_F(GameMapManagerBaseTest, MagicBoxesAnswerWithTheCrystalTheyHide) {
    TestStageManager& stage = LoadStage(CollectableType::BadCrystal);
    EXPECT_EQ(stage.Check(Actions::Collect, {{4, 1, 0}, U})->GetSituation(), Situation::CollectBadCrystal);
    EXPECT_FALSE(stage.CheckIfCondition({4, 1, 0}, U, IfType::GoodCrystal));
}

TEST_F(GameMapManagerBaseTest, CollectedCrystalsLeaveTheStage) {
    TestStageManager& stage = LoadStage();
    ASSERT_NE(stage.GetCollectableItem({1, 0, 0}), nullptr);
    stage.DestroyCollectable({1, 0, 0});
    // The second call finds no entry and returns early. The next one tries a cell that has a tile
    // but no collectable.
    stage.DestroyCollectable({1, 0, 0});
    stage.DestroyCollectable({2, 0, 1});
    // These look-ups run before a frame has passed, so they show that the table forgets the
    // crystal immediately.
    EXPECT_EQ(stage.GetCollectableItem({1, 0, 0}), nullptr);
    EXPECT_EQ(stage.CheckCollectableTypeImmediate({1, 0, 0}), CollectableType::None);
    EXPECT_EQ(stage.Check(Actions::Collect, {{1, 0, 0}, R})->GetSituation(), Situation::Idle);
    // The scene object is looked for only after a frame, which gives the engine time to carry out
    // the destruction.
    Frames(1);
    EXPECT_EQ(GetEngine().Find("Stage/collectable{1,0,0}"), nullptr);
    // The other crystal must still be there, which shows that only the object on the given cell
    // was removed.
    EXPECT_NE(GetEngine().Find("Stage/collectable{3,1,0}"), nullptr);
}

TEST_F(GameMapManagerBaseTest, IfConditionsLookAtTheCharactersOwnLevel) {
    TestStageManager& stage = LoadStage();
    const struct {
        Position cell;
        Direction facing;
        IfType condition;
        bool expected;
    } cases[] = {
        {{1, 0, 0}, R, IfType::GoodCrystal, true},
        {{4, 1, 0}, R, IfType::GoodCrystal, true},  // a box hiding a good crystal
        {{3, 1, 0}, R, IfType::GoodCrystal, false},
        {{0, 0, 0}, R, IfType::GoodCrystal, false},
        {{0, 0, 0}, R, IfType::CanGoLeft, true},
        {{0, 0, 0}, R, IfType::CanGoRight, false},
        {{1, 0, 0}, D, IfType::CanGoRight, true},
        {{2, 1, 0}, R, IfType::CanGoLeft, false},  // the door is shut
        {{2, 0, 1}, U, IfType::CanGoLeft, false},  // (1,0) is a level lower
        {{5, 0, 0}, R, IfType::CantGoForward, true},
        {{1, 0, 0}, R, IfType::CantGoForward, true},  // (2,0) is a level higher
        {{0, 0, 0}, R, IfType::CantGoForward, false},
    };
    // Left and right are relative to the facing. At (1,0,0) facing Down, right is Left, which
    // leads to (0,0,0) and holds. At (2,0,1) facing Up, left leads to (1,0,1), where there is no
    // tile, so it fails.
    for (const auto& c : cases) {
        EXPECT_EQ(stage.CheckIfCondition(c.cell, c.facing, c.condition), c.expected)
            << c.cell.ToString() << " condition " << static_cast<int>(c.condition);
    }
    // 7 matches none of the handled conditions, so the answer must be false together with a logged
    // error.
    EXPECT_FALSE(stage.CheckIfCondition({0, 0, 0}, R, static_cast<IfType>(7)));
    EXPECT_TRUE(LoggedError("Haven't implement logic for this case. Return false."));
}

TEST_F(GameMapManagerBaseTest, LookUpsAndTheSceneInstance) {
    TestStageManager& stage = LoadStage();
    EXPECT_EQ(GameMapManagerBase::Instance(), &stage);
    EXPECT_EQ(stage.GetTileType({3, 3, 0}), GameMapGeneralInfo::TileTypeV2::SingleModeEndPoint);
    EXPECT_EQ(stage.GetTileType({3, 3, 1}), GameMapGeneralInfo::TileTypeV2::None);
    EXPECT_FALSE(stage.GetIsTileExist({2, 0, 0}));
    EXPECT_EQ(stage.GetTilePositionAboveOrBelow({2, 0, 0}), Position(2, 0, 1));
    // The column holds tiles at levels 0 and 2, both one level away; the one listed first in the
    // map wins.
    EXPECT_EQ(stage.GetTilePositionAboveOrBelow({2, 3, 1}), Position(2, 3, 0));
    EXPECT_EQ(stage.GetTilePositionAboveOrBelow({2, 3, 0}), std::nullopt);  // the cell's own tile
    EXPECT_EQ(stage.GetTilePositionAboveOrBelow({7, 7, 0}), std::nullopt);

    auto& crystal = engine::GameObject::Create("crystal");
    // World height and depth swap places on the grid: height 1 comes back as level 2, and depth 3
    // as y 3.
    crystal.GetTransform().SetLocalPosition({2.0f, 1.0f, 3.0f});
    EXPECT_EQ(stage.GetGridPositionOfObject(crystal), Position(2, 3, 2));

    // Destroying the owner must also clear the scene instance, or later callers would get a
    // pointer to a dead manager.
    stage.Owner().Destroy();
    Frames(1);
    EXPECT_EQ(GameMapManagerBase::Instance(), nullptr);
}

// Covers two ways for a manager to vanish without the test destroying it: another scene is loaded,
// or the whole engine is restarted. The instance member is constexpr and cannot hold the changing
// pointer itself, so what it answers has to follow the engine's lifetime.
TEST_F(GameMapManagerBaseTest, TheSceneInstanceGoesWithItsSceneAndItsEngine) {
    GetEngine().Scenes().Register("Stage", [this](engine::Engine&) { LoadStage(); });
    GetEngine().Scenes().Register("Menu", [](engine::Engine&) {});
    GetEngine().Scenes().Load("Stage");
    // Scene loads are given a frame to take effect before the instance is read, here and after the
    // later loads.
    Frames(1);
    ASSERT_NE(GameMapManagerBase::Instance(), nullptr);
    GetEngine().Scenes().Load("Menu");
    Frames(1);
    EXPECT_EQ(GameMapManagerBase::Instance(), nullptr);

    GetEngine().Scenes().Load("Stage");
    Frames(1);
    ASSERT_NE(GameMapManagerBase::Instance(), nullptr);
    // No frame is run after the restart: the new engine must start without an instance left over
    // from the old one.
    RestartEngine();
    EXPECT_EQ(GameMapManagerBase::Instance(), nullptr);
}

// A character stand-in for if blocks: it answers from where the walker stands.
struct WalkerConditions : commands::IIfConditionEvaluator {
    WalkerConditions(TestStageManager& stageValue, State& stateValue)
        : stage(stageValue), state(stateValue) {}
    // The state is read through a reference at the moment of the question, so a condition sees the
    // turns and steps played before it. A copy would keep answering from the starting cell.
    bool CheckCurrentIfCondition(IfType ifType) override {
        return stage.CheckIfCondition(state.position, state.direction, ifType);
    }
    TestStageManager& stage;  // the test's; outlives this
    State& state;
};

// Runs a program on the stage the way a game does: one interpreter step at a time, actions through
// the grid rules, until the character stops.
HeadlessWalker RunProgram(TestStageManager& stage, State& state, const char* program, int maxSteps = 200) {
    commands::testing::TestProgram blocks(program);
    WalkerConditions conditions(stage, state);
    // The interpreter gets a pointer to the conditions and the panels of the parsed program, so
    // both are declared before it and outlive it.
    commands::CommandOperationModel::WholeOperation operation(&conditions, blocks.Panels());
    HeadlessWalker walker;
    for (int i = 0; i < maxSteps; ++i) {
        const auto step = operation.GetNextOperationStepDetails();
        // No further step means that the program has run out of blocks.
        if (!step) {
            break;
        }
        const Actions action = step->actionBlocksAnswer->GetCommandAction();
        // Steps that are not player actions, such as loops and ifs, are skipped without reaching
        // Play, yet they still use up one of the allowed steps. When Play returns false the walk
        // is over, whether it succeeded or failed; the walker's flags tell which.
        if (commands::CommandMapping::CheckIsPlayerActionType(action) && !walker.Play(stage, state, action)) {
            break;
        }
    }
    return walker;
}

TEST_F(GameMapManagerBaseTest, ProgramsWithIfBlocksFindTheirWayOnTheStage) {
    const LCMapDataInfo map = LoadMapFixture("stages/stage_if_paths.json");
    {
        auto& stage = engine::GameObject::Create("Stage").AddComponent<TestStageManager>();
        stage.LoadStage(map);
        State state = map.GetPlayerStartPosList()[0];
        // The conditions are asked in order, each after the turn before it. Where both left and
        // ahead are open, the left turn makes the old way ahead the new right, so the right turn
        // undoes it and the walker goes straight on.
        const HeadlessWalker walker =
            RunProgram(stage, state, "Loop*{IfCrystal{Collect} IfLeft{TurnL} IfRight{TurnR} Fwd}");
        EXPECT_TRUE(walker.reachedEnd);
        EXPECT_EQ(walker.goodCrystals, 2);
        EXPECT_EQ(state, (State{{4, 1, 0}, R}));
        // The first stage has had crystals collected and is still the scene's instance, so it is
        // destroyed and given a frame to go before a fresh one is built from the same map.
        stage.Owner().Destroy();
    }
    Frames(1);
    auto& stage = engine::GameObject::Create("Stage").AddComponent<TestStageManager>();
    stage.LoadStage(map);
    // A new copy of the start, since the first run moved its own state.
    State state = map.GetPlayerStartPosList()[0];
    // Turning right at every wall walks up, right, down and then off the path to the left.
    const HeadlessWalker walker = RunProgram(stage, state, "Loop*{IfBlocked{TurnR} Fwd}");
    EXPECT_TRUE(walker.failed);
    // The block turns only once and then steps without looking again. At (3,1,0) facing Down the
    // way is blocked, so the walker turns to Left and steps to (2,1,0), where it falls; the state
    // keeps the cell of the fall.
    EXPECT_EQ(state, (State{{2, 1, 0}, L}));
}

}  // namespace
}  // namespace tw::world
