// The single-player game headless on the fixed clock: a question played to a win through the real
// stage, character and editor.
#include <gtest/gtest.h>

#include "account/AccountManager.h"
#include "editor/LCActionBlocks.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"
#include "session/testing/SingleGameFixture.h"
#include "world/GameMapManagerBase.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::session {
namespace {

// The fixture's `steps` list grows for the whole test. StartGame does not empty it, so Trace
// covers every run since set-up, not just the latest one.
class SingleModeGameTest : public testing::SingleGameFixture {
protected:
    using State = world::GameMapGeneralInfo::PlayerPositionAndDirection;
    using Direction = world::GameMapGeneralInfo::Direction;

    // Needs a started game: with no character in control, as after a refused map, there is nothing
    // to dereference.
    State Character() { return Game().GetCurrentInControlPlayerCtrl()->GetCurrentPos(); }
    // The step reports in short: "7@0,1" for a forward ending on cell (0, 1), "10" for a loop.
    std::string Trace() {
        std::string text;
        for (const Report& step : steps) {
            if (!text.empty()) text += " ";
            text += std::to_string(static_cast<int>(step.command));
            if (step.situation) {
                text +=
                    "@" + std::to_string(step.state.position.x) + "," + std::to_string(step.state.position.y);
            }
        }
        return text;
    }
    // A straight lane: the end point three cells ahead of the start.
    static world::LCMapDataInfo Lane() { return DrawMap({"E", ".", ".", "S"}); }
    // Lane's "S" is the only cell of the last row, which DrawMap puts at y = 0, so the start is
    // (0, 0, 0). The end point is then at y = 3.
    static constexpr State kStart{{0, 0, 0}, Direction::Up};
};

TEST_F(SingleModeGameTest, AProgramReachingTheEndPointWinsAndTheGameFinishesAfterTheWait) {
    StartGame(DrawMap({"E", ".", "g", "S"}));
    ASSERT_EQ(sceneManager->GetGamesReady(), 1);
    // Forward onto the crystal at y = 1, collect it, then two forwards to the end point at y = 3.
    SetProgram(R"([{"type":7},{"type":8},{"type":7},{"type":7}])");
    int finished = 0;
    double finishedAt = 0;
    Game().gameFinishedEvent.AddListener([&] {
        ++finished;
        finishedAt = Now();
    });
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(Game().GetIsRunningInControlPlayersCommands());
    // GetIsGameFinished turns true at the win itself, whereas gameFinishedEvent comes only after
    // the waiting time. The test measures the gap between the two.
    ASSERT_TRUE(PlayUntil([&] { return Game().GetIsGameFinished(); }));
    const double wonAt = Now();
    Frames(2);
    Game().EndPointReached(0);  // a second report during the finish wait
    ASSERT_TRUE(PlayUntil([&] { return finished > 0; }));
    // The extra frames leave room for a second finish to show up, should the repeated report have
    // scheduled one.
    Frames(30);
    EXPECT_EQ(finished, 1) << "the win happens once";
    // Both moments are seen only at frame steps, so the difference may be off by a thirtieth of a
    // second plus rounding.
    EXPECT_NEAR(finishedAt - wonAt, Game().GetCheckGameFinishedWaitingTime(), 1.0 / 30 + 1e-6);
    EXPECT_EQ(Result().GetTotalStars(), 1);
    EXPECT_EQ(Attempts(), 1) << "the winning attempt";
}

// The start one or two levels under or over the end: neither an empty program nor a lone Stop wins,
// since the end reacts only to a character whose move ends in its own cell.
TEST_F(SingleModeGameTest, NoProgramWinsFromAStartUnderOrOverTheEnd) {
    for (const int endLevel : {-2, -1, 1, 2}) {
        for (const char* program : {"[]", R"([{"type":12}])"}) {
            SCOPED_TRACE("end at level " + std::to_string(endLevel) + ", program " + program);
            // Keeps both ends on level 0 or above: an end two levels under starts from 2 and lies
            // at 0, one level under lies at 1, and ends over the start are measured from 0.
            const int startLevel = endLevel < 0 ? 2 : 0;
            // Written out by hand because DrawMap puts every cell on level 0 and its palette has
            // no block of type 12.
            nlohmann::json map{
                {"stageMap", {{{"posX", 0}, {"posY", 0}, {"posZ", startLevel}, {"typeId", 1}}}},
                {"players",
                 {{{"startPosX", 0},
                   {"startPosY", 0},
                   {"startPosZ", startLevel},
                   {"startRotation", 1},
                   {"endPosX", 0},
                   {"endPosY", 0},
                   {"endPosZ", startLevel + endLevel}}}},
                {"additonal", nlohmann::json::array()},
                {"limitation", {{{"typeId", 12}, {"limitCount", -1}}}},
                {"totalNoOfCrystal", 0}};
            auto info = world::LCMapDataInfo::FromJson(map);
            ASSERT_TRUE(info.Ok()) << info.Message();
            StartGame(info.Value());
            SetProgram(program);
            Game().OnRunCommandBtnClick();
            // Here the time-out is the expected outcome: four seconds of game time pass without a
            // win.
            EXPECT_FALSE(PlayUntil([&] { return Game().GetIsGameFinished(); }, 4));
            EXPECT_EQ(Result().GetTotalStars(), 0);
            // Every combination plays in the same scene, so the run is ended before the next map
            // is set up.
            Game().OnStopCommandBtnClick();
            Frames(2);
        }
    }
}

TEST_F(SingleModeGameTest, ABadCrystalResetsTheStageAndSavesOneAttemptWithTheCrystalsBeforeIt) {
    StartGame(DrawMap({"E", "b", "g", "S"}));
    // The good crystal is at y = 1 and the bad one at y = 2. The first four commands reach and
    // collect both, and the fifth would step onto the end point if the run were still going.
    SetProgram(R"([{"type":7},{"type":8},{"type":7},{"type":8},{"type":7}])");
    Game().OnRunCommandBtnClick();
    // Nobody presses stop here; the bad crystal itself has to clear the running flag.
    ASSERT_TRUE(PlayUntil([&] { return !Game().GetIsRunningInControlPlayersCommands(); }));
    EXPECT_EQ(Trace(), "7@0,1 8@0,1 7@0,2 8@0,2") << "the last forward is never taken";
    EXPECT_EQ(steps.back().situation, Situation::CollectBadCrystal);
    ASSERT_EQ(Attempts(), 1);
    // The saved attempt keeps its count of one crystal although the reset takes the live total
    // back to zero.
    EXPECT_EQ(Editor().GetEntireGameResult().trialsList[0].collectablesCollected, 1);
    EXPECT_EQ(Character(), kStart);
    EXPECT_EQ(Result().GetTotalStars(), 0) << "the run's crystals are forgotten";
    EXPECT_FALSE(Game().GetIsGameFinished());
}

TEST_F(SingleModeGameTest, AProgramThatRunsOutKeepsRunningUntilStoppedThenTheStageResets) {
    StartGame(Lane());
    // One forward to y = 1 and a turn from Up to Right. The run ends short of the end point, so it
    // can neither win nor fail.
    SetProgram(R"([{"type":7},{"type":6}])");
    Game().OnRunCommandBtnClick();
    // Waits on the run-out flag because the running flag stays set until stop is pressed.
    ASSERT_TRUE(PlayUntil([&] { return Game().GetHasRunOutOfCommands(); }));
    Frames(30);
    EXPECT_TRUE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_FALSE(Game().CheckIsAbleToDragCommands());
    EXPECT_EQ(Character(), (State{{0, 1, 0}, Direction::Right}));
    // Running out saves no attempt; the stop below does.
    EXPECT_EQ(Attempts(), 0);
    Game().OnStopCommandBtnClick();
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_EQ(Character(), kStart);
    EXPECT_EQ(Attempts(), 1);
    Game().OnStopCommandBtnClick();
    EXPECT_EQ(Attempts(), 1) << "a stop with nothing running saves nothing";
}

// An attempt is saved either by the pause, when it stops a run, or by the quit, when nothing was
// running. Each case must therefore end with one attempt: 0 + 1 when editing, 1 + 0 when running.
TEST_F(SingleModeGameTest, AQuitAddsExactlyOneAttemptWhetherOrNotAPauseStoppedARun) {
    struct Case {
        bool runningAtPause;
        int attemptsAfterPause;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.runningAtPause ? "paused while running" : "paused while editing");
        StartGame(Lane());
        // Both cases share one scene, so the attempt saved by the first would otherwise be counted
        // in the second.
        Editor().ResetResultTrials();
        // After one forward the loop only turns on the spot, so the run cannot reach the end point
        // before the pause.
        SetProgram(R"([{"type":7},{"type":10,"count":999,"commands":[{"type":6}]}])");
        if (c.runningAtPause) {
            Game().OnRunCommandBtnClick();
            // `steps` is not cleared between the cases, but the first never presses run, so the
            // three reports belong to this run.
            ASSERT_TRUE(PlayUntil([&] { return steps.size() >= 3; }));
        }
        Game().Pause();
        EXPECT_EQ(Game().GetIsJustStoppedByPause(), c.runningAtPause);
        EXPECT_EQ(Attempts(), c.attemptsAfterPause);
        bool left = false;
        // No frame runs before `left` is checked, so the callback has to be called within this
        // call.
        Game().LeaveGameBeforeGameFinished([&] { left = true; });
        EXPECT_TRUE(left);
        EXPECT_EQ(Attempts(), c.attemptsAfterPause + (c.runningAtPause ? 0 : 1));
        EXPECT_EQ(Attempts(), 1);
        Game().UnPause();
        EXPECT_FALSE(Game().GetIsJustStoppedByPause());
    }
}

TEST_F(SingleModeGameTest, AForeverLoopRunsUntilTheWinAndHoldsEachTurnByTheSpeed) {
    StartGame(Lane());
    Game().SetAnimSpeed(2);
    // Each turn of the loop reports 10 and then the forward inside it. Lane's end point is three
    // cells ahead, so the win comes in the third turn.
    SetProgram(R"([{"type":10,"count":999,"commands":[{"type":7}]}])");
    std::vector<double> loopTimes;
    Game().stepEvent.AddListener([&](const Report& step) {
        if (step.command == Actions::Loop) loopTimes.push_back(Now());
    });
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(PlayUntil([&] { return Game().GetIsGameFinished(); }));
    // Gives a loop that failed to stop at the win time to report further steps.
    Frames(60);
    EXPECT_EQ(Trace(), "10 7@0,1 10 7@0,2 10 7@0,3") << "no step after the end point";
    EXPECT_TRUE(Game().GetIsRunningInControlPlayersCommands()) << "the running flag stays set once won";
    ASSERT_EQ(loopTimes.size(), 3u);
    EXPECT_FLOAT_EQ(Game().GetTimeToHoldLoopIfRootAction(), 0.08f);
    // A press after the win is refused with a log entry and starts no new run.
    Game().OnRunCommandBtnClick();
    EXPECT_TRUE(LoggedInfo("Game already finished. Cannot run command."));
}

TEST_F(SingleModeGameTest, TheLearningEditionReadsTheChosenQuestionsInstalledMap) {
    tw::learning::testing::InstallFixtureLevelDetails();
    AccountManager::Instance()->SetLevelManager_LC(std::make_shared<LCLevelManager>());
    AccountManager::SetLCSelectedProgramType(LCEnum::ProgramType::FullVersion);
    AccountManager::SetChosenLevelId(1);
    AccountManager::SetChosenChapterId(12);
    AccountManager::SetChosenStageId(101);
    // Init takes the question from the chosen level, chapter and stage ids, unlike InitWithMap in
    // the other tests, so the selection is made before it is called.
    Game().Init();
    Frames(2);
    EXPECT_EQ(sceneManager->GetGamesReady(), 1);
    EXPECT_TRUE(LoggedInfo("ChosenStageId : 101"));
    ASSERT_NE(Game().GetCurrentInControlPlayerCtrl(), nullptr);

    AccountManager::SetChosenStageId(999);  // not in the catalogue
    Game().Init();
    Frames(2);
    EXPECT_TRUE(
        LoggedError("questionMapDataFileName is empty. Cannot generate map. ChosenLevelId: 1 "
                    "ChosenChapterId: 12 ChosenStageId: 999"));
    // The count is still the 1 from the first Init, since the failed one adds nothing.
    EXPECT_EQ(sceneManager->GetGamesReady(), 1) << "no game starts";
}

TEST_F(SingleModeGameTest, AMapNoGameCanBePlayedOnIsRefusedWithAClearError) {
    tw::Result<world::LCMapDataInfo> noPlayer = world::LCMapDataInfo::FromJsonText(
        R"({"stageMap":[{"posX":0,"posY":0,"posZ":0,"typeId":1}],"players":[]})");
    // An empty player list still reads as a valid map; the refusal comes only when the game is set
    // up on it.
    ASSERT_TRUE(noPlayer.Ok()) << noPlayer.Message();
    StartGame(noPlayer.Value());
    EXPECT_TRUE(LoggedError("no game can be played on this map: the map has no player"));
    EXPECT_EQ(sceneManager->GetGamesReady(), 0);
    EXPECT_EQ(Game().GetCurrentInGamePlayerNo(), 0);
    // With no character in control, a press on run has to leave the game idle.
    Game().OnRunCommandBtnClick();
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
}

TEST_F(SingleModeGameTest, LoopsAndIfsHoldByTheSpeedWhileCallsGoOnInTheSameFrame) {
    StartGame(Lane());
    Game().SetAnimSpeed(2);
    const double hold = Game().GetTimeToHoldLoopIfRootAction();
    ASSERT_FLOAT_EQ(hold, 0.08f);
    // Fn1 holds an if; the main panel calls it, then loops twice over another if.
    SetProgram(R"([{"type":14,"inMain":true},{"type":10,"count":2,"commands":[{"type":11}]},)"
               R"({"type":14,"inMain":false,"commands":[{"type":11}]}])");
    std::vector<double> times;
    Game().stepEvent.AddListener([&](const Report&) { times.push_back(Now()); });
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(PlayUntil([&] { return Game().GetHasRunOutOfCommands(); }));
    // Reported in order: the call, the if in Fn1, then loop and if twice. The final 10 is the loop
    // being handed out once more with its two turns used up.
    EXPECT_EQ(Trace(), "14 11 10 11 10 11 10") << "a loop of two turns is handed out three times";
    ASSERT_EQ(times.size(), 7u);
    EXPECT_EQ(times[1], times[0]) << "the call goes on at once";
    // Starts at 2 because the gap before step 1 belongs to the call, which holds nothing. Each
    // later gap follows a loop or an if and lasts the hold, 0.08 seconds, plus up to a thirtieth
    // of a second for the frame in which it ends.
    for (std::size_t i = 2; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], hold - 1e-9) << i;
        EXPECT_LT(times[i] - times[i - 1], hold + 1.0 / 30) << i;
    }
}

TEST_F(SingleModeGameTest, ACompletionOfAStoppedRunIsIgnoredWhenANewRunHasStarted) {
    StartGame(Lane());
    SetProgram(R"([{"type":7},{"type":7},{"type":7}])");
    bool restarted = false;
    // The first run's first completion stops it and starts a second run before the chain goes on.
    Game().stepEvent.AddListener([&](const Report&) {
        // Only the first report restarts; without this flag every step of the second run would
        // stop it again.
        if (restarted) return;
        restarted = true;
        // Stop and run are both pressed inside the step report, so the first run's chain is still
        // unwinding when the second begins. The fixture's own listener was added earlier, at
        // set-up.
        Game().OnStopCommandBtnClick();
        Game().OnRunCommandBtnClick();
    });
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(PlayUntil([&] { return Game().GetIsGameFinished(); }));
    Frames(60);
    // The first 7@0,1 is from the stopped run. The stop puts the character back at the start, so
    // the second run reports the same cell again before going on to y = 3.
    EXPECT_EQ(Trace(), "7@0,1 7@0,1 7@0,2 7@0,3") << "one chain only: the second run from the start";
    EXPECT_EQ(Attempts(), 2) << "the stopped run and the winning one";
}

TEST_F(SingleModeGameTest, ABrokenTileLeftDuringARunIsNoFloorAnyMore) {
    StartGame(DrawMap({"E", ".", "x", "S"}));
    const world::GameMapManagerBase& stage = *Game().gameMapManager.Get();
    SetProgram(R"([{"type":7},{"type":7}])");  // onto the broken tile, then off it
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(PlayUntil([&] { return Game().GetHasRunOutOfCommands(); }));
    // Checked with the run still on, before any stop resets the stage. The broken tile is at y = 1
    // and the character has moved on to y = 2.
    EXPECT_EQ(stage.CheckIsPositionWalkable({0, 1, 0}),
              world::GameMapManagerBase::WalkableStatus::NonWalkable);
    EXPECT_EQ(Character().position, world::Position(0, 2, 0));
}

TEST_F(SingleModeGameTest, TheRunAndStopButtonsDriveTheGameAndADraggedBlockHoldsTheCameraStill) {
    tw::testing::PointerDriver pointer(GetEngine());
    StartGame(Lane());
    SetProgram(R"([{"type":7},{"type":6}])");
    // Clicks go to the button's object by its path, so this also covers the link between the
    // buttons and the game made when the scene was built.
    ASSERT_TRUE(pointer.Click(scene.editor.parts.runButtonSingle.Get()->Owner().PathName()));
    EXPECT_TRUE(Game().GetIsRunningInControlPlayersCommands());
    ASSERT_TRUE(PlayUntil([&] { return Game().GetHasRunOutOfCommands(); }));
    ASSERT_TRUE(pointer.Click(scene.editor.parts.stopButton.Get()->Owner().PathName()));
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_EQ(Attempts(), 1);

    // A finger dragging a palette block across the stage leaves the camera rig where it is.
    engine::Transform& rig = scene.stage.cameraRig.Get()->GetTransform();
    // A copy, while `rig` stays a live reference, so later positions can be compared with the one
    // before the drag.
    const engine::Vec3 framed = rig.Position();
    const engine::GameObject& block = Editor().FindActionBlock(Actions::Forward)->Owner();
    const auto corners = block.GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The midpoint of two opposite corners is the block's centre, converted to screen coordinates
    // through the canvas the block is on.
    const engine::Vec2 grip = engine::UiSystem::Get().WorldToScreenPoint(*engine::UiSystem::CanvasOf(block),
                                                                         (corners[0] + corners[2]) * 0.5f);
    const float width = static_cast<float>(engine::Screen::Get().Width());
    const float height = static_cast<float>(engine::Screen::Get().Height());
    pointer.PressAt(grip);
    pointer.MoveTo({width * 0.7f, height * 0.4f}, 8);
    // Checked while the block is still held over the stage, since the hold on the camera ends with
    // the release.
    EXPECT_TRUE(Game().IsBlockingCameraPan());
    EXPECT_EQ(rig.Position(), framed);
    // The block is brought back to where it was picked up before the finger lifts, so it is not
    // dropped over the stage.
    pointer.MoveTo(grip, 8);
    pointer.Release();
    Frames(1);
    EXPECT_FALSE(Game().IsBlockingCameraPan());

    // The same finger's sweep over the stage without a block pans it.
    pointer.Drag({width * 0.8f, height * 0.3f}, {width * 0.6f, height * 0.5f}, 8);
    EXPECT_NE(rig.Position(), framed);
}

}  // namespace
}  // namespace tw::session
