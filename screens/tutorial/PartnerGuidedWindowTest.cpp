// The partner edition's first guided mission in a real window against the local game server, by
// the finger alone: the opening text over the dim, two Up blocks dragged from the palette with the
// hand showing the next drop, the text and arrow that lead to Run, and the won game. Each screen is
// saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "commands/CommandPanelStructure.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandManager.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneUIManager.h"
#include "screens/game/testing/PaletteDrag.h"
#include "screens/tutorial/testing/PartnerGuidedFixture.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/TutorialManager.h"
#include "ui/LanguageManager.h"

namespace tw::screens {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using tutorial::LCInGameTutorial;
using tutorial::TutorialManager;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kFrame = "TutorialPanelCanvas/Overlay/Panel/Frame";
constexpr const char* kText = "TutorialPanelCanvas/Overlay/Panel/Frame/Text_content";
constexpr const char* kHand = "TutorialHintCanvas/TutorialAnimation/LevelOneTutorialHand/Hand";
constexpr const char* kArrow = "TutorialHintCanvas/AllTutorial/SingleArrow";

class PartnerGuidedWindowTest
    : public tw::testing::WindowTestOf<testing::PartnerGuidedFixture, kWidth, kHeight> {
protected:
    static constexpr int kMission = 50;

    // Waits for the whole text, then the finger taps the dim to close it.
    void ReadWithTheFinger() {
        ASSERT_TRUE(WaitFor([] { return TutorialManager::Instance()->GetIsShowAll(); }, kPatience));
        Finger().Tap(TutorialManager::Instance()->overlayImage.Get()->Owner());
        Frames(3);
    }
    void DragUp() {
        engine::ScrollRect* area = nullptr;
        for (engine::ScrollRect* scroll : GetEngine().FindObjectsOfType<engine::ScrollRect>()) {
            if (scroll->Owner().PathName().ends_with("MainPanelView/Viewport")) area = scroll;
        }
        ASSERT_NE(area, nullptr);
        testing::DragFromPalette(Finger(), Editor(), area->Owner(), Actions::Up, kHeight);
        Frames(20);  // the hand starts its next move
    }

    // The window box around a turned widget (its corners count from the lower left).
    static Box ScreenBoxOf(const engine::GameObject& widget) {
        Box box{kWidth, kHeight, 0, 0};
        for (const engine::Vec3& corner : widget.GetComponent<engine::RectTransform>()->GetWorldCorners()) {
            const int x = static_cast<int>(corner.x), y = kHeight - static_cast<int>(corner.y);
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y)};
        }
        return box;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
    }
};

TEST_F(PartnerGuidedWindowTest, TheFirstGuidedMissionIsLedToAWinByTheFingerAlone) {
    OpenGuided(1, kMission);
    ASSERT_TRUE(WaitFor([] { return TutorialManager::Instance()->GetIsShowAll(); }, kPatience));
    const auto opening = Screenshot("PartnerGuidedOpeningText");
    EXPECT_GT(InkIn(opening, BoxOf(kText)), 200) << "the text is drawn";
    ReadWithTheFinger();
    EXPECT_FALSE(TutorialManager::Instance()->IsOverlayShown());

    DragUp();
    ASSERT_EQ(Editor().GetCurrentMainPanelCommandCount(), 1);
    EXPECT_TRUE(Tutorial().levelOneHandAnimator.Get()->IsInState("Tutorial_CommandReaderMain_Hand2"));
    const auto hand = Screenshot("PartnerGuidedSecondBlockHand");
    EXPECT_GT(CountIn(hand, BoxOf(kHand), [](Pixel p) { return p.r > 200 && p.g > 150; }), 300)
        << "the hand shows where the second block goes";

    DragUp();
    ASSERT_EQ(Editor().GetCurrentMainPanelCommandCount(), 2);
    ASSERT_TRUE(WaitFor([] { return TutorialManager::Instance()->GetIsShowAll(); }, kPatience));
    EXPECT_EQ(TutorialManager::Instance()->ShownText(),
              ui::LanguageManager::Instance()->GetWord("TUTORIAL_LEVELONE_STAGEONE_TWO"));
    // The text that asks for Run stands above it, clear of the arrow that points at it.
    const auto runText = Screenshot("PartnerGuidedRunText");
    // The middle of the Run button; the finger's points count from the window's bottom edge.
    const engine::Vec2 runPoint = Finger().PointIn(screen->game.editor.parts.runButtonSingle.Get()->Owner());
    const int runX = static_cast<int>(runPoint.x), runY = kHeight - static_cast<int>(runPoint.y);
    EXPECT_LT(BoxOf(kFrame).bottom, runY - 20) << "Run is in sight";
    EXPECT_LT(BoxOf(kFrame).bottom, BoxOf(kArrow).top) << "the arrow covers no word";
    EXPECT_GT(CountIn(runText, {runX - 40, runY - 15, runX + 40, runY + 15},
                      [](Pixel p) { return p.g > 140 && p.r < 100; }),
              1000)
        << "the green Run button is drawn";
    ReadWithTheFinger();

    // With the text closed the arrow stands over Run, once the step has shown it.
    ASSERT_TRUE(
        WaitFor([] { return Tutorial().singleArrowObject.Get()->Owner().ActiveInHierarchy(); }, kPatience));
    const auto arrow = Screenshot("PartnerGuidedRunArrow");
    const Box arrowBox = BoxOf(kArrow);
    const engine::Vec2 run = Finger().PointIn(screen->game.editor.parts.runButtonSingle.Get()->Owner());
    EXPECT_GT(CountIn(arrow, arrowBox, [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 100; }), 500)
        << "the yellow arrow is drawn";
    // The finger's points count from the window's bottom edge, the boxes from its top.
    EXPECT_LT(static_cast<float>(arrowBox.bottom), static_cast<float>(kHeight) - run.y)
        << "it stands above Run";
    EXPECT_LT(std::abs(static_cast<float>(arrowBox.CentreX()) - run.x), 60.0f) << "and points at it";

    Finger().Tap(screen->game.editor.parts.runButtonSingle.Get()->Owner());
    ASSERT_TRUE(WaitFor([] { return Game().GetIsGameFinished(); }, kPatience))
        << "two Up blocks reach the end";
    ASSERT_TRUE(WaitFor([] { return Shown(Manager()->gameResultPanel.Get()->resultPanel); }, kPatience));
    Frames(30);
    Screenshot("PartnerGuidedWon");
}

// Stage 161's swipe hint: the camera strip stands above the dim while the hint lasts, so the
// finger turns the camera there; once the hint is closed the strip is back under the game's widgets.
TEST_F(PartnerGuidedWindowTest, TheSwipeHintLetsTheFingerTurnTheCameraAboveTheDim) {
    OpenGuided(2, 161);
    ASSERT_TRUE(WaitFor([] { return TutorialManager::Instance()->GetIsShowAll(); }, kPatience));
    engine::GameObject& strip = *screen->cameraSlideStrip.Get();
    ASSERT_EQ(strip.Parent(), Tutorial().tutorialOverlay.Get()) << "lifted above the dim";
    EXPECT_TRUE(Shown(Tutorial().swipeAnimation)) << "the swipe hint";
    Screenshot("PartnerGuidedSwipeHint");
    const engine::Transform& camera = Manager()->perspectiveCamera.Get()->Owner().GetTransform();
    auto swipe = [&] {
        const engine::Vec2 middle = Finger().PointIn(strip);
        Finger().Drag(middle + engine::Vec2{150, 0}, middle - engine::Vec2{150, 0}, 10);
        Frames(3);
    };
    const engine::Vec3 before = camera.Position();
    swipe();
    const engine::Vec3 turned = camera.Position();
    EXPECT_GT(std::abs(turned.x - before.x) + std::abs(turned.z - before.z), 0.5f) << "the camera turned";
    EXPECT_TRUE(TutorialManager::Instance()->IsOverlayShown()) << "the swipe does not close the text";

    ReadWithTheFinger();
    ASSERT_EQ(strip.Parent(), screen->game.canvas.Get()) << "back in the game's canvas";
    ASSERT_TRUE(TutorialManager::Instance()->IsOverlayShown()) << "the next text, over the dim";
    swipe();
    const engine::Vec3 after = camera.Position();
    EXPECT_LT(std::abs(after.x - turned.x) + std::abs(after.z - turned.z), 0.01f)
        << "the dim takes the swipe once the hint is over";
}

// The arrow of each stage that starts with one stands beside what its text is about and points at
// it, clear of the text.
TEST_F(PartnerGuidedWindowTest, EachStartingArrowPointsAtWhatItsTextIsAbout) {
    enum class Side { Left, Below };  // where the arrow stands, pointing at the target
    struct Case {
        int levelKey, stage;
        std::function<const engine::GameObject&()> target;
        Side side;
    };
    const auto palette = [](Actions action) {
        return [action]() -> const engine::GameObject& { return Editor().FindActionBlock(action)->Owner(); };
    };
    const Case cases[] = {
        {1, 105, palette(Actions::Loop), Side::Below},
        {1, 88,
         [this]() -> const engine::GameObject& { return *screen->view.Get()->fastForwardButton_x1.Get(); },
         Side::Below},
        {1, 106, palette(Actions::Loop), Side::Below},
        {2, 182,
         []() -> const engine::GameObject& {
             return editor::LCActionBlocksAnswer::FromNode(
                        Editor()
                            .GetCommandPanelStructureFromPanelType(
                                commands::CommandManagerDetails::PanelType::MainPanel)
                            ->GetCommandStructureChildList()
                            .front())
                 ->Owner();
         },
         Side::Left},
        {2, 206, palette(Actions::FunctionOne), Side::Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        OpenGuided(c.levelKey, c.stage);
        ASSERT_TRUE(WaitFor([] { return TutorialManager::Instance()->GetIsShowAll(); }, kPatience));
        Frames(60);  // the top buttons settle
        // The arrow comes once the step's target is built, which a loaded machine may delay.
        ASSERT_TRUE(WaitFor([] { return Tutorial().singleArrowObject.Get()->Owner().ActiveInHierarchy(); },
                            kPatience));
        Frames(10);
        const auto shot = Screenshot("PartnerGuidedArrow" + std::to_string(c.stage));
        const Box arrow = ScreenBoxOf(Tutorial().singleArrowObject.Get()->Owner());
        // The target's corners as the finger aims at them (points from the window's lower left).
        const engine::Vec2 low = Finger().PointIn(c.target(), {0, 0}),
                           high = Finger().PointIn(c.target(), {1, 1});
        const Box target{
            static_cast<int>(std::min(low.x, high.x)), kHeight - static_cast<int>(std::max(low.y, high.y)),
            static_cast<int>(std::max(low.x, high.x)), kHeight - static_cast<int>(std::min(low.y, high.y))};
        SCOPED_TRACE(::testing::Message() << "arrow " << arrow.left << "," << arrow.top << "-" << arrow.right
                                          << "," << arrow.bottom << " target " << target.left << ","
                                          << target.top << "-" << target.right << "," << target.bottom);
        EXPECT_GT(CountIn(shot, arrow, [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 100; }), 500)
            << "the yellow arrow is drawn";
        EXPECT_LT(arrow.bottom, BoxOf(kFrame).top) << "clear of the text";
        constexpr int kGap = 40;  // screen points between the arrow's tip and its target
        switch (c.side) {
            case Side::Left:
                EXPECT_NEAR(arrow.right, target.left, kGap);
                EXPECT_NEAR(arrow.CentreY(), target.CentreY(), (target.bottom - target.top) / 2);
                break;
            case Side::Below:
                EXPECT_NEAR(arrow.top, target.bottom, kGap);
                EXPECT_NEAR(arrow.CentreX(), target.CentreX(), (target.right - target.left) / 2);
                break;
        }
    }
}

}  // namespace
}  // namespace tw::screens
