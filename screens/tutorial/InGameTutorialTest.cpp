// The in-game tutorial headless on the fixed clock, in the real single-player game scene with the
// scripted stand-in script: its lifecycle by edition and switch, the neutral answers of other
// editions and of stages without a script, the arrow lookup with its warning, the speed reset, the
// speech panel's typewriter and taps, the close routed by scene, the introductions' stored states,
// and the mended faults (a flagged stage without a script, stage 216, the unguarded hooks with the
// switch off, two texts without a close, cut characters, a short label array).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "editor/LCActionBlocks.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/tutorial/TutorialPanelScreen.h"
#include "screens/tutorial/testing/StandInStageScript.h"
#include "tutorial/InGameTutorialLanguageManager.h"
#include "tutorial/LearningCenterTutorialManager.h"
#include "tutorial/StageMapTutorial.h"
#include "tutorial/TutorialTables.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using GameMode = GameConfigEnum::GameMode;
using ProgramType = LCEnum::ProgramType;
using Scene = SceneMapping::Scene;
using tutorial::LCInGameTutorial;
using tutorial::TutorialManager;

constexpr int kUnlistedQuestion = 86;  // flagged for a tutorial, with no script here
constexpr int kSpeedQuestion = 88;     // a stage that teaches at the normal speed
constexpr int kPlainQuestion = 1115;   // no tutorial flag

// Adds shorthand for reading the speech panel and the console to the shared game scene fixture,
// which supplies the scene, the scripted lesson and its call counters.
class InGameTutorialTest : public testing::InGameTutorialFixture {
protected:
    // Looks the word up in the language set at the time of the call, so a test that switches
    // language has to fetch its expected text afterwards.
    static std::string Word(const char* key) { return LanguageManager::Instance()->GetWord(key); }
    // Finds a warning logged since the console was last cleared. A check that one particular call
    // warned needs a Clear just before it.
    bool Warned(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Warning, fragment);
    }
    // The texts the panel shows frame by frame until it has typed all, at most `frames` frames.
    std::vector<std::string> TypedTexts(int frames = 200) {
        // Stays empty if the text is already complete on entry. Callers that take back() therefore
        // need a text that is still being typed.
        std::vector<std::string> seen;
        for (int i = 0; i < frames && !SpeechPanel().GetIsShowAll(); ++i) {
            Frames(1);
            // Records a text only when it differs from the previous one, so the many frames of the
            // opening delay leave a single empty entry.
            if (seen.empty() || seen.back() != SpeechPanel().ShownText())
                seen.push_back(SpeechPanel().ShownText());
        }
        return seen;
    }
    // The text must be typed out first: a close during typing only completes the text and leaves
    // the panel up.
    void ReadAndClose() {
        TypedTexts();
        SpeechPanel().CloseTutorialPanel();
    }
    void LoadScene(Scene scene) {
        // A failed ASSERT here leaves only this helper, and the calling test carries on with its
        // next line.
        ASSERT_TRUE(GetEngine().Scenes().Load(SceneMapping::GetSceneName(scene)));
        Frames(2);
    }
};

// Walks one lesson from its start through the first close, a delayed step and two program changes
// up to the permitted reset. Each part relies on the state left by the one before.
TEST_F(InGameTutorialTest, AFlaggedStageWithItsScriptStartsItAndClosesLeadOn) {
    OpenQuestion();
    ASSERT_TRUE(GameDataCtx::Current().isShowTutorial);
    EXPECT_EQ(Calls().starts, 1);
    EXPECT_FALSE(Manager()->GetIsOpeningAnimPlaying()) << "the first question's tutorial starts at once";
    EXPECT_FALSE(Tutorial().GetIsTutorialFlowCompleted());
    EXPECT_TRUE(SpeechPanel().IsOverlayShown());
    EXPECT_FLOAT_EQ(SpeechPanel().overlayImage.Get()->colour.a, TutorialManager::kDimAlpha);
    EXPECT_TRUE(Tutorial().levelOneTutorialHand.Get()->ActiveInHierarchy());
    EXPECT_TRUE(Tutorial().levelOneHandAnimator.Get()->IsInState(testing::StandInStageScript::kHandState));
    EXPECT_FALSE(Tutorial().resetButton.Get()->ActiveSelf()) << "the first stage hides the reset button";
    // Besides checking the words, this runs the typing to its end, so the close that follows
    // really closes the panel.
    EXPECT_EQ(TypedTexts().back(), Word(testing::StandInStageScript::kFirstText));

    // While the panel is up nothing is dragged; closed, the script's refusals hold in the editor.
    EXPECT_FALSE(Manager()->CheckIsAbleToDragCommands());
    SpeechPanel().CloseTutorialPanel();
    EXPECT_FALSE(SpeechPanel().IsOverlayShown());
    EXPECT_EQ(Calls().closes, 1);
    EXPECT_EQ(Tutorial().GetLevelOneStageOneState(), 2);
    // The clock advances 1/30 s a frame, so this stops just short of the 1.25 s at which the
    // delayed step is due.
    Frames(33);  // 1.1 s
    EXPECT_FALSE(Tutorial().goodHandObject.Get()->ActiveSelf());
    // 33 + 6 = 39 frames make 1.3 s, just past the delay.
    Frames(6);
    EXPECT_TRUE(Tutorial().goodHandObject.Get()->ActiveSelf()) << "the delayed step ran after 1.25 s";
    // The first question's palette holds the up block alone; the editor asks the scene's tutorial.
    ASSERT_EQ(Editor().ActiveTutorial(), &Tutorial());
    EXPECT_TRUE(Editor().FindActionBlock(Actions::Up)->CheckIsDraggable());
    EXPECT_TRUE(Editor().ActiveTutorial()->CheckIsBlockedActionBlockDragging(Actions::Forward));

    // The count-driven step completes the flow; only then does a reset go through.
    SetProgram(R"([{"type":1}])");
    // The script is told about the new program by hand. One block is not enough to complete the
    // flow, so the reset pressed next is still refused.
    Tutorial().UpdateTutorialState();
    EXPECT_EQ(Calls().lastCount, 1);
    Manager()->OnResetCommandsBtnClick();
    EXPECT_FALSE(Manager()->GetIsCommandPanelResetInProgress()) << "refused during the flow";
    // The second block is the only change, so it alone explains why the same press now succeeds.
    SetProgram(R"([{"type":1},{"type":1}])");
    Tutorial().UpdateTutorialState();
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    Manager()->OnResetCommandsBtnClick();
    EXPECT_TRUE(Manager()->GetIsCommandPanelResetInProgress());
    // One call from two presses: the refused press did not reach the script.
    EXPECT_EQ(Calls().resets, 1);
}

TEST_F(InGameTutorialTest, WithTheSwitchOffTheFlowIsCompletedAndTheRunStopAndSpeedHooksDoNothing) {
    // Gives the plain question a script of its own, so the silence checked below comes from the
    // switch and not from a lack of anything to run.
    RegisterStandIn({kPlainQuestion});
    OpenQuestion(kStage, kPlainQuestion);
    ASSERT_FALSE(GameDataCtx::Current().isShowTutorial);
    EXPECT_EQ(Calls().starts, 0);
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    EXPECT_FALSE(SpeechPanel().IsOverlayShown());
    // A program with a block in it, so that run and stop are pressed on a real program.
    SetProgram(R"([{"type":1}])");
    Game().OnRunCommandBtnClick();
    Frames(2);
    Game().OnStopCommandBtnClick();
    Manager()->OnChangeAnimSpeedBtnClick(2);
    // Run, stop and speed have each been pressed once by now, and neither counter has moved.
    EXPECT_EQ(Calls().runStops, 0);
    EXPECT_EQ(Calls().speeds, 0);
    EXPECT_FALSE(Tutorial().levelOneStartHand.Get()->ActiveSelf()) << "no hand in a game without a tutorial";

    // The same presses with the switch on reach the script.
    GameDataCtx::Current().isShowTutorial = true;
    // The earlier run was stopped, so this press starts a new one. The scene is not reopened: the
    // switch is read when the button is pressed.
    Game().OnRunCommandBtnClick();
    Manager()->OnChangeAnimSpeedBtnClick(1);
    EXPECT_EQ(Calls().runStops, 1);
    EXPECT_EQ(Calls().speeds, 1);
}

// Covers two ways in which a tutorial could be flagged and yet have nothing that would complete
// its flow, which would leave the reset button refused for good.
TEST_F(InGameTutorialTest, AFlaggedStageWithoutAScriptAndStage216NeverHoldTheResetsBack) {
    OpenQuestion(kStage, kUnlistedQuestion);
    // Makes sure the flag is set; otherwise the completed flow below would only repeat the case
    // with the switch off.
    ASSERT_TRUE(GameDataCtx::Current().isShowTutorial);
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    EXPECT_FALSE(SpeechPanel().IsOverlayShown());
    SetProgram(R"([{"type":1}])");
    // The same one-block program and press are refused in the first test, where a script is
    // running.
    Manager()->OnResetCommandsBtnClick();
    EXPECT_TRUE(Manager()->GetIsCommandPanelResetInProgress());

    // Stage 216 keeps its flow completed through the start, even with a script listed for it.
    RegisterStandIn({LCInGameTutorial::kStageWithoutTutorial});
    // Switches the stage inside the open scene, so the start has to be repeated by hand:
    // InitTutorial first, then StartTutorial.
    AccountStore::SetChosenStageId(LCInGameTutorial::kStageWithoutTutorial);
    Tutorial().InitTutorial();
    Tutorial().StartTutorial();
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    // The script listed for this stage was not started, although StartTutorial ran.
    EXPECT_EQ(Calls().starts, 0);
    EXPECT_TRUE(Tutorial().CheckCanResetCommand());
}

// An edition or stage without a script of its own must leave the player free: each action allowed,
// nothing blocked, and no tutorial flag for the analytics.
TEST_F(InGameTutorialTest, OtherEditionsAndUnlistedStagesGetTheNeutralAnswers) {
    OpenQuestion();
    // Two closes are needed because the text is still being typed: the first completes it and the
    // second takes the panel down.
    SpeechPanel().CloseTutorialPanel();
    SpeechPanel().CloseTutorialPanel();
    LCInGameTutorial& lesson = Tutorial();
    commands::LCActionBlocksAnswer* placed = nullptr;
    // True only if every question asked gets the permissive answer. It is evaluated anew on each
    // call, so it follows the edition and stage set just before.
    const auto neutral = [&] {
        const bool allows =
            lesson.ActionBeforeActionBlockMovement(Actions::Forward) &&
            lesson.ActionBeforeOpenFunctionPanel(commands::CommandManagerDetails::PanelType::FunctionOne) &&
            lesson.ActionBeforeOpenLoopContainer(lesson.Owner()) && lesson.CheckCanCloseLoopContainer() &&
            lesson.ActionBeforeSetLoopCount(3) && lesson.ActionBeforeOpenIfContainer();
        const bool refuses =
            lesson.CheckIsBlockedActionBlockDragging(Actions::Forward) || lesson.CheckIsBlockedRunButton();
        return allows && !refuses && (placed == nullptr || lesson.ActionBeforeAddToContainer(*placed)) &&
               lesson.GetCurrentActionBlockMicroBehaviourTutorialFlag(Actions::Up) ==
                   analytics::MicroBehaviourEnum::Tutorial::None;
    };
    // Shows that the check can fail at all, which gives the passes below their meaning.
    ASSERT_FALSE(neutral()) << "the stand-in refuses Forward on its own stage";
    for (const GameMode edition : {GameMode::Classroom, GameMode::Brisklark, GameMode::KVQ}) {
        SCOPED_TRACE(static_cast<int>(edition));
        // The edition is the only thing that changes here; the stage and its registered script
        // stay the same.
        GameConfig::SetGameMode(edition);
        EXPECT_TRUE(neutral());
        EXPECT_TRUE(LCInGameTutorial::GetIsDisableOpeningAnimByTutorial(kQuestion))
            << "by stage id in every edition";
    }
    // Returns to the edition the script is registered for, so that the next neutral answer is due
    // to the unlisted stage alone.
    GameConfig::SetGameMode(GameMode::LearningCenter);
    AccountStore::SetChosenStageId(kUnlistedQuestion);
    EXPECT_TRUE(neutral());
    // The partner edition DUNRA has tutorials of its own: a script listed there answers there.
    GameConfig::SetGameMode(GameMode::DUNRA);
    // The stage was neutral a moment ago. Registering a script for it under this edition is what
    // makes Forward blocked.
    RegisterStandIn({kUnlistedQuestion}, GameMode::DUNRA);
    EXPECT_TRUE(lesson.CheckIsBlockedActionBlockDragging(Actions::Forward));
}

// The position depends on program, stage and index together. Stage 206 has a second entry under
// one program and no entry at all under another.
TEST_F(InGameTutorialTest, TheArrowStandsWhereTheProgramsTableSaysOrHidesWithAWarning) {
    OpenQuestion();
    const struct {
        ProgramType program;
        int stage;
        int index;
        bool placed;
        engine::Vec2 position;
    } cases[] = {
        {ProgramType::Explorer, 289, 0, true, {-380, 875}},
        {ProgramType::HourOfCode, 290, 0, true, {-744.5f, 105.5f}},
        {ProgramType::Explorer, 290, 0, true, {-744.5f, 105.5f}},
        {ProgramType::FullVersion, 206, 1, true, {-380, 875}},
        {ProgramType::LearningKit, 520, 0, true, {-744.5f, -500.5f}},
        {ProgramType::LearningKit, 206, 0, false, {}},  // that program's table lists 520 instead
        {ProgramType::Tinkerweek, 50, 0, false, {}},    // no table at all
        {ProgramType::FullVersion, 50, 1, false, {}},   // past the stage's one entry
    };
    // One reference serves all cases, since only the stored program and stage change and the scene
    // is not loaded again.
    engine::RectTransform& arrow = *Tutorial().singleArrowObject.Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.index));
        AccountStore::SetLCSelectedProgramType(c.program);
        AccountStore::SetChosenStageId(c.stage);
        // Switched on beforehand, so an arrow found hidden afterwards was hidden by the call and
        // had not simply been off from the start.
        arrow.Owner().SetActive(true);
        // Clears earlier cases' warnings, so that a warning found below belongs to this one.
        console.Clear();
        Tutorial().SetTutorialArrowIsActive(true, c.index);
        EXPECT_EQ(arrow.Owner().ActiveSelf(), c.placed);
        // Placement and warning exclude each other: a placed arrow must log nothing, and a missing
        // entry must log the warning.
        EXPECT_EQ(Warned(LCInGameTutorial::kNoArrowWarning), !c.placed);
        if (c.placed) {
            // An exact comparison is fine because whole and half numbers of this size have exact
            // float values.
            EXPECT_EQ(arrow.AnchoredPosition().x, c.position.x);
            EXPECT_EQ(arrow.AnchoredPosition().y, c.position.y);
            Tutorial().SetTutorialArrowIsActive(false, c.index);
            EXPECT_FALSE(arrow.Owner().ActiveSelf());
        }
    }
}

TEST_F(InGameTutorialTest, TheSpeedStagesStartAtTheNormalSpeedAndOthersKeepTheStoredOne) {
    // Both questions get a script, so having a tutorial is not what separates them; only the stage
    // decides whether the speed is reset.
    RegisterStandIn({kSpeedQuestion, 87});
    for (const auto& [question, level] : {std::pair{kSpeedQuestion, 1}, std::pair{87, 2}}) {
        SCOPED_TRACE(question);
        // Stored before the question opens, as opening is the moment when the speed may be reset.
        // Question 88 turns the 2 into 1, while 87 keeps it.
        AccountStore::SetFastForwardSpeedLevel(2);
        OpenQuestion(kStage, question);
        EXPECT_EQ(AccountStore::FastForwardSpeedLevel(), level);
        // Level 1 plays at 1.5 and level 2 at 2.5, so the running game must follow the stored
        // level too.
        EXPECT_FLOAT_EQ(Game().GetAnimSpeed(), level == 1 ? 1.5f : 2.5f);
    }
}

TEST_F(InGameTutorialTest, TheTypewriterWaitsThenTypesAWholeCharacterAFrameAndTheFirstTapCompletesIt) {
    OpenQuestion();
    TutorialManager& panel = SpeechPanel();
    // Gets the stage's own first text out of the way, so the panel starts the next one from its
    // delay.
    ReadAndClose();
    panel.SetTutorialTexts("abc");
    panel.OpenTutorialPanel();
    Frames(10);  // 0.33 s of the 0.4 s delay
    EXPECT_EQ(panel.ShownText(), "");
    EXPECT_FALSE(panel.GetIsShowAll());
    // Typing starts from the end of the delay. A step of 0.03 s is shorter than a frame of 0.033
    // s, so each letter gets a frame of its own and no intermediate text is skipped.
    EXPECT_EQ(TypedTexts(), (std::vector<std::string>{"", "a", "ab", "abc"})) << "one 0.03 s step each frame";

    // A tap during the delay completes the text at the first tick; the next tap closes.
    panel.SetTutorialTexts("xyz");
    // 0.1 s, well inside the 0.4 s delay, so no letter has been typed when the tap comes.
    Frames(3);
    panel.CloseTutorialPanel();
    // Reported as complete straight away, although the label fills only when the delay is over;
    // the text itself is therefore checked after 12 more frames.
    EXPECT_TRUE(panel.GetIsShowAll());
    EXPECT_TRUE(panel.IsOverlayShown());
    Frames(12);
    EXPECT_EQ(panel.ShownText(), "xyz");
    // Earlier closes have been counted already, so the check below compares with this number and
    // not with zero.
    const int closes = Calls().closes;
    panel.CloseTutorialPanel();
    EXPECT_FALSE(panel.IsOverlayShown());
    EXPECT_EQ(panel.ShownText(), "");
    EXPECT_EQ(Calls().closes, closes + 1) << "the game scene's close goes to the stage's script";

    // A new text replaces one being typed; Thai marks never show without their letter.
    panel.SetTutorialTexts("first text");
    // 16 frames are 0.53 s, past the delay but too short for all ten characters, so the next text
    // arrives in the middle of typing.
    Frames(16);
    panel.SetTutorialTexts("\u0E01\u0E34\u0E19");
    // Three code points give two steps, because the vowel mark appears together with the letter
    // that carries it. The missing "first text" letters show that the old typing has stopped.
    EXPECT_EQ(TypedTexts(), (std::vector<std::string>{"", "\u0E01\u0E34", "\u0E01\u0E34\u0E19"}));
    // Arabic is typed in logical order into a label that draws right to left.
    LanguageManager::Instance()->SetLang(LangType::Arab);
    // Fetched after the language switch, so it is the Arabic wording.
    const std::string arabic = Word("LEARNING_CENTER_TUTORIAL1");
    panel.SetTutorialTexts(arabic);
    EXPECT_EQ(TypedTexts().back(), arabic);
    EXPECT_TRUE(panel.tutorialText.Get()->GetText().rightToLeft);
    LanguageManager::Instance()->SetLang(LangType::English);
    panel.SetTutorialTexts("abc");
    // One frame is enough: the label's direction changes with the new text and does not wait for
    // the first letter.
    Frames(1);
    EXPECT_FALSE(panel.tutorialText.Get()->GetText().rightToLeft);
    // An empty text completes after one tick.
    panel.SetTutorialTexts("");
    // 12 frames are 0.4 s, the length of the delay, and the text is not yet complete; two more
    // frames let the first tick happen.
    Frames(12);
    EXPECT_FALSE(panel.GetIsShowAll());
    Frames(2);
    EXPECT_TRUE(panel.GetIsShowAll());
}

TEST_F(InGameTutorialTest, TheLevelScreensIntroductionShowsFourTextsOnceAndOnlyForTheFullVersion) {
    // Each visit loads the scene again and gives it a new panel and a new manager, so what carries
    // over from one visit to the next is only what the account store holds.
    const auto visit = [this](ProgramType program) {
        AccountStore::SetLCSelectedProgramType(program);
        LoadScene(Scene::LearningCenterLevel);
        TutorialManager& panel = TutorialPanelScreen::Build();
        panel.Owner().AddComponent<tutorial::LearningCenterTutorialManager>().tutorialPanel =
            engine::Ref<TutorialManager>(&panel);
        // Gives the manager a frame to start, after its panel reference has been set.
        Frames(1);
    };
    visit(ProgramType::Explorer);
    EXPECT_FALSE(SpeechPanel().IsOverlayShown());
    // The state stays 0, so a visit with another program does not use up the introduction.
    EXPECT_EQ(AccountStore::LearningCenterTutorialState(), 0);

    // Left after two texts: the next visit starts over.
    visit(ProgramType::FullVersion);
    // Only the first text is closed here. The second is typed out but left open, so this visit
    // ends before the state is stored.
    ReadAndClose();
    EXPECT_EQ(TypedTexts().back(), Word("LEARNING_CENTER_TUTORIAL2"));
    visit(ProgramType::FullVersion);
    for (const char* key : {"LEARNING_CENTER_TUTORIAL1", "LEARNING_CENTER_TUTORIAL2",
                            "LEARNING_CENTER_TUTORIAL3", "LEARNING_CENTER_TUTORIAL4"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(SpeechPanel().IsOverlayShown()) << "the overlay stays up between the texts";
        EXPECT_EQ(TypedTexts().back(), Word(key));
        // Each close leads to the next text, and the fourth takes the overlay down.
        SpeechPanel().CloseTutorialPanel();
    }
    EXPECT_FALSE(SpeechPanel().IsOverlayShown());
    // Stored only once all four texts are closed, which is why the unfinished visit above did not
    // count.
    EXPECT_EQ(AccountStore::LearningCenterTutorialState(), 1);
    visit(ProgramType::FullVersion);
    EXPECT_FALSE(SpeechPanel().IsOverlayShown()) << "shown once";
}

TEST_F(InGameTutorialTest, TheMapsStepTheStoredTutorialStateAndTheStageMapsHintShowsItsArrow) {
    // The level map's close stores 1 from 0 or 1 and never goes back from 2.
    for (const auto& [before, after] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}}) {
        // Set before the scene loads, so each case starts from a known value and not from what the
        // previous one stored.
        AccountStore::SetTutorialState(before);
        LoadScene(Scene::LevelMap);
        TutorialManager& panel = TutorialPanelScreen::Build();
        panel.SetTutorialTexts(Word("WELCOME_ABOARD"));
        panel.OpenTutorialPanel();
        // Which step a close performs depends on the scene that is loaded; here it is the level
        // map's, which updates the stored state.
        ReadAndClose();
        EXPECT_EQ(AccountStore::TutorialState(), after);
    }

    for (const auto& [state, levelKey, key] :
         {std::tuple{1, 1, "TUTORIAL_MARS"}, std::tuple{1, 2, "TUTORIAL_JUPITER"}, std::tuple{2, 1, ""}}) {
        SCOPED_TRACE(std::to_string(state) + " " + std::to_string(levelKey));
        // The stored state decides whether the hint appears at all, and the level key then picks
        // the text: 1 for Mars, 2 for Jupiter.
        AccountStore::SetTutorialState(state);
        AccountStore::SetChosenLevelKey(levelKey);
        LoadScene(Scene::StageMap);
        TutorialManager& panel = TutorialPanelScreen::Build();
        auto& hint = panel.Owner().AddComponent<tutorial::StageMapTutorial>();
        hint.tutorialPanel = engine::Ref<TutorialManager>(&panel);
        engine::GameObject* parts[3];
        // Plain inactive objects are enough here, as the test only looks at whether each part gets
        // switched on.
        for (engine::GameObject*& part : parts) {
            part = &engine::GameObject::Create("HintPart");
            part->SetActive(false);
        }
        hint.tutorialCircle = engine::Ref<engine::GameObject>(parts[0]);
        hint.tutorialArrow = engine::Ref<engine::GameObject>(parts[1]);
        hint.stageDescriptionArrow = engine::Ref<engine::GameObject>(parts[2]);
        hint.StartTutorial();
        EXPECT_EQ(panel.IsOverlayShown(), state == 1);
        // This arrow appears together with the text, while the circle and the other arrow wait for
        // the close.
        EXPECT_EQ(parts[2]->ActiveSelf(), state == 1);
        // In state 2 the panel stays down, so there is no text to read and nothing to close.
        if (state != 1) continue;
        EXPECT_EQ(TypedTexts().back(), Word(key));
        panel.CloseTutorialPanel();
        EXPECT_TRUE(parts[0]->ActiveSelf() && parts[1]->ActiveSelf())
            << "closing shows the circle and the arrow";
    }
}

TEST_F(InGameTutorialTest, TheHintLabelsFollowTheLanguageAndAShortArrayKeepsTheLabelsItHas) {
    OpenQuestion();
    EXPECT_EQ(Tutorial().tutCmdLabel_North.Get()->Value(), Word("NORTH"));
    // This label is not among the nine that the language manager receives, yet it must still carry
    // the word in the current language with its number added.
    EXPECT_EQ(Tutorial().tutCmdLabel_Function1.Get()->Value(), Word("FUNCTION") + " 1");

    engine::GameObject& holder =
        ui::PlacedRect("ShortHints", engine::GameObject::Create("Canvas"), {10, 10}, {0, 0}).Owner();
    auto& labels = holder.AddComponent<tutorial::InGameTutorialLanguageManager>();
    // Five labels where the manager has nine keys, so positions 5 to 8 have nothing to fill.
    for (int i = 0; i < 5; ++i) {
        labels.localizedLabels.emplace_back(
            &ui::Label("Label" + std::to_string(i), holder, {100, 40}, {0, 0}, 20));
    }
    console.Clear();
    // The manager fills its labels during a frame, so the texts are checked only after this one.
    Frames(1);
    EXPECT_EQ(labels.localizedLabels[0].Get()->Value(), Word("NORTH"));
    // The last label present still gets its word, so the short list does not stop the labels
    // before the gap from being filled.
    EXPECT_EQ(labels.localizedLabels[4].Get()->Value(), Word("TURN_RIGHT"));
    // Position 8 is the last of the nine, so the warnings run to the end of the keys.
    EXPECT_TRUE(Warned("no label at position 8"));
}

// Calls the two lookup functions directly with all their inputs as arguments, so it needs neither
// a scene nor the fixture.
TEST(TutorialTipTest, APressLogsTheTipOfItsStageCommandStepAndProgram) {
    using tutorial::TipCounters;
    // Several rows differ in one input only. Stage 50 with Up gives 68 in the full version, but 0
    // under Explorer or in the Classroom edition; 0 is the result when no tip matches.
    const struct {
        GameMode edition;
        ProgramType program;
        int stage;
        Actions action;
        TipCounters counters;
        bool placed;
        int tip;
    } cases[] = {
        {GameMode::LearningCenter, ProgramType::FullVersion, 50, Actions::Up, {1, 1, 1, 1, 0}, false, 68},
        {GameMode::LearningCenter, ProgramType::LearningKit, 363, Actions::Up, {1, 1, 1, 1, 2}, false, 217},
        {GameMode::LearningCenter, ProgramType::Explorer, 50, Actions::Up, {1, 1, 1, 1, 0}, false, 0},
        {GameMode::LearningCenter,
         ProgramType::HourOfCode,
         289,
         Actions::RotateRight,
         {2, 1, 1, 1, 0},
         false,
         46},
        {GameMode::LearningCenter,
         ProgramType::FullVersion,
         155,
         Actions::Forward,
         {1, 1, 1, 1, 2},
         false,
         0},
        {GameMode::LearningCenter, ProgramType::Pebblerun, 11, Actions::Loop, {1, 1, 1, 1, 0}, false, 120},
        {GameMode::DUNRA, ProgramType::Undefined, 206, Actions::FunctionOne, {7, 1, 1, 1, 0}, false, 209},
        {GameMode::Classroom, ProgramType::FullVersion, 50, Actions::Up, {1, 1, 1, 1, 0}, false, 0},
        {GameMode::LearningCenter, ProgramType::LearningKit, 364, Actions::Down, {1, 1, 3, 1, 0}, true, 230},
        {GameMode::LearningCenter, ProgramType::FullVersion, 86, Actions::Down, {1, 1, 4, 1, 0}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage));
        // Blocks in the palette and blocks already placed have separate lookups, and the row's
        // flag chooses between them.
        const int tip = c.placed ? PlacedBlockTip(c.edition, c.program, c.stage, c.action, c.counters)
                                 : PaletteBlockTip(c.edition, c.program, c.stage, c.action, c.counters);
        EXPECT_EQ(tip, c.tip);
    }
}

}  // namespace
}  // namespace tw::screens
