// The shared-device classroom game played headless on the fixed clock, with the real editors,
// characters, stage and grid rules, for two and four players: joining and the count-ins, Ready and
// Stop, lock-step turns with programs of different lengths (loops and a function call among them),
// a player arriving early, the win, a failed run with try again, pause, and a new game; the drop
// targets of players sharing the screen, the main panel's row numbers and the suit's parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "classroom/game/testing/ClassroomGameFixture.h"
#include "commands/CommandPanelStructure.h"
#include "core/GameDataConstant.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/WithChildActionBlockBase.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"
#include "world/character/CRCollabPlayerController.h"

namespace tw::classroom {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using Rows = std::vector<std::string>;

// Two Forward steps, exactly the length of one lane from `Lanes`: player i starts at the bottom of
// its lane and ends on (2 * i, 2, 0).
constexpr const char* kTwoForwards = R"([{"type":7},{"type":7}])";
constexpr auto kMain = commands::CommandManagerDetails::PanelType::MainPanel;

class ClassroomGameTest : public testing::ClassroomGameFixture {};

// The parameter is the number of players in the game, which need not be the number of panels in
// the scene.
class ClassroomTeamTest : public ClassroomGameTest, public ::testing::WithParamInterface<int> {};

// Joining is checked in two stages: everyone but the last player joins and the game has to wait,
// then the last one joins and the two delays up to planning are timed.
TEST_P(ClassroomTeamTest, PanelsOpenForPlanningOnlyOnceTheLastPlayerHasJoined) {
    const int players = GetParam();
    // Four panels are built for either parameter, so a game for two also shows that panels 2 and 3
    // stay hidden.
    BuildScene(4);
    StartGame(DrawMap(Lanes(players)));
    ASSERT_EQ(Game().GetCurrentInGamePlayerNo(), players);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(IsShown(ViewOf(i).GetParts().commandUIObj), i < players) << "panel " << i;
    }
    // The characters already exist once the game has started, but stay inactive until their player
    // joins.
    for (int i = 0; i < players; ++i) EXPECT_FALSE(Character(i).Owner().ActiveSelf()) << "before joining";

    // With four players this joins 0, 1 and 2. The editor is called directly, so the hold on the
    // join button plays no part here.
    for (int i = 0; i + 1 < players; ++i) EditorOf(i).JoinClassroomCollaborationGame();
    Frames(1);
    EXPECT_TRUE(Character(0).Owner().ActiveSelf());
    EXPECT_EQ(Character(0).GetEntranceCount(), 1);
    // The join card gives way to the stand-by picture while the others are still missing.
    EXPECT_FALSE(IsShown(scene.panels[0].joinCard));
    EXPECT_TRUE(IsShown(ViewOf(0).GetClassroomParts().standByObj));
    const double waited = Now();
    // The condition is never true, so this simply lets eight seconds pass. Player 0's own join is
    // complete by then, which leaves the missing player as the only reason planning has not
    // opened.
    PlayUntil([] { return false; }, 8);
    EXPECT_GE(Now() - waited, 8);
    EXPECT_TRUE(EditorOf(0).GetIsClassroomModeJoined());
    EXPECT_FALSE(IsPlanning(players)) << "one player has not joined";
    Game().Pause();
    EXPECT_EQ(Attempts(0), 0) << "pause does nothing before everyone has joined";

    const int last = players - 1;
    // Taken before the call, so that both waits below are measured from the same moment.
    const double joined = Now();
    EditorOf(last).JoinClassroomCollaborationGame();
    ASSERT_TRUE(PlayUntil([&] { return EditorOf(last).GetIsClassroomModeJoined(); }));
    EXPECT_NEAR(Now() - joined, editor::ClassroomCommandManager::kJoinDelaySeconds, 0.05);
    ASSERT_TRUE(PlayUntil([&] { return IsPlanning(players); }));
    // The wait for the panels begins only when the last join is complete, so the two delays add up
    // instead of running side by side.
    EXPECT_NEAR(Now() - joined,
                editor::ClassroomCommandManager::kJoinDelaySeconds +
                    ClassroomCodingGameManager::kShowCommandPanelsWaitingTime,
                0.05);
    for (int i = 0; i < players; ++i) {
        EXPECT_FALSE(EditorOf(i).GetIsClassroomModeReady());
        EXPECT_FALSE(IsShown(ViewOf(i).GetParts().runButtonCollaboration))
            << "an empty panel offers no Ready";
    }
}

// Follows one run from planning to the win: Ready can be withdrawn, the last Ready starts the run
// at once, the first turn comes after the waiting time, and the arrivals of the whole team make a
// single win.
TEST_P(ClassroomTeamTest, TheRunStartsWhenEveryoneIsReadyAndEveryArrivalWins) {
    const int players = GetParam();
    BuildScene(players);
    StartGame(DrawMap(Lanes(players)));
    JoinAll();
    for (int i = 0; i < players; ++i) SetProgram(i, kTwoForwards);
    EXPECT_TRUE(IsShown(ViewOf(0).GetParts().runButtonCollaboration));

    for (int i = 0; i + 1 < players; ++i) EditorOf(i).OnClassroomModeReadyBtnClick();
    // Player 0 clicks Ready twice with a Stop between. If the Stop did not take the first click
    // back, two players would appear to have two Readys and the run would start without player 1;
    // the ten frames below give such a start time to show.
    EditorOf(0).OnClassroomModeStopBtnClick();  // withdrawn again
    EXPECT_FALSE(EditorOf(0).GetIsClassroomModeReady());
    EditorOf(0).OnClassroomModeReadyBtnClick();
    EXPECT_TRUE(IsShown(ViewOf(0).GetParts().stopButton));
    Frames(10);
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands()) << "one player is not ready";

    const double ready = Now();
    EditorOf(players - 1).OnClassroomModeReadyBtnClick();
    // No frame has passed since the last click: the running state and the block on dragging apply
    // from the click itself, through the whole wait before the first turn.
    EXPECT_TRUE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_EQ(Game().GetCollaborationRunCommandPlayerNo(), players);
    EXPECT_FALSE(Game().CheckIsAbleToDragCommands());
    ASSERT_TRUE(PlayUntil([&] { return !turns.empty(); }));
    EXPECT_NEAR(Now() - ready, ClassroomCodingGameManager::StartCollaborationSimulationWaitingTime, 0.05);

    ASSERT_TRUE(PlayOut());
    EXPECT_TRUE(Game().GetIsGameFinished());
    EXPECT_EQ(wins, 1);
    ASSERT_EQ(turns.size(), 2u) << "one turn a block, every player stepping together";
    // A turn holds one entry per player, and an entry without a value means that player had no
    // step. Comparing with a full row of Forward therefore also shows that nobody missed a turn.
    for (const auto& turn : turns)
        EXPECT_EQ(turn.steps, std::vector<std::optional<Actions>>(players, Actions::Forward));
    for (int i = 0; i < players; ++i) {
        EXPECT_EQ(Attempts(i), 1) << "the win saves one attempt per editor";
        // Lanes are two tiles apart in x, so four players end at x = 0, 2, 4 and 6, each two tiles
        // up from the start.
        EXPECT_EQ(Character(i).GetCurrentPos().position, world::Position(2 * i, 2, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(TwoAndFour, ClassroomTeamTest, ::testing::Values(2, 4));

// Player 0 needs four turns and player 1 five, so the last turn has a step for one player only.
// The run must still complete that turn and then count both arrivals.
TEST_F(ClassroomGameTest, ProgramsOfDifferentLengthsRunInLockStepAndAnEarlyArrivalWaitsAtTheEnd) {
    BuildScene(2);
    // Player 1 walks two tiles, player 2 four.
    StartGame(DrawMap({"  B", "  .", "A .", ". .", "1 2"}));
    JoinAll();
    // The loop block takes a turn of its own on each pass: Loop, Forward, Loop, Forward makes four
    // turns for two tiles.
    SetProgram(0, R"([{"type":10,"count":2,"commands":[{"type":7}]}])");
    // The call takes one turn, its two inner moves two and the moves after it two more: five turns
    // for four tiles, from a main panel of only three blocks.
    SetProgram(1, R"([{"type":14,"inMain":true,"commands":[{"type":7},{"type":7}]},{"type":7},{"type":7}])");
    ReadyAll();
    ASSERT_TRUE(PlayOut()) << "loop, if and call steps must not hold the turn up";
    EXPECT_TRUE(Game().GetIsGameFinished());

    // The largest main panel (call, forward, forward) sizes both pending lists; the loop is listed once.
    EXPECT_EQ(ViewOf(0).GetPendingCommandList().GetRows(),
              (std::vector<Actions>{Actions::Loop, Actions::Collect, Actions::Collect}));
    // Player 1's three blocks fill the list by themselves. Player 0 has a single loop, so its list
    // above is made up to the same three rows with Collect entries that are not in its program.
    EXPECT_EQ(ViewOf(1).GetPendingCommandList().GetRows(),
              (std::vector<Actions>{Actions::FunctionOne, Actions::Forward, Actions::Forward}));
    // Counts the player's own blocks: one loop gives 1, not the three rows shown and not the four
    // turns it takes.
    EXPECT_EQ(ViewOf(0).GetPendingCommandList().GetMoveCount(), 1);

    // The turns are recorded across players; these two lists turn them round into one sequence per
    // player.
    std::vector<std::optional<Actions>> first;
    std::vector<std::optional<Actions>> second;
    for (std::size_t t = 0; t < turns.size(); ++t) {
        // The order starts at 0 and rises by one a turn, with no gap where the early player has
        // run out of steps.
        EXPECT_EQ(turns[t].stepOrder, static_cast<int>(t));
        first.push_back(turns[t].steps[0]);
        second.push_back(turns[t].steps[1]);
    }
    const std::optional<Actions> none;
    // The fifth entry is empty because player 0 is already on its end point while player 1 takes
    // its last step.
    EXPECT_EQ(first, (std::vector<std::optional<Actions>>{Actions::Loop, Actions::Forward, Actions::Loop,
                                                          Actions::Forward, none}));
    EXPECT_EQ(second,
              (std::vector<std::optional<Actions>>{Actions::FunctionOne, Actions::Forward, Actions::Forward,
                                                   Actions::Forward, Actions::Forward}));
    // Both lists moved one row a turn, the early player's with the others (the list has no row 5).
    EXPECT_EQ(ViewOf(0).GetPendingCommandList().GetEnlargedRow(), 3);
    EXPECT_EQ(ViewOf(1).GetPendingCommandList().GetEnlargedRow(), 3);
    // The column in the map text is x, and y counts rows up from the bottom line: A is in column 0
    // two rows up, B in column 2 four rows up.
    EXPECT_EQ(Character(0).GetCurrentPos().position, world::Position(0, 2, 0));
    EXPECT_EQ(Character(1).GetCurrentPos().position, world::Position(2, 4, 0));
}

// A failed run saves no attempt by itself; the click on try again does. The programs outlive the
// reset, so the second run needs a change to player 1's only.
TEST_F(ClassroomGameTest, AFailedRunOffersTryAgainWhichSavesAnAttemptEachAndReturnsToPlanning) {
    BuildScene(2);
    StartGame(DrawMap(Lanes(2)));
    JoinAll();
    SetProgram(0, kTwoForwards);
    // One move leaves player 1 a tile short of its end point, so the run ends with one arrival out
    // of two.
    SetProgram(1, R"([{"type":7}])");
    ReadyAll();
    ASSERT_TRUE(PlayOut());
    EXPECT_FALSE(Game().GetIsGameFinished()) << "player 2 never arrived";
    EXPECT_TRUE(Game().GetIsTryAgainShowing());
    EXPECT_TRUE(IsShown(scene.tryAgainButton));
    EXPECT_EQ(Attempts(0), 0);
    // An attempt saved here would count the same run twice, since the click below saves it as
    // well.
    Game().Pause();
    EXPECT_EQ(Attempts(0), 0) << "pause does nothing while try again is offered";

    Game().OnTryAgainBtnClick();
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_FALSE(IsShown(scene.tryAgainButton));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Attempts(i), 1);
        // The whole position value is compared with the initial one, not just the tile's
        // coordinates as in the winning tests.
        EXPECT_EQ(Character(i).GetCurrentPos(), Character(i).GetInitialPos());
        EXPECT_FALSE(EditorOf(i).GetIsClassroomModeReady());
        // Ready is offered only for a panel with blocks in it, so a visible button also tells that
        // the reset left the program in place.
        EXPECT_TRUE(IsShown(ViewOf(i).GetParts().runButtonCollaboration));
        EXPECT_FALSE(IsShown(ViewOf(i).GetClassroomParts().pendingCmdDisplayAreaObj));
    }
    // Saved attempts are numbered from 1, although the list itself starts at index 0.
    EXPECT_EQ(EditorOf(0).GetEntireGameResult().trialsList[0].order, 1);

    // A second run wins from the reset stage.
    SetProgram(1, kTwoForwards);
    // Player 0's program is not set again: its Ready works on the blocks kept from the first run.
    ReadyAll();
    ASSERT_TRUE(PlayOut());
    EXPECT_TRUE(Game().GetIsGameFinished());
    // One attempt from the failed run and one from this win.
    EXPECT_EQ(Attempts(1), 2);
}

TEST_F(ClassroomGameTest, PauseDuringARunStopsItResetsTheStageAndSavesOneAttemptPerEditor) {
    BuildScene(2);
    StartGame(DrawMap(Lanes(2)));
    JoinAll();
    for (int i = 0; i < 2; ++i) SetProgram(i, kTwoForwards);
    ReadyAll();
    // The second turn is the last one, with both players on their way to their end points. Any
    // step that still finished after the pause could therefore win the game.
    ASSERT_TRUE(PlayUntil([&] { return turns.size() == 2; }));
    Game().Pause();
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
    // Lets five seconds pass, time enough for a leftover step to report back or a further turn to
    // start.
    PlayUntil([] { return false; }, 5);
    EXPECT_FALSE(Game().GetIsGameFinished()) << "a stopped run's steps never come back";
    EXPECT_EQ(turns.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Pausing a run saves the attempt right away, without the try again click that a failed
        // run needs.
        EXPECT_EQ(Attempts(i), 1);
        EXPECT_EQ(Character(i).GetCurrentPos(), Character(i).GetInitialPos());
        EXPECT_FALSE(EditorOf(i).GetIsClassroomModeReady());
        EXPECT_TRUE(IsShown(ViewOf(i).GetParts().buttonsContainer));
    }
}

// Player 0 arrives and is reported twice while player 1 stays at its start. Two reports in a game
// for two must not pass for two arrivals.
TEST_F(ClassroomGameTest, TheWinCountsArrivedPlayersNotEndPointReports) {
    BuildScene(2);
    StartGame(DrawMap(Lanes(2)));
    JoinAll();
    SetProgram(0, kTwoForwards);
    SetProgram(1, R"([{"type":6}])");  // player 2 only turns
    ReadyAll();
    ASSERT_TRUE(PlayUntil([&] { return Game().GetArrivedPlayerCount() == 1; }));
    // Were reports counted, this one would bring the total to two of two and win the game.
    Game().EndPointReached(0);  // the same character reports the end point again
    ASSERT_TRUE(PlayOut());
    EXPECT_FALSE(Game().GetIsGameFinished());
    EXPECT_TRUE(Game().GetIsTryAgainShowing());
}

// A second `StartGame` on the same scene replaces what belongs to one game, the characters and
// attempts, and keeps what belongs to the players, namely that they have joined.
TEST_F(ClassroomGameTest, ANewGameMakesNewCharactersAndEmptiesTheAttemptsButKeepsPlayersJoined) {
    BuildScene(2);
    StartGame(DrawMap(Lanes(2)));
    JoinAll();
    for (int i = 0; i < 2; ++i) SetProgram(i, kTwoForwards);
    ReadyAll();
    ASSERT_TRUE(PlayOut());
    ASSERT_TRUE(Game().GetIsGameFinished());
    // Kept only to compare addresses. The character belongs to the old game, so it is not read
    // through this pointer after the restart.
    const world::CRCollabPlayerController* before = &Character(0);

    StartGame(DrawMap(Lanes(2)));
    EXPECT_NE(&Character(0), before);
    EXPECT_FALSE(Game().GetIsGameFinished());
    // Nobody joins again, so the characters are shown by this call. Passing false leaves out the
    // entrance: the count stays 0, where joining brings it to 1.
    Game().ShowPlayers(false);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Attempts(i), 0);
        EXPECT_TRUE(EditorOf(i).GetIsClassroomModeJoined());
        EXPECT_TRUE(Character(i).Owner().ActiveSelf());
        EXPECT_EQ(Character(i).GetEntranceCount(), 0) << "a restart shows the characters without an entrance";
    }
}

// Two players planning side by side: player 0 with two moves, player 1 with a loop and a move.
class ClassroomDropTest : public ClassroomGameTest {
protected:
    void SetUp() override {
        ClassroomGameTest::SetUp();
        // A failed ASSERT leaves only the function it stands in, so without this check the set-up
        // would go on with a scene that is not there. The check after `JoinAll` does the same for
        // the steps before it.
        if (HasFatalFailure()) return;
        BuildScene(2);
        StartGame(DrawMap(Lanes(2)));
        JoinAll();
        if (HasFatalFailure()) return;
        SetProgram(0, kTwoForwards);
        SetProgram(1, R"([{"type":10,"count":2,"commands":[{"type":7}]},{"type":7}])");
    }
    // Finds a block by its row among the main panel's direct children. A loop is one row and its
    // body is not counted, so for player 1 index 0 is the loop and index 1 the move after it. Rows
    // shift when a block is taken out, so hold the reference, not the index, across a drag.
    editor::LCActionBlocksAnswer& Placed(int player, std::size_t index) {
        commands::CommandPanelStructure* root = EditorOf(player).GetCommandPanelStructureFromPanelType(kMain);
        return *editor::LCActionBlocksAnswer::FromNode(root->GetCommandStructureChildList().at(index));
    }
    std::size_t MainPanelSize(int player) {
        return EditorOf(player)
            .GetCommandPanelStructureFromPanelType(kMain)
            ->GetCommandStructureChildList()
            .size();
    }
};

// Player 0 drags over player 1's blocks, once with the insertion line hidden and once with it
// shown by player 1. Checking both catches an editor that switches the other player's line on as
// well as one that switches it off.
TEST_F(ClassroomDropTest, AnotherPlayersBlocksShowNoInsertionLineAndTakeNoDrop) {
    auto* loopBody = Placed(1, 0).Owner().GetComponent<editor::WithChildActionBlockBase>();
    ASSERT_NE(loopBody, nullptr);
    struct Target {
        const char* name;
        engine::Collider* collider;
        engine::GameObject* line;
    };
    // A loop has a second drop area at its bottom with a line of its own, so it is tried apart
    // from a plain block.
    const Target targets[] = {
        {"a plain block", Placed(1, 1).GetBoxCollider(), Placed(1, 1).GetLineIndicator()},
        {"a loop's bottom strip", loopBody->GetBottomBoxCollider(), loopBody->GetBottomLineIndicatorObject()},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        ASSERT_NE(target.collider, nullptr);
        ASSERT_NE(target.line, nullptr);
        const engine::Vec3 at = target.collider->Owner().GetTransform().Position();
        for (const bool shownByOwner : {false, true}) {
            SCOPED_TRACE(shownByOwner ? "line shown by its owner" : "line hidden");
            EditorOf(1).ClearHitCollider();
            // Player 1 passes over its own block, which is what turns the line on. The assertion
            // below makes sure each round really starts in the state it is named after.
            if (shownByOwner) EditorOf(1).AddLastHitCollider(*target.collider, at);
            ASSERT_EQ(target.line->ActiveSelf(), shownByOwner);

            EditorOf(0).AddLastHitCollider(*target.collider, at);
            EXPECT_EQ(target.line->ActiveSelf(), shownByOwner) << "passing over it";
            EXPECT_EQ(EditorOf(0).GetLastHitCollider(), nullptr) << "no drop target for player 0";
            // Both ways of ending a hover are used, dropping this one collider and clearing all.
            // Neither may hide a line that player 1 still needs.
            EditorOf(0).RemoveHitCollider(*target.collider);
            EditorOf(0).ClearHitCollider();
            EXPECT_EQ(target.line->ActiveSelf(), shownByOwner) << "leaving it";
        }
        // The second round leaves player 1's line on, so it is put out before the next target.
        EditorOf(1).ClearHitCollider();
    }
    // Player 0's own block still takes the drop and shows its line.
    editor::LCActionBlocksAnswer& own = Placed(0, 0);
    EditorOf(0).AddLastHitCollider(*own.GetBoxCollider(), own.Owner().GetTransform().Position());
    EXPECT_EQ(EditorOf(0).GetLastHitCollider(), own.GetBoxCollider());
    EXPECT_TRUE(own.GetLineIndicator()->ActiveSelf());
    EditorOf(0).ClearHitCollider();
    EXPECT_FALSE(own.GetLineIndicator()->ActiveSelf());
}

// The first of two blocks is lifted and released: over another player's panel one block is left,
// over its own panel there are two again.
TEST_F(ClassroomDropTest, ABlockReleasedOverNoneOfItsPlayersBlocksOrPanelsIsRemovedNotPutBack) {
    struct Case {
        const char* name;
        engine::Collider* target;
        std::size_t ownBlocksAfter;
    };
    const Case cases[] = {
        // The single-player editor would put the block back in its old place.
        {"another player's panel", EditorOf(1).GetPanelBaseCollider(kMain), 1},
        {"its own panel", EditorOf(0).GetPanelBaseCollider(kMain), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the first case ends with one block fewer.
        SetProgram(0, kTwoForwards);
        ASSERT_NE(c.target, nullptr);
        editor::LCActionBlocksAnswer& picked = Placed(0, 0);
        // This takes the block out of the program but not out of existence; `StickToContainer`
        // below decides what becomes of it.
        EditorOf(0).RemoveCommandWithCaching(picked);
        EditorOf(0).ClearHitCollider();
        EditorOf(0).AddLastHitCollider(*c.target, c.target->Owner().GetTransform().Position());
        EditorOf(0).StickToContainer(picked);
        Frames(2);
        EXPECT_EQ(MainPanelSize(0), c.ownBlocksAfter);
        EXPECT_EQ(MainPanelSize(1), 2u) << "player 1's program is untouched";
    }
}

// The block enters at the same height in all three cases and only the release height differs.
// Landing by the entry height would give one index for all, while 3, 2 and 0 are expected.
TEST_F(ClassroomDropTest, ABlockCarriedOverItsPanelsAreaLandsWhereItIsReleasedNotWhereItCameIn) {
    // Forward, left, forward and a right turn; the turn is picked up, comes in beside the second
    // block, is carried on over the panel's empty area (no block under it) and released.
    constexpr const char* kProgram = R"([{"type":7},{"type":8},{"type":7},{"type":9}])";
    const struct {
        const char* name;
        int row;        // the row whose centre the release height is measured from
        float pitches;  // how far below that centre, in rows
        std::size_t index;
    } cases[] = {{"below the program", 2, 1.0f, 3},
                 {"beside the second block", 1, 0.2f, 2},
                 {"above it", 0, -1.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgram(0, kProgram);
        // Middle of a row's collider in world space. It reads the layout at the time of the call,
        // so the heights are worked out while all four blocks are still in place.
        const auto centreY = [&](std::size_t row) {
            const engine::Bounds bounds = Placed(0, row).GetBoxCollider()->WorldBounds();
            return (bounds.min.y + bounds.max.y) / 2;
        };
        const float pitch = centreY(0) - centreY(1);
        // World y grows upwards, so going down subtracts. One pitch below row 2 is the place of
        // row 3; 0.2 below the centre of row 1 falls in its lower half, so the block goes after
        // it, to index 2; minus one pitch from row 0 lies above the program, index 0.
        const float release = centreY(static_cast<std::size_t>(c.row)) - pitch * c.pitches;
        const float cameIn = centreY(1);
        editor::LCActionBlocksAnswer& turn = Placed(0, 3);
        EditorOf(0).RemoveCommandWithCaching(turn);
        EditorOf(0).ClearHitCollider();
        const engine::Vec3 at = turn.Owner().GetTransform().Position();
        EditorOf(0).AddLastHitCollider(*EditorOf(0).GetPanelBaseCollider(kMain), {at.x, cameIn, at.z});
        // The hit was on the panel, yet the editor keeps the nearby block as its target. Row 1 is
        // still the second block, because the one lifted was the last.
        ASSERT_EQ(EditorOf(0).GetLastHitCollider(), Placed(0, 1).GetBoxCollider())
            << "shown where it came in";
        // Moves the block without reporting another hit, as when it travels over empty panel. The
        // target is still the second block, so only the block's own height can tell where it was
        // released.
        turn.Owner().GetTransform().SetPosition({at.x, release, at.z});
        EditorOf(0).StickToContainer(turn);
        Frames(2);
        ASSERT_EQ(MainPanelSize(0), 4u);
        // Compares addresses: the very block that was lifted must be back at that row, not a new
        // one like it.
        EXPECT_EQ(&Placed(0, c.index), &turn);
    }
}

// Makes a program of `count` moves: 0 gives "[]" and 2 gives the same text as `kTwoForwards`. The
// separator goes before each entry but the first, and is made a `std::string` because two plain
// literals cannot be joined with +.
std::string Forwards(int count) {
    std::string program = "[";
    for (int i = 0; i < count; ++i) program += std::string(i == 0 ? "" : ",") + R"({"type":7})";
    return program + "]";
}

// There is one number more than there are blocks, for the next free row, and at least nine: 2
// blocks give 9 numbers, 9 give 10 and 12 give 13.
TEST_F(ClassroomGameTest, TheRowNumbersFollowTheMainPanelWholeAfterEveryChange) {
    BuildScene(2);
    StartGame(DrawMap(Lanes(2)));
    JoinAll();
    engine::GameObject& area =
        engine::GameObject::Create("CmdIndexArea", ViewOf(0).GetParts().commandUIObj.Get());
    auto& column = area.AddComponent<engine::RectTransform>();
    // The view calls this to make each label it needs. The label goes directly into the column it
    // is handed, which the parent check below relies on.
    ViewOf(0).SetCommandIndexColumn(&column, [](engine::RectTransform& inside) -> ui::TextLabel* {
        return &ui::Label("CmdIndex", inside.Owner(), {40, 40}, {0, 0}, 28, ui::theme::EditorInk);
    });
    // A preset program and a remove-all change many rows in one layout.
    const struct {
        int blocks;
        int numbers;
    } cases[] = {{0, 9}, {8, 9}, {12, 13}, {9, 10}, {2, 9}};
    // The order matters: the panel grows from 0 to 12 blocks and then shrinks to 2, so numbers
    // have to be taken away as well as added on the same column.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocks);
        SetProgram(0, Forwards(c.blocks));
        const std::vector<ui::TextLabel*> numbers = ViewOf(0).GetCommandIndexTexts();
        ASSERT_EQ(static_cast<int>(numbers.size()), c.numbers);
        for (int i = 0; i < c.numbers; ++i)
            EXPECT_EQ(numbers[static_cast<std::size_t>(i)]->Value(), std::to_string(i + 1));
        EXPECT_EQ(numbers.back()->Owner().Parent(), &area);
        // Each number takes 40 units, but the column does not get lower than 425: 13 numbers give
        // 520, while 9 and 10 would give 360 and 400 and so stay at 425.
        EXPECT_FLOAT_EQ(column.GetRect().height, std::max(40.0f * static_cast<float>(c.numbers), 425.0f));
    }
    EXPECT_TRUE(ViewOf(1).GetCommandIndexTexts().empty()) << "a panel without a column has no numbers";
}

// Looks at the animator instead of the game state: first that a pause in mid-walk returns the suit
// to idle, then that a full run passes through the expected states in order.
TEST_F(ClassroomGameTest, TheSuitGoesWhereItsParametersLeadAndAStopEndsItsWalk) {
    using Type = world::LCPlayerController::AnimationType;
    BuildScene(2);
    StartGame(DrawMap(Lanes(2)));
    JoinAll();
    const bool girl = world::LCPlayerController::IsGirl();
    // State names depend on which character is in use, so they are looked up with `girl` instead
    // of being written out here.
    const auto state = [girl](Type type) {
        return std::string(world::LCPlayerController::StateName(type, girl));
    };
    engine::Animator& suit = *Character(0).spaceSuitAnimator.Get();

    // Paused in the middle of the first walk: the suit stops walking.
    SetProgram(0, kTwoForwards);
    SetProgram(1, kTwoForwards);
    ReadyAll();
    ASSERT_TRUE(PlayUntil([&] { return suit.IsInState(state(Type::Walk)); }));
    Game().Pause();
    Frames(2);
    // Both the parameter and the state are checked: with the walk parameter left on, the suit
    // could be drawn back into walking.
    EXPECT_FALSE(suit.GetBool(world::CRCollabPlayerController::kWalk));
    EXPECT_TRUE(suit.IsInState(state(Type::Idle))) << suit.CurrentState().name;

    // The two turns cancel out, so the second move still leads to the end point. Player 1 keeps
    // its two moves from before, and the team can win.
    SetProgram(0, R"([{"type":7},{"type":5},{"type":6},{"type":7}])");
    ReadyAll();
    std::vector<std::string> seen;
    float walkSpeed = 0;
    // The condition doubles as a recorder, noting the state each time it is asked and skipping
    // repeats. It waits for the win state as well as the finished game, so that the last state is
    // in the list.
    ASSERT_TRUE(PlayUntil([&] {
        const std::string now = suit.CurrentState().name;
        if (seen.empty() || seen.back() != now) seen.push_back(now);
        // Speed is noted only during a walk, so a faster turn or win cannot pass for a fast walk.
        if (now == state(Type::Walk)) walkSpeed = std::max(walkSpeed, suit.speed);
        return Game().GetIsGameFinished() && now == state(Type::Win);
    }));
    // Walk, back to idle, the two turns, walk again, and the win, in that order.
    const std::vector<std::string> expected = {state(Type::Walk), state(Type::Idle), state(Type::Turn),
                                               state(Type::Turn), state(Type::Walk), state(Type::Win)};
    auto from = seen.begin();
    for (const std::string& step : expected) {
        // Each search starts after the previous match, so other states may come between but the
        // order must hold. Stepping past the match makes the two turns need two separate entries
        // in the record.
        from = std::find(from, seen.end(), step);
        ASSERT_NE(from, seen.end()) << step << " in order; seen: " << ::testing::PrintToString(seen);
        ++from;
    }
    EXPECT_FLOAT_EQ(walkSpeed, core::GameDataConstant::walkingNormalAnimationSpeed) << "a walk plays faster";
}

}  // namespace
}  // namespace tw::classroom
