// The full version's first three guided missions in a real 1280x720 window, by the finger alone,
// doing what each hint shows: two Up blocks and Run; Run, Stop when it comes back, the placed block
// thrown away, then the mission's own program; two Up blocks, the reset at its step, then the
// mission's program; each to its result panel and on with Next. Then a hint of every script family
// (camera, speed, loop count, condition list, function) on its mission. Each screen is saved as a
// screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/game/testing/PaletteDrag.h"
#include "screens/tutorial/testing/StageScriptFixture.h"

namespace tw::screens {
namespace {

using Program = core::LCEnum::ProgramType;
using A = commands::CommandDetails::CommandActions;

constexpr const char* kFrame = "TutorialPanelCanvas/Overlay/Panel/Frame";

class GuidedMissionsWindowTest : public tw::testing::WindowTestOf<testing::StageScriptFixture, 1280, 720> {
protected:
    void DragFromPalette(A action) {
        engine::ScrollRect* area = nullptr;
        for (engine::ScrollRect* scroll : GetEngine().FindObjectsOfType<engine::ScrollRect>()) {
            if (scroll->Owner().PathName().ends_with("MainPanelView/Viewport")) area = scroll;
        }
        ASSERT_NE(area, nullptr);
        testing::DragFromPalette(Finger(), Editor(), area->Owner(), action, kHeight);
        Frames(2);
    }
    // The child waits for the whole text, then taps the dim to close it (the next step may open
    // the next text at once).
    void ReadTheSpeechPanel() {
        ASSERT_TRUE(
            FramesUntil([] { return SpeechPanel().IsOverlayShown() && SpeechPanel().GetIsShowAll(); }, 300))
            << "a text is shown";
        Finger().Tap(SpeechPanel().overlayImage.Get()->Owner());
        Frames(3);
    }
    // A fresh engine, and the window on it, for the next mission.
    void Again() {
        CloseWindow();
        Restart();
        OpenWindow();
    }
    void Tap(const engine::GameObject& object) {
        Finger().Tap(object);
        Frames(2);
    }
    // The descendant of `root` named `name`, depth first; none when there is none.
    static engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* child : root.Children()) {
            if (child->Name() == name) return child;
            if (engine::GameObject* inside = Named(*child, name)) return inside;
        }
        return nullptr;
    }
    void TapRun() { Tap(Tutorial().runButton.Get()->GetComponent<engine::Button>()->Owner()); }
    // The mission's program after what is already in the panel, Run, and its result panel.
    void FinishWith(const std::vector<A>& blocks, const char* screenshot) {
        const int placed = Editor().GetCurrentMainPanelCommandCount();
        for (const A block : blocks) DragFromPalette(block);
        ASSERT_EQ(Editor().GetCurrentMainPanelCommandCount(), placed + static_cast<int>(blocks.size()));
        TapRun();
        ASSERT_TRUE(FramesUntil([this] { return Shown(Panel().resultPanel); }, 900)) << "the mission is won";
        ASSERT_TRUE(FramesUntil([this] { return Shown(Panel().pointerLight); }, 200));
        Screenshot(screenshot, 1);
    }
    void Next(int question) {
        Tap(*Panel().nextLevelButton.Get());
        ASSERT_TRUE(
            FramesUntil([question] { return account::AccountStore::ChosenStageId() == question; }, 300));
        ASSERT_TRUE(
            FramesUntil([this] { return !Shown(Panel().resultPanel) && Shown(View().inGameCanvas); }, 60));
        Frames(3);
    }
    // The speech panel of a mission's first hint, and what is shown once it is closed.
    void ShotOfTheHint(int level, int chapter, int question, const std::string& name) {
        Open(Program::FullVersion, level, chapter, question);
        ASSERT_TRUE(FramesUntil([] { return SpeechPanel().GetIsShowAll(); }, 300));
        const auto shot = Screenshot(name + "Text");
        EXPECT_GT(InkIn(shot, BoxOf("TutorialPanelCanvas/Overlay/Panel/Frame/Text_content")), 200)
            << "the text is drawn";
        ReadTheSpeechPanel();
        Frames(20);  // a hand on its way, or the next text typed out
        FramesUntil([] { return !SpeechPanel().IsOverlayShown() || SpeechPanel().GetIsShowAll(); }, 300);
        Screenshot(name + "Hint");
    }
};

TEST_F(GuidedMissionsWindowTest, TheFirstThreeGuidedMissionsAreWonDoingWhatTheHintsShow) {
    OpenQuestion();  // 50: two Up blocks, then Run
    ReadTheSpeechPanel();
    EXPECT_TRUE(HandIn("Tutorial_CommandReaderMain_Hand1"));
    Screenshot("GuidedTwoBlocksHand");
    DragFromPalette(A::Up);
    DragFromPalette(A::Up);
    ASSERT_EQ(Editor().GetCurrentMainPanelCommandCount(), 2) << "the second Up directly after the first";
    ASSERT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGEONE_TWO"));
    const auto run = Screenshot("GuidedTwoBlocksRun");
    // The middle of the Run button; the finger's points count from the window's bottom edge.
    const engine::Vec2 runPoint = Finger().PointIn(*Tutorial().runButton.Get());
    const int runX = static_cast<int>(runPoint.x), runY = kHeight - static_cast<int>(runPoint.y);
    EXPECT_LT(BoxOf(kFrame).bottom, runY - 20) << "the text that asks for Run leaves it in sight";
    EXPECT_GT(CountIn(run, {runX - 40, runY - 15, runX + 40, runY + 15},
                      [](Pixel p) { return p.g > 140 && p.r < 100; }),
              1000)
        << "the green Run button is drawn";
    ReadTheSpeechPanel();
    FinishWith({}, "GuidedTwoBlocksResult");

    Next(86);  // Run, Stop 1.25 s later, the placed Down thrown away
    ASSERT_TRUE(FramesUntil([] { return SpeechPanel().IsOverlayShown(); }, 300));
    EXPECT_GT(BoxOf(kFrame).top, kHeight / 2) << "the next texts are at the bottom again";
    ReadTheSpeechPanel();
    TapRun();
    EXPECT_FALSE(StopEnabled());
    ASSERT_TRUE(FramesUntil([this] { return StopEnabled() && SpeechPanel().IsOverlayShown(); }, 200));
    EXPECT_EQ(Typed(), Word("TUTORIAL_LEVELONE_STAGETWO_TWO"));
    EXPECT_LT(BoxOf(kFrame).bottom, runY - 20) << "the text that asks for Stop leaves the button in sight";
    Screenshot("GuidedRunStopText");
    ReadTheSpeechPanel();
    Tap(Tutorial().stopButton.Get()->Owner());
    EXPECT_EQ(Tutorial().levelOneStageTwoTutorialState, 3);
    ReadTheSpeechPanel();
    ASSERT_TRUE(HandIn("Tutorial_ThrowAway"));
    Screenshot("GuidedThrowAwayHand");
    Finger().Drag(Finger().PointIn(Placed(0).Owner()), {300, 360}, 8);
    Frames(2);
    ASSERT_EQ(Editor().GetCurrentMainPanelCommandCount(), 0) << "thrown away";
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    ReadTheSpeechPanel();
    FinishWith({A::Up, A::Up, A::Up}, "GuidedRunStopResult");

    Next(87);  // two Up blocks, the reset at its step, then the mission's program
    ReadTheSpeechPanel();
    DragFromPalette(A::Up);
    DragFromPalette(A::Up);
    ASSERT_EQ(Tutorial().levelOneStageThreeTutorialState, 2);
    ReadTheSpeechPanel();
    ASSERT_TRUE(Shown(Tutorial().resetButtonHand));
    Screenshot("GuidedResetHand");
    Tap(*Tutorial().resetButton.Get());
    ASSERT_TRUE(FramesUntil([this] { return Editor().GetCurrentMainPanelCommandCount() == 0; }, 200))
        << "the reset empties the panel";
    EXPECT_TRUE(Tutorial().GetIsTutorialFlowCompleted());
    ReadTheSpeechPanel();
    FinishWith({A::Up, A::Up, A::Right, A::Right}, "GuidedResetResult");
}

TEST_F(GuidedMissionsWindowTest, AHintOfEveryScriptFamilyOnItsMission) {
    ShotOfTheHint(1, 113, 1, "GuidedCamera");
    EXPECT_TRUE(Shown(Tutorial().threeArrows));
    Again();
    ShotOfTheHint(1, 111, 88, "GuidedSpeed");
    ReadTheSpeechPanel();
    Screenshot("GuidedSpeedHand");
    EXPECT_TRUE(Shown(Tutorial().fastForwardx1HandObject));
    Again();
    ShotOfTheHint(2, 123, 10, "GuidedLoopCount");
    ReadTheSpeechPanel();
    Screenshot("GuidedLoopCountHand");
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageTenLoopHand));
    // The finger opens the count list where the hand shows; the next hand points into it.
    engine::GameObject* count = Named(Find(A::Loop)->Owner(), "LoopNumber");
    ASSERT_NE(count, nullptr);
    Tap(*count->Parent());
    EXPECT_EQ(Tutorial().GetTutorialState(), 4);
    ReadTheSpeechPanel();
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageNineHandObject2));
    Screenshot("GuidedLoopCountListHand");
    Again();
    ShotOfTheHint(3, 131, 81, "GuidedConditionList");
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageNineHandObject));
    Again();
    ShotOfTheHint(3, 134, 206, "GuidedFunction");
    ReadTheSpeechPanel();
    Screenshot("GuidedFunctionHand");
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageFiftyTwoHand));
    // The finger presses the palette block the hand shows: the function's panel opens.
    Tap(Editor().FindActionBlock(A::FunctionOne)->Owner());
    EXPECT_EQ(Editor().GetCurrentFocusPanel(), PanelType::FunctionOne);
    ReadTheSpeechPanel();
    ReadTheSpeechPanel();
    EXPECT_TRUE(Shown(Tutorial().levelTwoStageFiftyTwoHand2));
    Screenshot("GuidedFunctionCloseHand");
}

}  // namespace
}  // namespace tw::screens
