// A child's whole question in a real 1280x720 window, by the finger alone: the scene opens on the
// first shipped question, the two up blocks are dragged from the palette into the main panel,
// Run is pressed and the astronaut walks to the end point, the result panel reveals its stars,
// crystals and steps, a difficulty is chosen on the slider and Next opens the next question in the
// same scene. A second run doubles the speed, pauses a running program and leaves through the leave
// panel. Each screen is saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "account/AccountStore.h"
#include "editor/LCActionBlocks.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "screens/game/testing/GameSceneFixture.h"
#include "screens/game/testing/PaletteDrag.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "world/stage/BaseCrystalAndWater.h"
#include "world/stage/LCStageMapManager.h"
#include "world/stage/RingRotate.h"

namespace tw::session {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using engine::Vec3;

class GameSceneWindowTest : public tw::testing::WindowTestOf<screens::testing::GameSceneFixture, 1280, 720> {
protected:
    void SetUp() override {
        WindowTestOf::SetUp();
        CaptureScenes();
    }

    // The scene as the application builds it, its handles kept for the finger's aim.
    void CaptureScenes() {
        GetEngine().Scenes().Register("ARGameMode_Single", [this](engine::Engine&) {
            screen = std::make_unique<screens::SingleModeGameSceneScreen>(
                screens::SingleModeGameSceneScreen::Build());
        });
    }

    void Tap(const engine::Ref<engine::GameObject>& object) { Finger().Tap(*object.Get()); }

    void DragFromPalette(Actions action) {
        const engine::GameObject& area =
            screen->game.editor.parts.panels.at(commands::CommandManagerDetails::PanelType::MainPanel)
                .scrollRect.Get()
                ->Owner();
        screens::testing::DragFromPalette(Finger(), Editor(), area, action, kHeight);
    }

    std::unique_ptr<screens::SingleModeGameSceneScreen> screen;
};

TEST_F(GameSceneWindowTest, AQuestionIsPlayedFromTheOpeningToTheNextQuestionByTheFingerAlone) {
    OpenQuestion();
    ASSERT_TRUE(screen);
    // The opening flight has taken the camera to its start placement.
    ASSERT_TRUE(FramesUntil([this] { return !Manager()->GetIsOpeningAnimPlaying(); }, 90));
    EXPECT_EQ(View().missionNumberText.Get()->Value(),
              ui::LanguageManager::Instance()->GetWord("MISSION") + " 001");

    DragFromPalette(Actions::Up);
    DragFromPalette(Actions::Up);
    ASSERT_EQ(Editor().GetCurrentMainPanelCommandCount(), 2);
    Screenshot("GameSceneEditing", 1);

    Finger().Tap(screen->game.editor.parts.runButtonSingle.Get()->Owner());
    ASSERT_TRUE(Game().GetIsRunningInControlPlayersCommands());
    Frames(8);
    Screenshot("GameSceneRunning", 1);
    ASSERT_TRUE(FramesUntil([this] { return Game().GetIsGameFinished(); }, 300));

    // Before the panel the child sees the win: the end object's ring spins and hops, its flag
    // swells, then both settle.
    engine::GameObject& tiles = *screen->game.stage.stage.Get()->mapTilesParent.Get();
    const auto found =
        std::find_if(tiles.Children().begin(), tiles.Children().end(),
                     [](engine::GameObject* tile) { return tile->FindChild("Ring") != nullptr; });
    ASSERT_NE(found, tiles.Children().end()) << "the end object";
    engine::GameObject& end = **found;
    const auto spin = [&end] {
        return end.FindChild("Ring")->GetComponent<world::RingRotate>()->rotateSpeed;
    };
    const auto flagSize = [&end] { return end.FindChild("Flag")->GetTransform().LocalScale().x; };
    // The camera leans in on the map, and the big crystal of the level's base leaps.
    const engine::Transform& camera = screen->game.stage.camera.Get()->Owner().GetTransform();
    const Vec3 before = camera.Position();
    const auto leanedIn = [&] { return Vec3::Dot(camera.Position() - before, camera.Forward()); };
    world::LCStageMapManager& stage = *screen->game.stage.stage.Get();
    const auto bigCrystal = [&stage]() -> engine::GameObject* {
        for (const auto& base : {stage.baseCrystal1, stage.baseCrystal2}) {
            engine::Animator* animator = base.Get()->crystalAnimator.Get();
            if (animator->IsInState("BigCrystal_WInGame") || animator->IsInState("BigCrystal_WInGame2"))
                return &animator->Owner();
        }
        return nullptr;
    };
    ASSERT_TRUE(FramesUntil(
        [&tiles] { return tiles.GetComponent<engine::Animator>()->IsInState("ClearPlanet_1"); }, 120));
    EXPECT_FALSE(Shown(View().inGameCanvas)) << "the program and buttons make way";
    EXPECT_TRUE(screen->cameraAnimator.Get()->IsInState("Win_Camera_1"));
    engine::GameObject* leaping = bigCrystal();
    ASSERT_NE(leaping, nullptr) << "the big crystal plays its win";
    const auto gemHeight = [leaping] { return leaping->FindChild("Gem")->GetTransform().LocalPosition().y; };
    float fastest = 0, largest = 0, highest = 0;
    const auto watch = [&] {
        fastest = std::min(fastest, spin());
        largest = std::max(largest, flagSize());
        highest = std::max(highest, gemHeight());
    };
    Frames(20);
    Screenshot("GameSceneWinCelebration", 1);

    // The panel opens after the win's animations, then reveals its groups one after the other.
    ASSERT_TRUE(FramesUntil(
        [&] {
            watch();
            return Shown(Panel().resultPanel);
        },
        600));
    EXPECT_LT(fastest, 10 * world::RingRotate{}.rotateSpeed);
    EXPECT_GT(largest, 1.3f);
    EXPECT_GT(leanedIn(), 1) << "the camera came nearer the map along its view";
    EXPECT_GT(highest, 2.8f) << "the big crystal leapt";
    EXPECT_NEAR(gemHeight(), 1.6f, 0.05f) << "and came down where its float starts";
    EXPECT_EQ(spin(), world::RingRotate{}.rotateSpeed);
    EXPECT_FLOAT_EQ(flagSize(), 1);
    const double opened = GetEngine().GetTime().GameTime();
    EXPECT_FALSE(Shown(Panel().starParent));
    ASSERT_TRUE(FramesUntil([this] { return Shown(Panel().starParent); }, 60));
    EXPECT_NEAR(GetEngine().GetTime().GameTime() - opened, screens::ResultPanel::kStarsDelay, 0.05);
    EXPECT_FALSE(Shown(Panel().crystalsAndSteps));
    ASSERT_TRUE(FramesUntil([this] { return Shown(Panel().pointerLight); }, 120));
    EXPECT_NEAR(GetEngine().GetTime().GameTime() - opened, 2.2, 0.05);
    EXPECT_TRUE(Shown(Panel().crystalsAndSteps) && Shown(Panel().difficulty));
    EXPECT_EQ(Panel().stepsCountText.Get()->Value(), "2");
    EXPECT_EQ(Panel().crystalText.Get()->Value(), "0/0");
    EXPECT_TRUE(Shown(Panel().stars[2])) << "two blocks earn all three stars";
    EXPECT_EQ(Panel().GetSavedDifficultyValue(), 0);

    // The finger drags the slider's handle to the middle: normal.
    const engine::GameObject& track = Panel().difficultyScrollbar.Get()->Owner();
    Finger().Drag(Finger().PointIn(track, {0.02f, 0.5f}), Finger().PointIn(track, {0.65f, 0.5f}), 6);
    EXPECT_EQ(Panel().GetSavedDifficultyValue(), 2);
    EXPECT_EQ(Panel().slideText.Get()->Value(), Panel().difficultyTextNormal);
    Screenshot("GameSceneResultPanel", 1);

    ASSERT_TRUE(Shown(Panel().nextLevelButton));
    Tap(Panel().nextLevelButton);
    ASSERT_TRUE(FramesUntil([] { return account::AccountStore::ChosenStageId() == kNextQuestion; }, 300));
    ASSERT_TRUE(
        FramesUntil([this] { return !Shown(Panel().resultPanel) && Shown(View().inGameCanvas); }, 60));
    Frames(3);
    EXPECT_FALSE(Manager()->GetIsOpeningAnimPlaying()) << "no flight for the next question";
    EXPECT_EQ(View().missionNumberText.Get()->Value(),
              ui::LanguageManager::Instance()->GetWord("MISSION") + " 002");
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 1) << "the next question's preset block";
    EXPECT_EQ(QueuedRecords(), 1) << "the won question's record, queued while no server answers";
    EXPECT_TRUE(Shown(screen->game.editor.parts.buttonsContainer)) << "the palette is back after the won run";
    Screenshot("GameSceneNextQuestion", 1);
    EXPECT_FALSE(LoggedWarning("no picture named")) << "every picture the scene draws is shipped";
}

// Words far wider than the English ones ("Movimientos" for "Moves") shrink to fit the program
// header instead of being cut.
TEST_F(GameSceneWindowTest, TheGuestsNameAndTheProgramHeaderReadInSpanishAndArabic) {
    for (const auto& [lang, screenshot] : {std::pair{core::LangType::Spanish, "GameSceneEditingSpanish"},
                                           std::pair{core::LangType::Arab, "GameSceneEditingArabic"}}) {
        SCOPED_TRACE(screenshot);
        ui::LanguageManager::Instance()->SetLang(lang);
        // A guest, named by the server in English.
        account::AccountStore::SetIsGuestAccount(1);
        account::AccountStore::SetDisplayName("Guest 1001");
        OpenQuestion();
        ASSERT_TRUE(screen);
        EXPECT_EQ(View().usernameText.Get()->Value(),
                  ui::LanguageManager::Instance()->GetWord("GUEST_NAME", {"1001"}));
        EXPECT_NE(View().usernameText.Get()->Value(), "Guest 1001");
        ASSERT_TRUE(FramesUntil([this] { return !Manager()->GetIsOpeningAnimPlaying(); }, 90));
        DragFromPalette(Actions::Up);
        DragFromPalette(Actions::Up);
        Screenshot(screenshot, 1);
        const auto& header =
            screen->game.editor.parts.panels.at(commands::CommandManagerDetails::PanelType::MainPanel);
        const auto across = [](const engine::Ref<ui::TextLabel>& label) {
            return tw::testing::PointerDriver::PointIn(label.Get()->Owner()).x;
        };
        // Read from its start: the title, then the count, then its word ("Empezar ... 2 Movimientos").
        const bool fromRight = lang == core::LangType::Arab;
        EXPECT_EQ(across(header.titleText) > across(header.limitText), fromRight);
        EXPECT_EQ(across(header.limitText) > across(header.moveLimitText), fromRight);
        const engine::Text& move = header.moveLimitText.Get()->GetText();
        EXPECT_EQ(move.text, ui::LanguageManager::Instance()->GetWord("MOVE"));
        EXPECT_EQ(move.DrawnFontSize(), move.fontSize) << "room for the whole word at full size";
        EXPECT_LE(move.RenderedSize().y, move.Rect()->Height()) << "on one line, not broken inside the word";
        EXPECT_LE(move.RenderedSize().x, move.Rect()->Width());
    }
}

TEST_F(GameSceneWindowTest, TheDoubledSpeedSurvivesARestartAndAPausedQuitSavesOneAttempt) {
    OpenQuestion();
    ASSERT_TRUE(screen);
    Tap(View().fastForwardButton_x1);
    EXPECT_EQ(account::AccountStore::FastForwardSpeedLevel(), 2);
    EXPECT_TRUE(Shown(View().fastForwardButton_x2));

    DragFromPalette(Actions::Up);
    Finger().Tap(screen->game.editor.parts.runButtonSingle.Get()->Owner());
    Frames(2);
    Tap(View().pauseButton);
    ASSERT_TRUE(Shown(View().leaveRoomPanel));
    Screenshot("GameSceneLeavePanel", 1);
    EXPECT_EQ(Attempts(), 1);
    Finger().Tap(*GetEngine().Find("LeavePanelCanvas/LeaveRoomPanel/Board/LeaveButton"));
    ASSERT_TRUE(WaitFor([] {
        return Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene() ==
               core::SceneMapping::Scene::LearningCenterLevel;
    }));
    EXPECT_EQ(QueuedRecords(), 1);

    CloseWindow();
    RestartGameAndPrepare();
    OpenWindow();
    if (!host) return;
    CaptureScenes();
    OpenQuestion();
    EXPECT_FLOAT_EQ(Game().GetAnimSpeed(), 2.5f);
    EXPECT_TRUE(Shown(View().fastForwardButton_x2));
    EXPECT_FALSE(Shown(View().fastForwardButton_x1));
}

}  // namespace
}  // namespace tw::session
