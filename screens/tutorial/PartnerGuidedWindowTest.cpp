// The partner edition's first guided mission in a real window against the local game server, by
// the finger alone: the opening text over the dim, two Up blocks dragged from the palette with the
// hand showing the next drop, the text and arrow that lead to Run, and the won game. Each screen is
// saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/LCCommandManager.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/SingleModeGameSceneManager.h"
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

constexpr int kHeight = 720;
constexpr const char* kText = "TutorialPanelCanvas/Overlay/Panel/Frame/Text_content";
constexpr const char* kHand = "TutorialHintCanvas/TutorialAnimation/LevelOneTutorialHand/Hand";
constexpr const char* kArrow = "TutorialHintCanvas/AllTutorial/SingleArrow";

class PartnerGuidedWindowTest
    : public tw::testing::WindowTestOf<testing::PartnerGuidedFixture, 1280, kHeight> {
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
    Screenshot("PartnerGuidedRunText");
    ReadWithTheFinger();

    // With the text closed the arrow stands over Run.
    ASSERT_TRUE(Tutorial().singleArrowObject.Get()->Owner().ActiveInHierarchy());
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

}  // namespace
}  // namespace tw::screens
