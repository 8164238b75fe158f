// The single-player game scene headless on the fixed clock, opened on a shipped question through
// the developer entry: the stored speed level, the profile and mission label, the opening flight,
// the buttons' refusals (a won game, the tutorial, a reset under way), the leave path by edition
// with its single attempt, the music switch and a restart without the flight.
#include <gtest/gtest.h>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/PreferenceAccess.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "screens/game/GameSceneTutorialHooks.h"
#include "screens/game/testing/GameSceneFixture.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::session {
namespace {

using GameMode = core::GameConfigEnum::GameMode;
using Scene = core::SceneMapping::Scene;

// The path of the popup's button row. Tests append a button's name to it and click there, so it
// has to follow the popup's hierarchy exactly.
constexpr const char* kPopupButtons =
    "LCGeneralPopupCanvas_Type2/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer";
constexpr const char* kWinningProgram = R"([{"type":1},{"type":1}])";  // its model answer: Up Up

// Adds the steps several tests share: playing the model answer to a win, waiting for a scene and
// searching the log. Game(), Manager() and View() are asked anew at each use, since a test may
// open the question more than once.
class SingleModeGameSceneTest : public screens::testing::GameSceneFixture {
protected:
    // Gives false after 600 frames without a win instead of failing, so the caller decides how
    // serious that is.
    bool Won() {
        return FramesUntil([this] { return Game().GetIsGameFinished(); }, 600);
    }
    // Returns as soon as the game counts as finished. The result panel comes later, so tests that
    // need it wait for it themselves. A failed ASSERT leaves only this helper, and the calling
    // test runs on.
    void PlayToWin() {
        SetProgram(kWinningProgram);
        Game().OnRunCommandBtnClick();
        ASSERT_TRUE(Won());
    }
    Scene CurrentScene() const { return Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene(); }
    bool LeftFor(Scene scene) {
        return WaitFor([&] { return CurrentScene() == scene; });
    }
    // Searches what the console has gathered since its last Clear, so tests clear it before the
    // step they want to check.
    bool LoggedInfo(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Info, fragment);
    }
    // Asks for the word in the current language, so the expected label does not depend on which
    // one is set.
    std::string MissionWord() { return ui::LanguageManager::Instance()->GetWord("MISSION"); }
};

// Level 1 runs at 1.5 and level 2 at 2.5. Stored level, game speed and visible button are all
// checked, because one change has to reach all three.
TEST_F(SingleModeGameSceneTest, TheSpeedLevelStartsAtOneAndAChangeSurvivesARestartOfTheGame) {
    OpenQuestion();
    EXPECT_EQ(account::AccountStore::FastForwardSpeedLevel(), 1);
    EXPECT_FLOAT_EQ(Game().GetAnimSpeed(), 1.5f);
    EXPECT_TRUE(Shown(View().fastForwardButton_x1));
    EXPECT_FALSE(Shown(View().fastForwardButton_x2));

    Manager()->OnChangeAnimSpeedBtnClick(2);
    EXPECT_FLOAT_EQ(Game().GetAnimSpeed(), 2.5f);
    EXPECT_TRUE(Shown(View().fastForwardButton_x2));
    EXPECT_FALSE(Shown(View().fastForwardButton_x1));

    // After this the scene is opened anew with no further click, so level 2 can only come from
    // what was stored.
    RestartGameAndPrepare();
    OpenQuestion();
    EXPECT_EQ(account::AccountStore::FastForwardSpeedLevel(), 2);
    EXPECT_FLOAT_EQ(Game().GetAnimSpeed(), 2.5f);
    EXPECT_TRUE(Shown(View().fastForwardButton_x2));
    EXPECT_EQ(screens::SingleModeGameSceneManager::GetNextSpeedLevel(1), 2);
    EXPECT_EQ(screens::SingleModeGameSceneManager::GetNextSpeedLevel(2), 1);
}

// Three digits are a minimum, not a limit: 5 is padded to 005, while 1234 keeps its four digits.
TEST_F(SingleModeGameSceneTest, TheProfileShowsTheNameAndTheMissionNumberWithThreeDigits) {
    EXPECT_EQ(screens::SingleModeGameSceneUIManager::MissionLabel("MISSION", 5), "MISSION 005");
    EXPECT_EQ(screens::SingleModeGameSceneUIManager::MissionLabel("MISSION", 1234), "MISSION 1234");
    // Name and gender are stored before the question is opened, so the scene finds them when it
    // starts.
    account::AccountStore::SetDisplayName("Mei");
    account::AccountStore::SetUserGender(account::AccountStore::Gender::Female);
    OpenQuestion();
    EXPECT_EQ(View().usernameText.Get()->Value(), "Mei");
    EXPECT_EQ(View().missionNumberText.Get()->Value(), MissionWord() + " 001");
    EXPECT_EQ(View().userGenderImage.Get()->sprite, View().femaleAstronautSprite);
    EXPECT_EQ(View().leaveRoomPanelTitleText.Get()->Value(),
              ui::LanguageManager::Instance()->GetWord("LEAVE_THE_GAME_SINGLE"));
}

TEST_F(SingleModeGameSceneTest, TheOpeningFlightPlaysForOneAndAHalfSecondsAndARestartHasNone) {
    // Opened through the screen's own entry and watched from the first frames, so the flight is
    // caught while it still plays.
    ASSERT_TRUE(screens::SingleModeGameSceneScreen::OpenQuestion(kLevel, kStage, kQuestion).Ok());
    ASSERT_TRUE(
        FramesUntil([this] { return Manager() != nullptr && Manager()->GetIsOpeningAnimPlaying(); }, 10));
    engine::Animator& flight = *Manager()->cameraAnimator.Get();
    const double started = GetEngine().GetTime().GameTime();
    EXPECT_TRUE(flight.Enabled());
    ASSERT_TRUE(FramesUntil([&] { return !flight.Enabled(); }, 120));
    // Start and end are both noticed only at frame borders, so two frames of 1/30 s, about 0.067
    // s, are allowed on the 1.5 s.
    EXPECT_NEAR(GetEngine().GetTime().GameTime() - started,
                screens::SingleModeGameSceneManager::kOpeningAnimSeconds, 1.0 / 30 * 2 + 1e-6);

    PlayToWin();
    ASSERT_TRUE(FramesUntil([this] { return Shown(Panel().resultPanel); }, 600));
    // Counts from here on, so the first game's ready event is left out and 1 means that the
    // restarted game is ready.
    int ready = 0;
    Game().gameReadyEvent.AddListener([&] { ++ready; });
    // The reference is kept across the restart, which is possible because the next game runs in
    // the same scene with the same camera.
    engine::Transform& camera = Manager()->perspectiveCamera.Get()->Owner().GetTransform();
    camera.SetLocalPosition({1, 2, 3});  // the win's camera moves away
    console.Clear();
    Manager()->OnRestartQuestion();
    // Both are read before any frame has run: the restart clears the first-game mark at once and
    // starts no flight.
    EXPECT_FALSE(Manager()->GetIsFirstGame());
    EXPECT_FALSE(Manager()->GetIsOpeningAnimPlaying());
    ASSERT_TRUE(FramesUntil([&] { return ready == 1; }, 30));
    EXPECT_FALSE(flight.Enabled());
    const engine::Vec3 start = Manager()->perspectiveCameraInitialLocalPos;
    EXPECT_NEAR(camera.LocalPosition().y, start.y, 1e-4f);
    EXPECT_NEAR(camera.LocalPosition().z, start.z, 1e-4f);
    EXPECT_FALSE(Shown(Panel().resultPanel));
    // One frame is about 0.033 s, so this tolerance would also catch a timer that had kept even a
    // single frame of the last game.
    EXPECT_NEAR(Result().GetTimeSpentSeconds(), 0, 1e-9);
    EXPECT_TRUE(Result().GetIsTimerRunning());
    // The editor is set up again for the new game, its program gone.
    Frames(3);
    // The console was cleared just before the restart, so only warnings from the restart onwards
    // count.
    EXPECT_FALSE(LoggedWarning("StartRoutine"));
    // The two blocks of the winning program are gone. Putting them in again and counting 2 shows
    // that the editor still takes a program after being set up twice.
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 0);
    SetProgram(kWinningProgram);
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 2);
}

TEST_F(SingleModeGameSceneTest, AWonGameRefusesTheSpeedPauseAndResetButtons) {
    OpenQuestion();
    PlayToWin();
    console.Clear();
    Manager()->OnChangeAnimSpeedBtnClick(2);
    EXPECT_EQ(account::AccountStore::FastForwardSpeedLevel(), 1);
    // No block is being dragged here; the win alone causes the refusal. Both cases share one
    // check, and so one message.
    EXPECT_TRUE(LoggedInfo("Dragging command. Cannot change animation speed."));
    Manager()->OnPauseBtnClick();
    EXPECT_FALSE(Game().GetIsOnPause());
    EXPECT_FALSE(Shown(View().leaveRoomPanel));
    Manager()->OnResetCommandsBtnClick();
    EXPECT_FALSE(Manager()->GetIsCommandPanelResetInProgress());
}

// The reset is spread over frames: its flag is up as soon as the call returns and falls a few
// frames later. The second call comes before any frame has run, so it must meet the raised flag.
TEST_F(SingleModeGameSceneTest, ASecondResetIsRefusedUntilTheFirstHasPutThePresetsBack) {
    OpenQuestion();
    SetProgram(kWinningProgram);
    console.Clear();
    Manager()->OnResetCommandsBtnClick();
    EXPECT_TRUE(Manager()->GetIsCommandPanelResetInProgress());
    Manager()->OnResetCommandsBtnClick();
    EXPECT_TRUE(LoggedInfo("Command panel reset in progress. Cannot request reset again."));
    // Waits for the flag to fall before counting, since blocks may still be there while the reset
    // is under way.
    ASSERT_TRUE(FramesUntil([this] { return !Manager()->GetIsCommandPanelResetInProgress(); }, 5));
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 0) << "the question has no preset blocks";
}

TEST_F(SingleModeGameSceneTest, TheTutorialRefusesThePauseWhileAProgramRunsAndTheResetWhenItSays) {
    screens::GameSceneTutorialHooks& tutorial = screens::GameSceneTutorialHooks::Get();
    // The hooks read these locals by reference, so changing them further down changes the
    // tutorial's answer without setting the hooks again.
    bool flowCompleted = false, canReset = false;
    tutorial.isTutorialFlowCompleted = [&] { return flowCompleted; };
    tutorial.checkCanResetCommand = [&] { return canReset; };
    OpenQuestion();
    ASSERT_TRUE(core::GameDataCtx::Current().isShowTutorial) << "the first question has a tutorial";
    SetProgram(kWinningProgram);
    Game().OnRunCommandBtnClick();
    console.Clear();
    Manager()->OnPauseBtnClick();
    // The refusal needs both conditions, an unfinished tutorial and a running program, which is
    // why the program is started first.
    EXPECT_TRUE(LoggedInfo("block pause button :: incompleted tutorial & running commands"));
    EXPECT_FALSE(Game().GetIsOnPause());
    // The reset asks a different hook from the pause, so each refusal is checked by its own log
    // line.
    Manager()->OnResetCommandsBtnClick();
    EXPECT_TRUE(LoggedInfo("block reset button by tutorial"));
    EXPECT_FALSE(Manager()->GetIsCommandPanelResetInProgress());

    // The program is still running here, so the pause now goes through only because the tutorial
    // counts as completed.
    flowCompleted = canReset = true;
    Manager()->OnPauseBtnClick();
    EXPECT_TRUE(Game().GetIsOnPause());
    EXPECT_TRUE(Shown(View().leaveRoomPanel));
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands()) << "the pause stops the run";
    Manager()->OnClosePausePanelBtnClick();
    EXPECT_FALSE(Game().GetIsOnPause());
    EXPECT_FALSE(Shown(View().leaveRoomPanel));
    Manager()->OnResetCommandsBtnClick();
    EXPECT_TRUE(Manager()->GetIsCommandPanelResetInProgress());
}

// Pausing a running program already records the attempt, so the quit that follows must not record
// it again. Each case opens the question anew and expects the count to be 1 again.
TEST_F(SingleModeGameSceneTest, QuitFromPauseSavesOneAttemptAndLeavesByEdition) {
    const struct {
        GameMode edition;
        core::GameDataCtx::InGameGameMode mode;
        Scene leavesFor;  // Undefined: stays
    } cases[] = {
        {GameMode::LearningCenter, core::GameDataCtx::InGameGameMode::NotSet, Scene::LearningCenterLevel},
        {GameMode::Classroom, core::GameDataCtx::InGameGameMode::NotSet, Scene::Classroom},
        {GameMode::Brisklark, core::GameDataCtx::InGameGameMode::NotSet, Scene::Undefined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        core::GameConfig::SetGameMode(
            GameMode::LearningCenter);  // the catalogue's edition opens the question
        OpenQuestion();
        // Switched only after the question is open, so the edition affects the way out and not the
        // way in.
        core::GameConfig::SetGameMode(c.edition);
        core::GameDataCtx::Current().CurrentInGameGameMode = c.mode;
        // One block is one short of the winning two, so the game cannot be won before the pause
        // comes.
        SetProgram(R"([{"type":1}])");
        Game().OnRunCommandBtnClick();
        Frames(2);
        Manager()->OnPauseBtnClick();
        ASSERT_TRUE(Shown(View().leaveRoomPanel));
        EXPECT_EQ(Attempts(), 1) << "the pause stopped the run with its attempt";
        Manager()->OnConfirmLeaveGameBtnClick();
        EXPECT_EQ(Attempts(), 1) << "the quit adds none after the pause's";
        // Staying cannot be waited for, so 30 frames are run to give a wrong scene change time to
        // show.
        if (c.leavesFor == Scene::Undefined) {
            Frames(30);
            EXPECT_EQ(CurrentScene(), Scene::ARGameMode_Single);
        } else {
            EXPECT_TRUE(LeftFor(c.leavesFor));
        }
    }
}

// Follows a cancelled quit to its end: the run stops with its attempt, the popup's cancel lifts
// the pause, and a second run can still win.
TEST_F(SingleModeGameSceneTest, QuitAndCancelLetsThePlayerGoOnEditingAfterAStoppedRun) {
    OpenQuestion();
    SetProgram(R"([{"type":1}])");
    Game().OnRunCommandBtnClick();
    Frames(2);
    Manager()->OnQuitBtnClick();
    Frames(2);  // the popup lays its buttons out
    EXPECT_TRUE(Game().GetIsOnPause());
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_FALSE(Shown(View().leaveRoomPanel)) << "the quit popup, not the leave panel";
    EXPECT_EQ(Attempts(), 1);
    tw::testing::PointerDriver pointer(GetEngine());
    // Clicks by pointer on the button's path instead of calling a handler, so the popup has to be
    // laid out and reachable.
    ASSERT_TRUE(pointer.Click(std::string(kPopupButtons) + "/GeneralWhiteButton_CANCEL"));
    Frames(2);
    EXPECT_FALSE(Game().GetIsOnPause());
    EXPECT_EQ(GetEngine().Find("LCGeneralPopupCanvas_Type2"), nullptr);
    SetProgram(kWinningProgram);
    Game().OnRunCommandBtnClick();
    EXPECT_TRUE(Won()) << "the player goes on and wins";
    // The second attempt may be recorded some frames after the win, hence the wait: one from the
    // stopped run and one from the winning run make 2.
    EXPECT_TRUE(FramesUntil([this] { return Attempts() == 2; }, 60))
        << "the winning attempt after the stopped one";
}

TEST_F(SingleModeGameSceneTest, QuitThroughThePopupSendsTheRecordAndLeavesForTheMenu) {
    OpenQuestion();
    // No program has been run, yet leaving still produces one record for the server.
    Manager()->OnQuitBtnClick();
    Frames(2);
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click(std::string(kPopupButtons) + "/GeneralYellowButton_QUIT"));
    EXPECT_TRUE(LeftFor(Scene::LearningCenterLevel));
    EXPECT_EQ(QueuedRecords(), 1) << "the unreachable server's record waits in the queue";
}

// The events must wait for the sending where there is something to send. Each case therefore
// counts them twice: in the frame of the press, and again after time for the send.
TEST_F(SingleModeGameSceneTest, TheResultPanelsButtonsSendByEditionBeforeTheyRaiseTheirEvents) {
    enum class Press { Menu, Restart, Next };
    const struct {
        GameMode edition;
        Press press;
        int raisedAtOnce;  // events raised in the frame of the press
        int raisedAfter;   // events raised once the send is over
    } cases[] = {
        {GameMode::Classroom, Press::Menu, 1, 1},  // nothing to send outside a textbook mission
        {GameMode::Classroom, Press::Restart, 1, 1},
        {GameMode::LearningCenter, Press::Next, 0, 1},  // the record is queued, then the next question
        {GameMode::KVQ, Press::Restart, 0, 0},          // the difficulty cannot go: a retry popup, no event
        {GameMode::Brisklark, Press::Restart, 1, 1},    // no result on the server: no update to send
    };
    for (const auto& c : cases) {
        // Edition times ten plus the press, which is 0 to 2, so each case has its own number in a
        // failure message.
        SCOPED_TRACE(static_cast<int>(c.edition) * 10 + static_cast<int>(c.press));
        core::GameConfig::SetGameMode(GameMode::LearningCenter);
        OpenQuestion();
        PlayToWin();
        ASSERT_TRUE(FramesUntil([this] { return Shown(Panel().resultPanel); }, 600));
        // The game is won under the learning centre's edition and only the press happens under the
        // case's, so the sending follows the edition in force at the press.
        core::GameConfig::SetGameMode(c.edition);
        // One counter serves all three events: it shows that an event was raised and when, but not
        // which one.
        int raised = 0;
        for (engine::Event<>* event :
             {&Panel().exitGameEvent, &Panel().restartQuestionEvent, &Panel().startNextQuestionEvent}) {
            event->AddListener([&raised] { ++raised; });
        }
        switch (c.press) {
            case Press::Menu:
                Panel().OnClickMainMenuButton();
                break;
            case Press::Restart:
                Panel().OnClickRestartButton();
                break;
            case Press::Next:
                Panel().OnClickNextButton();
                break;
        }
        EXPECT_EQ(raised, c.raisedAtOnce);
        // Where an event is still due, wait for it; otherwise run 10 frames, so that an event
        // raised too late or twice would be counted.
        if (c.raisedAfter > c.raisedAtOnce) {
            EXPECT_TRUE(WaitFor([&] { return raised == c.raisedAfter; }));
        } else {
            Frames(10);
            EXPECT_EQ(raised, c.raisedAfter);
        }
        // By the time the event is raised the store already names the next question, so whoever
        // starts the next game can read it from there.
        if (c.press == Press::Next) {
            EXPECT_EQ(account::AccountStore::ChosenStageId(), kNextQuestion);
            EXPECT_EQ(account::AccountStore::ChosenStageNum(), 2);
            EXPECT_TRUE(core::GameDataCtx::Current().showNextLevelPopUp);
        }
    }
}

TEST_F(SingleModeGameSceneTest, TheTopButtonsFadeInByCompassExceptInATextbookMission) {
    OpenQuestion();
    engine::Animator& topButtons = *View().topButtonsAnimator.Get();
    // The order counts: the loop ends without the compass, which is the state the check of the
    // camera drag block needs.
    for (const bool compass : {true, false}) {
        Manager()->SetCompassAndBlockCameraDrag(compass);
        EXPECT_TRUE(topButtons.Enabled());
        EXPECT_TRUE(topButtons.IsInState(
            compass ? screens::SingleModeGameSceneUIManager::TopButtonShowCompassAnimStateName
                    : screens::SingleModeGameSceneUIManager::TopButtonNotShowCompassAnimStateName));
        EXPECT_TRUE(FramesUntil([&] { return !topButtons.Enabled(); }, 30)) << "off once played through";
    }
    EXPECT_FALSE(Manager()->GetIsBlockCameraDrag()) << "a map without the compass lifts the block";

    core::GameDataCtx::Current().CurrentInGameGameMode = core::GameDataCtx::InGameGameMode::ClassroomQuestion;
    Manager()->SetCompassAndBlockCameraDrag(true);
    // The loop left the animator off, so finding it still off shows that this call did not start a
    // fade.
    EXPECT_FALSE(topButtons.Enabled()) << "no fade in a textbook mission";
}

TEST_F(SingleModeGameSceneTest, TheScenesMusicPlaysOnlyWhileMusicIsSwitchedOn) {
    for (const int useMusic : {1, 0}) {
        // Set before the scene is built, so the manager finds the preference when it starts.
        Tamblewood::Core::PreferenceAccess::SetInt("useMusic", useMusic);
        core::GameConfig::SetGameMode(GameMode::LearningCenter);
        screens::SingleModeGameSceneScreen::Build();
        // Named as the manager's kMusicObjectName and made before any frame runs, so it is there
        // when the manager switches the music.
        auto& music = engine::GameObject::Create("Audio Source")
                          .AddComponent<engine::AudioSource>("Audio/Children_Play");
        Frames(2);
        EXPECT_EQ(music.Enabled(), useMusic == 1);
        // Loading the registered scene ends the one built by hand, so the second pass does not
        // work beside the first pass's objects.
        ASSERT_TRUE(screens::SingleModeGameSceneScreen::OpenQuestion(kLevel, kStage, kQuestion).Ok());
        Frames(2);
    }
}

}  // namespace
}  // namespace tw::session
