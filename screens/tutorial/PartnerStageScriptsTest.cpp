// The partner edition's stage scripts headless on the fixed clock, in the real game scene with the
// real editor: the first step of every guided stage (text, dim, arrow, tip), the count- and
// close-driven steps of each lesson as tables (texts, hands, counters, palette, placed-block and
// run-button answers), the stages whose holds the learning edition lifts at steps this edition
// never reaches, the camera texts and drag lock of stage 97, the loop count lists of 102 and 163,
// the function panel of 206, and the loop-body question asked of the editor's block tree.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "analytics/usage/MicroBehaviourAPINotation.h"
#include "commands/CommandPanelStructure.h"
#include "core/GameDataCtx.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/WithChildActionBlockBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/game/testing/GameSceneFixture.h"
#include "screens/tutorial/InGameTutorialScreen.h"
#include "tutorial/FirstStepsScripts.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/PartnerStageScripts.h"
#include "tutorial/TutorialManager.h"
#include "ui/LanguageManager.h"

namespace tw::screens {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using PanelKind = commands::CommandManagerDetails::PanelType;
using tutorial::LCInGameTutorial;
using tutorial::TutorialManager;
using Counter = int LCInGameTutorial::*;

constexpr auto DUNRA = core::GameConfigEnum::GameMode::DUNRA;

// Programs in the stages' preset form.
constexpr const char* kEmpty = "[]";
// SetProgram takes these arrays as the panel's whole content, so each one states the program after
// a drag and not the block that was added.
constexpr const char* kUp = R"([{"type":1}])";
constexpr const char* kUpUp = R"([{"type":1},{"type":1}])";
constexpr const char* kForward = R"([{"type":7}])";
constexpr const char* kForwardForward = R"([{"type":7},{"type":7}])";
constexpr const char* kThreeForwards = R"([{"type":7},{"type":7},{"type":7}])";
constexpr const char* kThreeForwardsTurn = R"([{"type":7},{"type":7},{"type":7},{"type":5}])";
constexpr const char* kTurn = R"([{"type":5}])";
constexpr const char* kTurnForward = R"([{"type":5},{"type":7}])";
// A loop without commands is the state between dropping the loop and putting the first block into
// its body.
constexpr const char* kLoop = R"([{"type":10,"count":2}])";
constexpr const char* kLoopForward = R"([{"type":10,"count":2,"commands":[{"type":7}]}])";
constexpr const char* kLoopTwoForwards = R"([{"type":10,"count":2,"commands":[{"type":7},{"type":7}]}])";

// What a step expects of the palette: nothing checked, only one command free, all free, all held.
enum class Palette { Skip, Only, Free, Held };
// Which hand a step expects: nothing checked, the main or the second hand playing a state, or
// that hand hidden.
enum class Hand { Skip, Main, Second, MainHidden, SecondHidden };
// Start opens the stage through Guide, Close reads and closes the text on show, and Drag sets a
// new program and sends the drag-end notice.
enum class Do { Start, Close, Drag };

// One row of a lesson: an action, then what must hold after it. Fields left out keep a default
// that means the check is skipped. The rows use designated initialisers, which C++ accepts only in
// the order the fields are declared, so a new field's place matters.
struct Step {
    Do what = Do::Close;
    // Start reads it too, as the program the stage opens with, and takes null as an empty panel.
    // Drag passes it on as it is, so a Drag row must set it.
    const char* program = nullptr;  // Drag: the panel's program after it
    // This is a language key, which Check turns into the words on show. Without one Check does not
    // wait for the typing to end, and the other checks run at once.
    const char* text = nullptr;     // the text then shown; none: not checked
    int counter = -1;               // the lesson's counter afterwards; -1: not checked
    Hand hand = Hand::Skip;
    // Needed with Hand::Main and Hand::Second, which look for this animator state.
    const char* handState = nullptr;
    Palette palette = Palette::Skip;
    // Read with Palette::Only alone. The default is Up, so a row for another command must name it.
    Actions only = Actions::Up;
    int runBlocked = -1;     // 1 held, 0 free, -1 not checked
    // The first placed block is looked up for this check, so the program must not be empty at that
    // step.
    int placedBlocked = -1;  // the first placed block: 1 held, 0 free, -1 not checked
    // Zero is a real expectation here, as when stage 105 empties the panel after its second text,
    // so -1 has to be the value for no check.
    int count = -1;          // the main panel's count afterwards; -1: not checked
};

// A lesson is played in one game from its first row to its last, and each row builds on the state
// the rows before it left.
struct Lesson {
    int levelKey;
    int stageId;
    // A pointer to the member that counts this lesson's steps. Stages can share one: 50 and 155
    // both use levelOneStageOneTutorialState, and 119 and 181 share another.
    Counter counter;
    // The first row must be a Start, as the other two actions work on a stage that is already
    // running.
    std::vector<Step> steps;
};

// Tests open a stage with Guide, move it on with ReadAndClose, AfterDrag or a direct question to
// the tutorial, and then check texts, hands, counters and holds. Tutorial, speech panel and
// account settings are shared by the whole game, so a test that plays several stages calls Again
// between them.
class PartnerStageScriptsTest : public testing::GameSceneFixture {
protected:
    // The scripts must be in place before a test opens its first scene.
    PartnerStageScriptsTest() { Install(); }

    static void Install() {
        InGameTutorialScreen::Install();
        tutorial::RegisterPartnerStageScripts();
    }
    // A fresh game for the next case of a table.
    void Again() {
        // The restart comes first and the scripts are put in after it, the same order in which a
        // new test begins.
        RestartGameAndPrepare();
        Install();
    }

    static LCInGameTutorial& Tutorial() { return *LCInGameTutorial::Instance(); }
    static TutorialManager& SpeechPanel() { return *TutorialManager::Instance(); }
    static std::string Word(const char* key) { return ui::LanguageManager::Instance()->GetWord(key); }

    // The game scene of a shipped question, then the guided stage `stageId` of level `levelKey`
    // started in it as the partner edition's stage map would choose it (its scene would fetch the
    // stage's map from the game server).
    void Guide(int levelKey, int stageId, const char* program = kEmpty) {
        // The scene is opened before the mode, level and stage are chosen, so these settings are
        // laid over a running game. InitTutorial and StartTutorial come last, when all of them are
        // in place.
        OpenQuestion();
        core::GameConfig::SetGameMode(DUNRA);
        // The partner edition selects no learning programme, whose arrow tables would be empty.
        account::AccountStore::SetLCSelectedProgramType(core::LCEnum::ProgramType::Undefined);
        account::AccountStore::SetChosenLevelKey(levelKey);
        account::AccountStore::SetChosenStageId(stageId);
        core::GameDataCtx::Current().isShowTutorial = true;
        // The blocks are placed before the script starts, because some lessons ask about them in
        // their first step. Stage 86, for example, opens with an Up that can be thrown away.
        SetProgram(program);
        // Logged searches these rows, so clearing them here keeps a tip recorded while the scene
        // opened from passing for the stage's own.
        ClearRows();
        // A fresh scene's flow: the shipped question had no script in the learning edition.
        Tutorial().isTutorialFlowCompleted = false;
        // From here on the order is fixed: the flow must be marked unfinished, then the tutorial
        // is set up for the chosen stage, and then it is started. The frame after that lets the
        // first step take effect.
        Tutorial().InitTutorial();
        Tutorial().StartTutorial();
        Frames(1);
    }
    // Waits for the typing but leaves the text open, so a test can check it first and close it
    // with ReadAndClose afterwards. If the limit of 400 is reached, it returns what is there and
    // the caller's comparison shows the difference.
    std::string Typed() {
        FramesUntil([] { return SpeechPanel().GetIsShowAll(); }, 400);
        return SpeechPanel().ShownText();
    }
    // Makes no check of its own. The frame after the close gives the script time to bring its next
    // text or hand before the caller looks.
    void ReadAndClose() {
        FramesUntil([] { return SpeechPanel().GetIsShowAll(); }, 400);
        SpeechPanel().CloseTutorialPanel();
        Frames(1);
    }
    // Setting a program is not a drag, so the script is told by hand that one has ended. Calling
    // this with the same program still counts as a further drag, and some steps move on through
    // that alone.
    void AfterDrag(const char* program) {
        SetProgram(program);
        Tutorial().UpdateTutorialState();
        Frames(1);
    }
    // Tells whether a tip was recorded since Guide cleared the rows. The frame at the start lets a
    // record made in the current step arrive.
    bool Logged(int tip) {
        Frames(1);
        const std::string text = analytics::MicroBehaviourAPINotation::GetTutorialStr(
            static_cast<analytics::MicroBehaviourEnum::Tutorial>(tip));
        for (const Row& row : Rows()) {
            // The quotes on both sides make the match cover a whole JSON string, so a tip whose
            // text is merely part of a longer one does not count.
            if (row.content.find("\"" + text + "\"") != std::string::npos) return true;
        }
        return false;
    }
    // True only for a hand that exists, is active together with its parents, and is in the given
    // state. A false answer therefore does not prove that the hand is hidden, and the hidden cases
    // look at the hand's object instead.
    static bool Playing(const engine::Ref<engine::Animator>& hand, const char* state) {
        const engine::Animator* animator = hand.Get();
        return animator != nullptr && animator->Owner().ActiveInHierarchy() && animator->IsInState(state);
    }
    // An arrow that has not been made yet counts as not shown.
    static bool ArrowShown() {
        const engine::RectTransform* arrow = Tutorial().singleArrowObject.Get();
        return arrow != nullptr && arrow->Owner().ActiveInHierarchy();
    }
    // Looks at the overlay's opacity and not at whether it is shown. The two can differ: stage 97
    // keeps the overlay up for its camera texts while the dim is off.
    bool Dimmed() const { return SpeechPanel().overlayImage.Get()->colour.a == TutorialManager::kDimAlpha; }
    // The index counts from 0 along the panel's top level; a block inside a loop is reached
    // through the loop's own child list. After a new program is set, the block has to be fetched
    // again.
    editor::LCActionBlocksAnswer& Placed(size_t index, PanelKind panel = PanelKind::MainPanel) {
        return *editor::LCActionBlocksAnswer::FromNode(
            Editor().GetCommandPanelStructureFromPanelType(panel)->GetCommandStructureChildList().at(index));
    }
    // The palette answers for each command a lesson uses: which are held.
    static std::vector<Actions> Held() {
        // Six commands are asked, so a full hold gives 6 and a single free command gives 5. Adding
        // a command to this list changes both numbers in Check and the 5 expected in the test of
        // stage 206.
        std::vector<Actions> held;
        for (const Actions action : {Actions::Up, Actions::Forward, Actions::RotateLeft, Actions::Loop,
                                     Actions::FunctionOne, Actions::Collect}) {
            if (Tutorial().CheckIsBlockedActionBlockDragging(action)) held.push_back(action);
        }
        return held;
    }

    // The trace names the stage and the row's index from 0, so a failure in the tables can be
    // found without a line of its own.
    void Check(const Lesson& lesson, const Step& step, size_t index) {
        SCOPED_TRACE("stage " + std::to_string(lesson.stageId) + ", step " + std::to_string(index));
        if (step.text != nullptr) {
            // This comes first because it lets frames pass until the text is typed; the checks
            // below then see the step in its settled state.
            EXPECT_EQ(Typed(), Word(step.text));
        }
        if (step.counter >= 0) {
            // The lesson's member pointer is applied to the running tutorial, so one check serves
            // every counter.
            EXPECT_EQ(Tutorial().*lesson.counter, step.counter);
        }
        switch (step.hand) {
            case Hand::Main:
                // The hand must be visible and in the right state at once; an animator left in
                // that state on a hidden hand fails.
                EXPECT_TRUE(Playing(Tutorial().levelOneHandAnimator, step.handState)) << step.handState;
                break;
            case Hand::Second:
                EXPECT_TRUE(Playing(Tutorial().levelTwentyOneAnimator, step.handState)) << step.handState;
                break;
            case Hand::MainHidden:
                // The hidden cases ask the hand's object, as it does not matter what state its
                // animator was left in.
                EXPECT_FALSE(Shown(Tutorial().levelOneTutorialHand));
                break;
            case Hand::SecondHidden:
                EXPECT_FALSE(Shown(Tutorial().levelTwentyOneObject));
                break;
            case Hand::Skip:
                break;
        }
        const std::vector<Actions> held = Held();
        switch (step.palette) {
            case Palette::Only:
                // Five of six held says that exactly one is free, and the next check says which
                // one. Either check alone would let a wrong command through.
                EXPECT_EQ(held.size(), 5u) << "one command free";
                EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockDragging(step.only));
                break;
            case Palette::Free:
                EXPECT_TRUE(held.empty());
                break;
            case Palette::Held:
                EXPECT_EQ(held.size(), 6u);
                break;
            case Palette::Skip:
                break;
        }
        if (step.runBlocked >= 0) {
            EXPECT_EQ(Tutorial().CheckIsBlockedRunButton(), step.runBlocked == 1);
        }
        if (step.placedBlocked >= 0) {
            // Asks about the block in the first place, whichever lesson is running.
            EXPECT_EQ(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)), step.placedBlocked == 1);
        }
        if (step.count >= 0) {
            EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), step.count);
        }
    }
    // Plays the rows in order within one game and checks after each of them. A failed expectation
    // does not stop the lesson, so later rows may fail as a result of an earlier one.
    void Follow(const Lesson& lesson) {
        for (size_t i = 0; i < lesson.steps.size(); ++i) {
            const Step& step = lesson.steps[i];
            if (step.what == Do::Start) {
                // A Start row without a program opens the stage with an empty panel.
                Guide(lesson.levelKey, lesson.stageId, step.program != nullptr ? step.program : kEmpty);
            } else if (step.what == Do::Close) {
                ReadAndClose();
            } else {
                // Drag has no such fallback, so its row has to carry a program.
                AfterDrag(step.program);
            }
            Check(lesson, step, i);
        }
    }
};

TEST_F(PartnerStageScriptsTest, EveryGuidedStageStartsWithItsTextDimArrowAndTip) {
    // Covers the first step alone: the text key, whether the overlay is dimmed, whether the arrow
    // is shown, and the number of the tip that must be recorded.
    struct Start {
        int levelKey, stageId;
        const char* text;
        bool dimmed, arrow;
        // Zero means that no tip is checked for the stage; it does not assert that none was
        // recorded.
        int tip;
    };
    // No row has both a dim and an arrow, but some have neither, such as 158 and 184, so the two
    // columns cannot be derived from each other. Stages can share a text: 86 and 156 open with the
    // same one.
    const Start starts[] = {
        {1, 50, "TUTORIAL_LEVELONE_STAGEONE", true, false, 67},
        {1, 86, "TUTORIAL_LEVELONE_STAGETWO", true, false, 79},
        {1, 87, "TUTORIAL_LEVELONE_STAGETHREE", true, false, 88},
        {1, 88, "TUTORIAL_1_01_04_1", false, true, 0},
        {1, 97, "TUTORIAL_LEVELONE_STAGETHIRTEEN", true, false, 0},
        {1, 102, "TUTORIAL_LEVELONE_STAGEEIGHTEEN_ONE", true, false, 0},
        {1, 105, "TUTORIAL_LEVELONE_STAGETWENTYONE_ONE", false, true, 0},
        {1, 106, "TUTORIAL_LEVELONE_STAGETWENTYTWO_ONE", false, true, 0},
        {1, 107, "TUTORIAL_LEVELONE_STAGETWENTYSEVEN_ONE", true, false, 0},
        {1, 119, "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_ONE", true, false, 0},
        {2, 155, "TUTORIAL_LEVELTWO_STAGEONE", true, false, 0},
        {2, 156, "TUTORIAL_LEVELONE_STAGETWO", true, false, 0},
        {2, 157, "TUTORIAL_LEVELONE_STAGETHREE", true, false, 0},
        {2, 158, "TUTORIAL_LEVELTWO_102_1", false, false, 0},
        {2, 159, "TUTORIAL_2_01_06_1", true, false, 0},
        {2, 161, "TUTORIAL_LEVELTWO_102_1", false, false, 0},
        {2, 163, "TUTORIAL_LEVELTWO_STAGENINE_ONE", true, false, 0},
        {2, 164, "TUTORIAL_LEVELTWO_STAGETEN_ONE", true, false, 0},
        {2, 181, "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_ONE", true, false, 0},
        {2, 182, "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_ONE", false, true, 0},
        {2, 184, "TUTORIAL_3_04_03_1", false, false, 0},
        {2, 191, "TUTORIAL_1_08_07_1", true, false, 0},
        {2, 206, "TUTORIAL_LEVELTWO_STAGEFIFTYTWO_ONE", false, true, 0},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE("stage " + std::to_string(start.stageId));
        // The panel stays empty even for lessons that work on placed blocks, because nothing here
        // asks about a block.
        Guide(start.levelKey, start.stageId);
        EXPECT_EQ(Typed(), Word(start.text));
        EXPECT_EQ(Dimmed(), start.dimmed);
        EXPECT_EQ(ArrowShown(), start.arrow) << "the arrow comes from the edition's own table";
        if (start.tip != 0) {
            EXPECT_TRUE(Logged(start.tip));
        }
        // The swipe hint is compared in both directions, so it must show on 158 and 161 and must
        // be absent on each of the other stages.
        const bool swipes = start.stageId == 158 || start.stageId == 161;
        EXPECT_EQ(Shown(Tutorial().swipeAnimation), swipes);
        // Stage 184 shows this hand from the start. Stage 163 uses it too, but brings it after its
        // first text is closed, so here it must still be hidden there.
        EXPECT_EQ(Shown(Tutorial().levelTwoStageNineHandObject), start.stageId == 184);
        Again();
    }
}

// In stage 50, for example, the start frees Up alone and an empty drag plays the first hand. One
// Up plays the second hand and holds the placed block. Two Ups bring the next text, set the
// counter to 2 and hold the whole palette. Closing that text leaves the counter at 2, and one more
// drag hides the hand.
TEST_F(PartnerStageScriptsTest, TheCountAndCloseDrivenLessonsStepByStep) {
    using S = Step;
    // Stages that share a counter can still answer differently, so each has its own rows. In 119
    // the run button is free at the start and the lone loop is held. In 181, on the same counter,
    // the button is held until the loop has a body and the loop can be picked up.
    const Lesson lessons[] = {
        {1,
         50,
         &LCInGameTutorial::levelOneStageOneTutorialState,
         {
             S{.what = Do::Start,
               .text = "TUTORIAL_LEVELONE_STAGEONE",
               .palette = Palette::Only,
               .only = Actions::Up},
             S{.what = Do::Drag,
               .program = kEmpty,
               .hand = Hand::Main,
               .handState = "Tutorial_CommandReaderMain_Hand1"},
             S{.what = Do::Drag,
               .program = kUp,
               .hand = Hand::Main,
               .handState = "Tutorial_CommandReaderMain_Hand2",
               .placedBlocked = 1},
             S{.what = Do::Drag,
               .program = kUpUp,
               .text = "TUTORIAL_LEVELONE_STAGEONE_TWO",
               .counter = 2,
               .palette = Palette::Held},
             S{.what = Do::Close, .counter = 2},
             S{.what = Do::Drag, .program = kUpUp, .counter = 2, .hand = Hand::MainHidden},
         }},
        {1,
         86,
         &LCInGameTutorial::levelOneStageTwoTutorialState,
         {
             S{.what = Do::Start,
               .program = kUp,
               .text = "TUTORIAL_LEVELONE_STAGETWO",
               .palette = Palette::Held,
               .placedBlocked = 0},
             S{.what = Do::Drag,
               .program = kUp,
               .counter = 1,
               .hand = Hand::Main,
               .handState = "Tutorial_ThrowAway"},
             S{.what = Do::Drag,
               .program = kEmpty,
               .text = "TUTORIAL_LEVELONE_STAGETWO_FOUR",
               .counter = 4,
               .palette = Palette::Free},
         }},
        {2,
         156,
         &LCInGameTutorial::levelOneStageTwoTutorialState,
         {
             S{.what = Do::Start,
               .program = kForward,
               .text = "TUTORIAL_LEVELONE_STAGETWO",
               .palette = Palette::Held,
               .placedBlocked = 0},
             S{.what = Do::Drag, .program = kForward, .hand = Hand::Main, .handState = "Tutorial_ThrowAway2"},
             S{.what = Do::Drag,
               .program = kEmpty,
               .text = "TUTORIAL_LEVELONE_STAGETWO_FOUR",
               .counter = 4,
               .palette = Palette::Free},
         }},
        {1,
         87,
         &LCInGameTutorial::levelOneStageThreeTutorialState,
         {
             S{.what = Do::Start,
               .text = "TUTORIAL_LEVELONE_STAGETHREE",
               .palette = Palette::Only,
               .only = Actions::Up},
             S{.what = Do::Drag,
               .program = kEmpty,
               .hand = Hand::Main,
               .handState = "Tutorial_CommandReaderMain_Hand1"},
             S{.what = Do::Drag,
               .program = kUp,
               .hand = Hand::Main,
               .handState = "Tutorial_CommandReaderMain_Hand2",
               .placedBlocked = 1},
             S{.what = Do::Drag,
               .program = kUpUp,
               .text = "TUTORIAL_LEVELONE_STAGETHREE_TWO",
               .counter = 2,
               .palette = Palette::Held},
             S{.what = Do::Drag,
               .program = kUp,
               .text = "TUTORIAL_LEVELONE_STAGETHREE_THREE",
               .counter = 3,
               .palette = Palette::Free,
               .placedBlocked = 0},
         }},
        {2,
         155,
         &LCInGameTutorial::levelOneStageOneTutorialState,
         {
             S{.what = Do::Start,
               .text = "TUTORIAL_LEVELTWO_STAGEONE",
               .palette = Palette::Only,
               .only = Actions::Forward},
             S{.what = Do::Drag,
               .program = kEmpty,
               .hand = Hand::Main,
               .handState = "Tutorial_MainHand_L1S1"},
             S{.what = Do::Drag,
               .program = kForward,
               .hand = Hand::Main,
               .handState = "Tutorial_MainHand2_L1S1"},
             S{.what = Do::Drag,
               .program = kForwardForward,
               .text = "TUTORIAL_LEVELONE_STAGEONE_TWO",
               .counter = 2,
               .palette = Palette::Held},
             S{.what = Do::Drag, .program = kForwardForward, .counter = 2, .hand = Hand::MainHidden},
         }},
        {2,
         157,
         &LCInGameTutorial::levelOneStageThreeTutorialState,
         {
             S{.what = Do::Start,
               .text = "TUTORIAL_LEVELONE_STAGETHREE",
               .palette = Palette::Only,
               .only = Actions::RotateLeft},
             S{.what = Do::Drag,
               .program = kEmpty,
               .hand = Hand::Main,
               .handState = "Tutorial_MainHand_L1S3"},
             S{.what = Do::Drag,
               .program = kTurn,
               .hand = Hand::Main,
               .handState = "Tutorial_MainHand2_L1S1",
               .palette = Palette::Only,
               .only = Actions::Forward,
               .placedBlocked = 1},
             S{.what = Do::Drag,
               .program = kTurnForward,
               .text = "TUTORIAL_LEVELONE_STAGETHREE_TWO",
               .counter = 2,
               .palette = Palette::Held},
             S{.what = Do::Drag,
               .program = kTurnForward,
               .text = "TUTORIAL_2_01_03_3",
               .counter = 3,
               .palette = Palette::Free,
               .placedBlocked = 0},
         }},
        {1,
         105,
         &LCInGameTutorial::levelOneStageTwentyOneTutorialState,
         {
             S{.what = Do::Start, .text = "TUTORIAL_LEVELONE_STAGETWENTYONE_ONE", .palette = Palette::Free},
             S{.what = Do::Close, .hand = Hand::Second, .handState = "Tutorial_CommandReaderMain_Hand2a"},
             S{.what = Do::Drag,
               .program = kLoop,
               .hand = Hand::Second,
               .handState = "Tutorial_CommandReaderMain_Hand2b_1",
               .placedBlocked = 0},
             S{.what = Do::Drag,
               .program = kLoopForward,
               .text = "TUTORIAL_LEVELONE_STAGETWENTYONE_TWO",
               .counter = 2,
               .hand = Hand::SecondHidden},
             S{.what = Do::Close, .counter = 2, .palette = Palette::Free, .count = 0},
         }},
        {1,
         119,
         &LCInGameTutorial::levelOneStageThirtyFiveTutorialState,
         {
             S{.what = Do::Start,
               .text = "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_ONE",
               .palette = Palette::Only,
               .only = Actions::Loop,
               .runBlocked = 0},
             S{.what = Do::Close, .hand = Hand::Second, .handState = "Tutorial_CommandReaderMain_Hand2a"},
             S{.what = Do::Drag,
               .program = kLoop,
               .hand = Hand::Second,
               .handState = "Tutorial_LevelOneStageThirtyFive",
               .placedBlocked = 1},
             S{.what = Do::Drag,
               .program = kLoopForward,
               .text = "TUTORIAL_LEVELONE_STAGETHIRTYFIVE_TWO",
               .counter = 2,
               .hand = Hand::SecondHidden,
               .palette = Palette::Free,
               .placedBlocked = 0},
         }},
        {2,
         181,
         &LCInGameTutorial::levelOneStageThirtyFiveTutorialState,
         {
             S{.what = Do::Start, .palette = Palette::Only, .only = Actions::Loop, .runBlocked = 1},
             S{.what = Do::Close, .hand = Hand::Second, .handState = "Tutorial_CommandReaderMain_Hand2a"},
             S{.what = Do::Drag, .program = kLoop, .runBlocked = 1, .placedBlocked = 0},
             S{.what = Do::Drag, .program = kLoopForward, .counter = 2, .runBlocked = 0},
         }},
        {2,
         164,
         &LCInGameTutorial::levelTwoStageTenTutorialState,
         {
             S{.what = Do::Start,
               .text = "TUTORIAL_LEVELTWO_STAGETEN_ONE",
               .palette = Palette::Only,
               .only = Actions::Loop,
               .runBlocked = 1},
             S{.what = Do::Close, .hand = Hand::Second, .handState = "Tutorial_CommandReaderMain_Hand2a"},
             S{.what = Do::Drag,
               .program = kLoop,
               .hand = Hand::Second,
               .handState = "Tutorial_LevelTwoStageTen2",
               .palette = Palette::Only,
               .only = Actions::Forward,
               .placedBlocked = 1},
             S{.what = Do::Drag,
               .program = kLoopForward,
               .text = "TUTORIAL_LEVELTWO_STAGETEN_TWO",
               .counter = 2,
               .palette = Palette::Only,
               .only = Actions::Forward},
             S{.what = Do::Close, .hand = Hand::Main, .handState = "Tutorial_LevelTwoStageTen3"},
             S{.what = Do::Drag,
               .program = kLoopTwoForwards,
               .text = "TUTORIAL_LEVELTWO_STAGETEN_THREE",
               .counter = 3,
               .hand = Hand::MainHidden,
               .palette = Palette::Free,
               .runBlocked = 0,
               .placedBlocked = 0},
         }},
        {2,
         182,
         &LCInGameTutorial::levelTwoStageTwentyEightTutorialState,
         {
             S{.what = Do::Start, .text = "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_ONE", .palette = Palette::Free},
             S{.what = Do::Close, .text = "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_TWO", .counter = 2},
             S{.what = Do::Close,
               .text = "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_THREE",
               .counter = 3,
               .palette = Palette::Only,
               .only = Actions::RotateLeft},
             S{.what = Do::Close, .hand = Hand::Second, .handState = "Tutorial_LevelTwoStageTwentyEight"},
             S{.what = Do::Drag,
               .program = kThreeForwards,
               .hand = Hand::Second,
               .handState = "Tutorial_LevelTwoStageTwentyEight",
               .placedBlocked = 1},
             S{.what = Do::Drag,
               .program = kThreeForwardsTurn,
               .text = "TUTORIAL_LEVELTWO_STAGETWENTYEIGHT_FOUR",
               .counter = 4,
               .hand = Hand::SecondHidden,
               .palette = Palette::Free},
         }},
        {2,
         161,
         &LCInGameTutorial::level2Stage102TutorialState,
         {
             S{.what = Do::Start, .text = "TUTORIAL_LEVELTWO_102_1", .counter = 1},
             S{.what = Do::Close, .text = "TUTORIAL_LEVELTWO_102_2", .counter = 2},
         }},
    };
    // The rows also show what moves a lesson on. Stage 182 goes from its first to its third text
    // by closes alone, while 164 needs a drag for each new text: the loop with one Forward brings
    // the second, and the loop with two brings the third.
    for (const Lesson& lesson : lessons) {
        Follow(lesson);
        // A fresh game keeps counters, hands and placed blocks from reaching the next lesson,
        // which matters most where two lessons share a counter.
        Again();
    }
}

// The learning edition frees these stages' palette or placed blocks at steps of its own that
// this edition never reaches; here no hold outlasts the lesson.
TEST_F(PartnerStageScriptsTest, NoHoldOfTheLearningEditionsStepsLastsTheWholeGame) {
    struct Case {
        int levelKey, stageId;
    };
    // Each stage is tried just after its first text is closed, the earliest point at which the
    // player can act.
    for (const Case& stage : {Case{1, 88}, Case{2, 184}, Case{1, 105}}) {
        SCOPED_TRACE("stage " + std::to_string(stage.stageId));
        // One Forward is placed so that there is a block to ask about.
        Guide(stage.levelKey, stage.stageId, kForward);
        ReadAndClose();
        EXPECT_TRUE(Held().empty());
        EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));
        // The block handed over is the Forward and not a loop. The stage must refuse nothing here,
        // whichever block or count is asked about.
        EXPECT_TRUE(Tutorial().ActionBeforeOpenLoopContainer(Placed(0).Owner()));
        EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(3));
        Again();
    }
    // The thrown-away block of 86 is held in the learning edition until its run and stop steps.
    tutorial::RegisterFirstStepsScripts();
    // The learning edition's scripts are registered for the rest of this test, and its own stage
    // 86 is opened directly instead of through Guide. The next test gets the partner scripts back
    // from its constructor.
    OpenQuestion(kStage, 86);
    // The contrast to the partner lesson of the same stage, where the placed block can be picked
    // up from the first step.
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));
}

TEST_F(PartnerStageScriptsTest, Stage97KeepsTheOverlayOverItsCameraTextsThenLocksTheFirstPlace) {
    // Three blocks are needed: the one in the second place is the one to move, with a held
    // neighbour on either side.
    Guide(1, 97, R"([{"type":7},{"type":5},{"type":7}])");
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETHIRTEEN"));
    // The run button stays held through the camera texts and the drag lock, and is free again at
    // the last check of this test.
    EXPECT_TRUE(Tutorial().CheckIsBlockedRunButton());

    // The first close brings the first camera text and the drag-lock hand together.
    ReadAndClose();
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_205_2"));
    EXPECT_TRUE(Playing(Tutorial().levelOneHandAnimator, "Tutorial_DragLock_L1S13"));
    EXPECT_TRUE(Shown(Tutorial().threeArrows));
    // The overlay is up but clear, so the player can see the scene that the camera texts speak of.
    EXPECT_FALSE(Dimmed());
    ReadAndClose();
    // Between two camera texts the overlay must stay up, so closing one of them does not let the
    // player into the game.
    EXPECT_TRUE(SpeechPanel().IsOverlayShown());
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_205_3"));
    EXPECT_TRUE(Shown(Tutorial().swipeAnimation));
    EXPECT_FALSE(Shown(Tutorial().threeArrows));
    ReadAndClose();
    EXPECT_TRUE(SpeechPanel().IsOverlayShown());
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_205_4"));
    EXPECT_FALSE(Shown(Tutorial().swipeAnimation));
    // The dim returns for the last camera text, once the swipe hint is gone.
    EXPECT_TRUE(Dimmed());
    ReadAndClose();
    EXPECT_FALSE(SpeechPanel().IsOverlayShown()) << "the last camera text lets the overlay go";
    // Stage 97 runs on two counters: this one follows the camera texts, while
    // levelOneStageThirteenTutorialState below follows the drag lock.
    EXPECT_EQ(Tutorial().level1Stage205TutorialState, 4);

    // Only the block in the second place can be picked up; a block let go further down comes
    // back to the second place, and one let go in the first place ends the lock.
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(1)));
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(2)));
    // Kept as a reference to the block itself, because its place in the panel is about to change.
    editor::LCActionBlocksAnswer& last = Placed(2);
    // Reports the third block as just let go where it stands, which is too far down.
    Tutorial().ActionAfterStickToContainer(last.Owner());
    // Compares addresses: the very same block must now be in the second place, not a copy of it.
    EXPECT_EQ(&Placed(1), &last);
    // Putting the block back counts as a try and does not end the lock.
    EXPECT_EQ(Tutorial().levelOneStageThirteenTutorialState, 1);
    // Reports a block that now stands in the first place, which ends the lock and sets the counter
    // to 2.
    Tutorial().ActionAfterStickToContainer(Placed(0).Owner());
    EXPECT_EQ(Tutorial().levelOneStageThirteenTutorialState, 2);
    // The end of the lock shows nothing by itself. The drag-end notice brings the closing text,
    // hides the hand and moves the counter from 2 to 3.
    Tutorial().UpdateTutorialState();
    Frames(1);
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETHIRTEEN_TWO"));
    EXPECT_FALSE(Shown(Tutorial().levelOneTutorialHand));
    EXPECT_EQ(Tutorial().levelOneStageThirteenTutorialState, 3);
    EXPECT_FALSE(Tutorial().CheckIsBlockedRunButton());
}

TEST_F(PartnerStageScriptsTest, Stage102TakesOnlyTheCountFourAndHoldsTheListOpenUntilThen) {
    // The loop starts with a count of 2, so the player really has to change it to reach 4.
    Guide(1, 102, kLoop);
    ReadAndClose();
    EXPECT_TRUE(Shown(Tutorial().levelEighteenLoopHand));
    EXPECT_TRUE(Tutorial().CheckIsBlockedRunButton());
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));

    // The question does more than answer: saying yes to the open list also moves the lesson on,
    // hides the first hand and brings the next text.
    EXPECT_TRUE(Tutorial().ActionBeforeOpenLoopContainer(Placed(0).Owner()));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGEEIGHTEEN_TWO"));
    EXPECT_FALSE(Shown(Tutorial().levelEighteenLoopHand));
    // Without this hold the player could close the list with the old count and leave the lesson
    // waiting.
    EXPECT_FALSE(Tutorial().CheckCanCloseLoopContainer()) << "the list stays open for the count";
    ReadAndClose();
    EXPECT_TRUE(Shown(Tutorial().levelEighteenLoopHand2));
    EXPECT_EQ(Tutorial().levelOneStageEighteenTutorialState, 4);

    // Takes in both neighbours of 4, the loop's present count of 2 and a very large number. A
    // refusal must not move the lesson, as 4 still has to be accepted right after.
    for (const int count : {1, 2, 3, 5, 999})
        EXPECT_FALSE(Tutorial().ActionBeforeSetLoopCount(count)) << count;
    // Accepting the count is what ends the wait: the same call brings the last text, lets the list
    // close and frees the run button.
    EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(4));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGEEIGHTEEN_THREE"));
    EXPECT_FALSE(Shown(Tutorial().levelEighteenLoopHand2));
    EXPECT_TRUE(Shown(Tutorial().goodHandObject));
    EXPECT_TRUE(Tutorial().CheckCanCloseLoopContainer());
    EXPECT_FALSE(Tutorial().CheckIsBlockedRunButton());
    ReadAndClose();
    // The rule outlasts the lesson's last text: a reopened list still takes 4 and refuses the
    // others tried here.
    for (const int count : {1, 3, 5})
        EXPECT_FALSE(Tutorial().ActionBeforeSetLoopCount(count)) << "after the last step";
    EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(4));
}

TEST_F(PartnerStageScriptsTest, Stage163OpensOnlyTheSecondLoopsListAndTakesThreeBeforeAnyCount) {
    // With three loops there is one before and one after the second, so a script that accepts any
    // loop but the first would be noticed.
    Guide(2, 163, R"([{"type":10,"count":2},{"type":10,"count":2},{"type":10,"count":2}])");
    ReadAndClose();
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageNineHandObject));
    EXPECT_TRUE(Tutorial().CheckIsBlockedRunButton());

    EXPECT_FALSE(Tutorial().ActionBeforeOpenLoopContainer(Placed(0).Owner()));
    EXPECT_FALSE(Tutorial().ActionBeforeOpenLoopContainer(Placed(2).Owner()));
    // The two refusals must leave the lesson at its step, still waiting for the right loop.
    EXPECT_EQ(Tutorial().levelTwoStageNineTutorialState, 1);
    // Opening the right list takes the counter from 1 to 3 in one call and swaps the first hand
    // for the second.
    EXPECT_TRUE(Tutorial().ActionBeforeOpenLoopContainer(Placed(1).Owner()));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGENINE_TWO"));
    EXPECT_EQ(Tutorial().levelTwoStageNineTutorialState, 3);
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageNineHandObject));
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageNineHandObject2));
    EXPECT_FALSE(Tutorial().CheckCanCloseLoopContainer());
    ReadAndClose();

    // 2 and 4 are the neighbours of the wanted 3, and 2 is also the count the loop already has.
    EXPECT_FALSE(Tutorial().ActionBeforeSetLoopCount(2));
    EXPECT_FALSE(Tutorial().ActionBeforeSetLoopCount(4));
    // The loop cannot be dragged away while its count is still to be chosen.
    EXPECT_TRUE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(1)));
    // The right count takes the counter from 3 to 5 and lifts the holds on the list, the run
    // button and the placed block together.
    EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(3));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGENINE_THREE"));
    EXPECT_EQ(Tutorial().levelTwoStageNineTutorialState, 5);
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageNineHandObject2));
    EXPECT_TRUE(Tutorial().CheckCanCloseLoopContainer());
    EXPECT_FALSE(Tutorial().CheckIsBlockedRunButton());
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(1)));
    EXPECT_TRUE(Tutorial().ActionBeforeOpenLoopContainer(Placed(0).Owner())) << "every list opens now";
    // The same 2 that was refused above is accepted now. Stage 102 differs here, as it keeps its
    // one count to the end.
    EXPECT_TRUE(Tutorial().ActionBeforeSetLoopCount(2));
}

TEST_F(PartnerStageScriptsTest, Stage206ClosesTwiceAtOnceThenLeadsThroughTheFunctionPanel) {
    Guide(2, 206);
    // Five of the six commands are held and the next line finds FunctionOne free, so it is the
    // single block the player can take.
    EXPECT_EQ(Held().size(), 5u);
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockDragging(Actions::FunctionOne));
    ReadAndClose();
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_TWO"));

    // The second close moves straight on to the hand on the function block.
    ReadAndClose();
    // The first close brought another text, but this one brings a hand, so the player's next act
    // is on the function block.
    EXPECT_EQ(Tutorial().levelTwoStageFiftyTwoTutorialState, 3);
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageFiftyTwoHand));

    // The answer lets the panel open and at the same time hides the hand, clears the dim and
    // brings the third text.
    EXPECT_TRUE(Tutorial().ActionBeforeOpenFunctionPanel(PanelKind::FunctionOne));
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageFiftyTwoHand));
    EXPECT_FALSE(Dimmed());
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_THREE"));
    ReadAndClose();
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FOUR"));
    ReadAndClose();
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageFiftyTwoHand2));
    // Reading the third and fourth texts takes the counter from 3 to 7, where the second hand
    // waits for the way back to the main panel.
    EXPECT_EQ(Tutorial().levelTwoStageFiftyTwoTutorialState, 7);

    // This call gives no answer to check, so its effect is seen in the hidden hand and the fifth
    // text.
    Tutorial().ActionBeforeShowMainPanel();
    EXPECT_FALSE(Shown(Tutorial().levelTwoStageFiftyTwoHand2));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_FIVE"));
    ReadAndClose();
    EXPECT_TRUE(Playing(Tutorial().levelTwentyOneAnimator, "Tutorial_CommandReaderMain_Hand2c_function"));
    // The same question was answered with yes at the earlier step; now a yes would take the player
    // away from the program.
    EXPECT_FALSE(Tutorial().ActionBeforeOpenFunctionPanel(PanelKind::FunctionOne))
        << "now the block goes into the program";
    // A drag that leaves the program empty must not finish the step, so the hand goes on playing.
    AfterDrag(kEmpty);
    EXPECT_TRUE(Playing(Tutorial().levelTwentyOneAnimator, "Tutorial_CommandReaderMain_Hand2c_function"));
    AfterDrag(kForward);  // the shipped question has no function blocks; the step reads the count
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELTWO_STAGEFIFTYTWO_SIX"));
    EXPECT_FALSE(Shown(Tutorial().levelTwentyOneObject));
    EXPECT_EQ(Tutorial().levelTwoStageFiftyTwoTutorialState, 9);
    // With the last text on show the placed block can be picked up again.
    EXPECT_FALSE(Tutorial().CheckIsBlockedActionBlockAnswerDragging(Placed(0)));
}

TEST_F(PartnerStageScriptsTest, ADropGoesIntoALoopOnlyOnTheLoopOrABlockOfItsBody) {
    // A Forward in the first place and a loop with its own Forward in the second give a block
    // outside the loop and one inside it.
    Guide(1, 105, R"([{"type":7},{"type":10,"count":2,"commands":[{"type":7}]}])");
    editor::LCActionBlocksAnswer& loop = Placed(1);
    // The body block is a child of the loop and not of the panel, so Placed cannot reach it.
    editor::LCActionBlocksAnswer& inner =
        *editor::LCActionBlocksAnswer::FromNode(loop.GetCommandStructureChildList().at(0));
    struct Case {
        const char* name;
        // The collider the dragged block was let go on; null means that it touched nothing.
        const engine::Collider* target;
        bool inside;
    };
    // The loop has two colliders with opposite answers: its own box means into the body, its
    // bottom edge means after the loop. The panel's own area counts as inside as well, while no
    // collider at all counts as outside.
    const Case cases[] = {
        {"the loop", loop.GetBoxCollider(), true},
        {"a block of its body", inner.GetBoxCollider(), true},
        {"the loop's bottom edge",
         loop.Owner().GetComponent<editor::WithChildActionBlockBase>()->GetBottomBoxCollider(), false},
        {"a block outside the loop", Placed(0).GetBoxCollider(), false},
        {"the panel's own area", Editor().GetPanelBaseCollider(PanelKind::MainPanel), true},
        {"nothing", nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(tutorial::IsDropInsideLoop(c.target), c.inside) << c.name;

    // Stage 105 asks it for the block after the loop: refused outside with the drop lines hidden.
    AfterDrag(kLoop);
    // The program was just replaced, so this loop is a new block and the references taken above
    // are not used any more.
    editor::LCActionBlocksAnswer& onlyLoop = Placed(0);
    // Made apart from the program, like a block still under the finger, so the lesson can be asked
    // before it is added.
    editor::LCActionBlocksAnswer* block = Editor().CreateCommandActionAnswerBlock(Actions::Forward, false);
    ASSERT_NE(block, nullptr);
    // Hits from before are cleared, so that the one reported next is the one the lesson judges by.
    Editor().ClearHitCollider();
    // The qualified name calls the base class's own version, so the hit is recorded without what a
    // derived class might do on top.
    Editor().editor::CommandManagerBase::AddLastHitCollider(
        *onlyLoop.Owner().GetComponent<editor::WithChildActionBlockBase>()->GetBottomBoxCollider(), {});
    EXPECT_FALSE(Tutorial().ActionBeforeAddToContainer(*block));
    // The bottom edge must be gone before the loop's own box is reported, or the second question
    // would see both hits.
    Editor().ClearHitCollider();
    Editor().editor::CommandManagerBase::AddLastHitCollider(*onlyLoop.GetBoxCollider(), {});
    EXPECT_TRUE(Tutorial().ActionBeforeAddToContainer(*block));
    // The hit and the loose block are removed again. The block was never added to the program, so
    // clearing the panel could not be relied on to take it away.
    Editor().ClearHitCollider();
    Editor().ConfirmRemoveCommand(*block);
}

}  // namespace
}  // namespace tw::screens
