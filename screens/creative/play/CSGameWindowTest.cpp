// The created-map play scene in a real window against the local game server: a small mission is
// built in the editor by dragging its blocks from the palette with the pointer, run with the run
// button and played to its result panel; screenshots of the stage and of the panel go to the build
// folder, and the replay button takes the child back to an empty editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/creative/play/testing/CSGameFixture.h"

namespace tw::session {
namespace {

using Actions = commands::CommandDetails::CommandActions;

// A 7x7 board whose start (5, 5) faces along the column to the end (5, 8), a crystal between.
nlohmann::json SmallMission() {
    nlohmann::json tiles = nlohmann::json::array();
    for (int x = 5; x <= 11; ++x) {
        for (int y = 5; y <= 11; ++y) {
            if (x == 5 && y == 8) continue;  // the end cell comes with the player
            tiles.push_back(
                {{"posX", std::to_string(x)}, {"posY", std::to_string(y)}, {"posZ", "0"}, {"typeId", "1"}});
        }
    }
    nlohmann::json map{{"players",
                        {{{"startPosX", "5"},
                          {"startPosY", "5"},
                          {"startPosZ", "0"},
                          {"startRotation", "1"},
                          {"team", "1"},
                          {"endPosX", "5"},
                          {"endPosY", "8"},
                          {"endPosZ", "0"}}}},
                       {"stageMap", tiles},
                       {"additonal",
                        {{{"pos1X", "5"},
                          {"pos1Y", "6"},
                          {"pos1Z", "0"},
                          {"pos2X", "0"},
                          {"pos2Y", "0"},
                          {"pos2Z", "0"},
                          {"typeId", "1"}}}},
                       {"totalNoOfCrystal", "1"}};
    return tw::screens::testing::WithSuggestedAnswer(map);
}

class CSGameWindowTest : public tw::testing::WindowTestOf<tw::screens::testing::CSGameFixture> {
protected:
    void DragIntoMainPanel(Actions action) {
        const engine::GameObject& visible =
            scene.editor.parts.panels.at(commands::CommandManagerDetails::PanelType::MainPanel)
                .scrollRect.Get()
                ->Owner();
        tw::screens::testing::DragIntoMainPanel(Finger(), Editor(), visible, action);
        Frames(2);
    }
};

TEST_F(CSGameWindowTest, AMissionBuiltByHandIsPlayedToItsResultPanel) {
    if (!host) return;
    ASSERT_NO_FATAL_FAILURE(Play(SmallMission()));
    const std::vector<Actions> answer = Stage().GetSuggestedSolutionCmdList();
    ASSERT_FALSE(answer.empty());
    for (Actions action : answer) DragIntoMainPanel(action);
    ASSERT_EQ(Editor().GetCurrentMainPanelCommandCount(), static_cast<int>(answer.size()));
    Frames(2);
    Screenshot("CSGameWindowTest_stage", 0);

    Finger().Tap(scene.editor.parts.runButtonSingle->Owner());
    ASSERT_TRUE(WaitFor([&] { return Panel().Owner().ActiveSelf(); }));
    ASSERT_TRUE(WaitFor([&] { return View().animObj_Perfect->ActiveSelf(); }, 60))
        << "the panel types its texts, slowly on a loaded machine";
    Frames(2);
    const desktop::PixelImage result = Screenshot("CSGameWindowTest_result_panel", 0);
    // The panel's canvas is drawn by its camera: its box comes from where a finger would touch it.
    const engine::GameObject& medal = *View().animObj_Perfect.Get();
    const engine::Vec2 topLeft = tw::testing::PointerDriver::PointIn(medal, {0, 0});
    const engine::Vec2 bottomRight = tw::testing::PointerDriver::PointIn(medal, {1, 1});
    const Box mark{static_cast<int>(topLeft.x), kHeight - static_cast<int>(topLeft.y),
                   static_cast<int>(bottomRight.x), kHeight - static_cast<int>(bottomRight.y)};
    EXPECT_GT(RedIn(result, mark), 30) << "the medal's red ribbon";
    EXPECT_GE(std::abs(mark.bottom - mark.top), 50) << "the medal reads in this small window";
    EXPECT_TRUE(Result().GetIsBestSolution());
    EXPECT_EQ(Result().GetTotalStars(), 1);
    EXPECT_EQ(MissionAnswers(), 1);

    // Replay: the panel goes, the editor comes back empty, the clock starts again.
    Finger().Tap(*View().btnParent_ReplayBlue.Get());
    ASSERT_TRUE(WaitFor([&] { return ready >= 2; }, 60));
    Frames(3);
    EXPECT_FALSE(Panel().Owner().ActiveSelf());
    EXPECT_TRUE(scene.editor.parts.commandUIObj->ActiveSelf());
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 0);
    EXPECT_FALSE(scene.sceneManager->GetIsFirstGame());
    Screenshot("CSGameWindowTest_replay", 0);
}

// A sideways drag of 40 screen units across the stage turns the camera about the stage by 10
// degrees; an up-and-down drag turns nothing.
TEST_F(CSGameWindowTest, DraggingAcrossTheStageTurnsTheCameraAboutIt) {
    if (!host) return;
    ASSERT_NO_FATAL_FAILURE(Play(SmallMission()));
    engine::GameObject& eye = *scene.stage.camera.Get();
    const auto heading = [&eye] {
        const engine::Vec3 ahead = eye.GetTransform().Forward();
        return std::atan2(ahead.x, ahead.z) * 180 / 3.14159265f;
    };
    const engine::GameObject* strip = scene.canvas->FindChild("CameraSlideStrip");
    ASSERT_NE(strip, nullptr);
    const engine::Vec2 middle = Finger().PointIn(*strip, {0.5f, 0.5f});
    const float before = heading();
    Finger().Drag(middle, middle + engine::Vec2{40, 0}, 4);
    EXPECT_NEAR(std::abs(heading() - before), 10, 0.5f);
    const float turned = heading();
    Finger().Drag(middle, middle + engine::Vec2{0, 60}, 4);
    EXPECT_NEAR(heading(), turned, 1e-3);
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), 0) << "no block was moved by the drags";
}

}  // namespace
}  // namespace tw::session
