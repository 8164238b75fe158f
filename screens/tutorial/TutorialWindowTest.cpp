// The tutorials in a real 1280x720 window, driven by the finger: on a fresh install the level
// screen opens with its four-text introduction, each text typed out and tapped on with the
// panel's next button until the screen is free; then the first question opens with the stand-in
// script's text in the speech panel over the dimmed game and the main hand showing the move, and
// a tap on the dim closes the panel. Each screen is saved as a screenshot in the build folder,
// named after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "account/AccountStore.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/level/testing/LevelSceneFixture.h"
#include "screens/tutorial/TutorialPanelScreen.h"
#include "screens/tutorial/testing/StandInStageScript.h"
#include "tutorial/TutorialManager.h"
#include "ui/LanguageManager.h"

namespace tw::screens {
namespace {

using tutorial::TutorialManager;

constexpr const char* kNextButton = "TutorialPanelCanvas/Overlay/Panel/Frame/NextButton";
constexpr const char* kText = "TutorialPanelCanvas/Overlay/Panel/Frame/Text_content";

// Frames until the panel has typed its whole text.
bool Typed(const std::function<void()>& frame) {
    for (int i = 0; i < 300; ++i) {
        const TutorialManager* panel = TutorialManager::Instance();
        if (panel != nullptr && panel->GetIsShowAll() && !panel->ShownText().empty()) return true;
        frame();
    }
    return false;
}

class IntroductionWindowTest : public tw::testing::WindowTestOf<testing::LevelSceneFixture> {};

TEST_F(IntroductionWindowTest, AFreshInstallOpensTheLevelScreenWithItsFourTexts) {
    AccountStore::SetLearningCenterTutorialState(0);  // as a fresh install leaves it
    EnterScene(ProgramType::FullVersion);
    for (int text = 1; text <= 4; ++text) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Typed([this] { Frames(1); }));
        EXPECT_EQ(TutorialManager::Instance()->ShownText(),
                  LanguageManager::Instance()->GetWord("LEARNING_CENTER_TUTORIAL" + std::to_string(text)));
        const auto shot = Screenshot("TutorialIntroduction" + std::to_string(text));
        EXPECT_GT(InkIn(shot, BoxOf(kText)), 200) << "the text is drawn";
        ASSERT_TRUE(Finger().Click(kNextButton));
        Frames(2);
    }
    EXPECT_FALSE(TutorialManager::Instance()->IsOverlayShown());
    EXPECT_EQ(AccountStore::LearningCenterTutorialState(), 1);
    Screenshot("TutorialIntroductionDone");
    ASSERT_TRUE(Finger().Click(MaskedTilePath(1))) << "the screen takes touches again";
    EXPECT_TRUE(IsShown("StageDescriptionPanel"));
}

class InGameTutorialWindowTest : public tw::testing::WindowTestOf<testing::InGameTutorialFixture, 1280, 720> {
};

TEST_F(InGameTutorialWindowTest, TheFirstQuestionShowsTheSpeechPanelOverTheDimAndTheHand) {
    OpenQuestion();
    ASSERT_TRUE(Typed([this] { Frames(1); }));
    ASSERT_TRUE(SpeechPanel().IsOverlayShown());
    const auto shot = Screenshot("TutorialInGameSpeechPanel");
    EXPECT_GT(InkIn(shot, BoxOf(kText)), 200) << "the text is drawn";
    const std::string hand = "TutorialHintCanvas/TutorialAnimation/LevelOneTutorialHand/Hand";
    ASSERT_TRUE(engine::Engine::Current().Find(hand)->ActiveInHierarchy());
    // The hand's skin is bright over the dark dim.
    EXPECT_GT(CountIn(shot, BoxOf(hand), [](Pixel p) { return p.r > 200 && p.g > 150; }), 300);

    // A tap anywhere on the dim goes on.
    Finger().ClickAt({640, 600});
    Frames(2);
    EXPECT_FALSE(SpeechPanel().IsOverlayShown());
    EXPECT_EQ(Calls().closes, 1);
    Frames(20);  // the hand carries its block part of the way
    Screenshot("TutorialInGameHand");
}

}  // namespace
}  // namespace tw::screens
