// The result bookkeeping of the single-player game, headless on the fixed clock: the timer that
// stands still without the focus, the crystal bar, the end of a won game by edition with its
// timings and panel, and the way back to the menu scene by edition and mode.
#include <gtest/gtest.h>

#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/startup/ApplicationFocus.h"
#include "platform/engine/GameObject.h"
#include "session/SessionHooks.h"
#include "session/testing/SingleGameFixture.h"
#include "session/testing/TestResultPanel.h"

namespace tw::session {
namespace {

using GameMode = GameConfigEnum::GameMode;
using InGameMode = GameDataCtx::InGameGameMode;
using Scene = SceneMapping::Scene;

class LCStageResultTest : public testing::SingleGameFixture {
protected:
    void SetUp() override {
        SingleGameFixture::SetUp();
        panel = &engine::GameObject::Create("ResultPanel").AddComponent<testing::TestResultPanel>();
        Result().resultPanel = engine::Ref<ResultPanelBase>(panel);
    }
    static constexpr const char* kLaneWin = R"([{"type":7},{"type":8},{"type":7},{"type":7}])";
    static world::LCMapDataInfo Lane() { return DrawMap({"E", ".", "g", "S"}); }

    testing::TestResultPanel* panel = nullptr;
};

TEST_F(LCStageResultTest, TheTimerCountsWholeMillisecondsOfPlayOnlyWhileTheGameHasTheFocus) {
    StartGame(Lane());
    Result().InitStageResult();
    Frames(37);
    EXPECT_EQ(Result().GetTimeSpent(), 1233);  // 37 / 30 s, the fraction of a millisecond dropped
    Tamblewood::Core::ApplicationFocus::Notify(false);
    Frames(90);
    EXPECT_EQ(Result().GetTimeSpent(), 1233);
    Tamblewood::Core::ApplicationFocus::Notify(true);
    Frames(3);
    EXPECT_EQ(Result().GetTimeSpent(), 1333);
}

TEST_F(LCStageResultTest, TheCrystalBarFillsTowardsTheCrystalsCollectedAndAStageWithoutCrystalsHidesIt) {
    StartGame(DrawMap({"E", "g", "g", "S"}));
    EXPECT_EQ(Result().GetEnergyBarLabel(), "0/2");
    EXPECT_TRUE(Result().GetIsEnergyBarShown());
    SetProgram(R"([{"type":7},{"type":8}])");
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(PlayUntil([&] { return Game().GetHasRunOutOfCommands(); }));
    Frames(12);
    EXPECT_EQ(Result().GetTotalStars(), 1);
    EXPECT_EQ(Result().GetEnergyBarLabel(), "1/2");
    EXPECT_NEAR(Result().GetEnergyBarFill(), 0.5f, 0.05f);
    Game().OnStopCommandBtnClick();
    EXPECT_EQ(Result().GetTotalStars(), 0);
    EXPECT_EQ(Result().GetEnergyBarLabel(), "0/2");
    EXPECT_EQ(Result().GetEnergyBarFill(), 0.0f);

    StartGame(DrawMap({"E", ".", "S"}));
    EXPECT_FALSE(Result().GetIsEnergyBarShown());
    // A crystal counted on a stage without any fills nothing and ends at once.
    Result().AddStarCollect();
    Frames(1);
    EXPECT_EQ(Result().GetEnergyBarLabel(), "1/0");
    EXPECT_EQ(Result().GetEnergyBarFill(), 0.0f);
}

TEST_F(LCStageResultTest, AWonGameOpensTheResultPanelAfterItsEndAnimationByEdition) {
    const struct {
        GameMode edition;
        double delay;  // from the end of the finish wait to the panel
    } cases[] = {
        {GameMode::LearningCenter, 5},
        // No result request in this edition: the game goes on as if it had been sent.
        {GameMode::Brisklark, 5},
        {GameMode::Classroom, 0.75 + 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        GameConfig::SetGameMode(c.edition);
        panel->openedAt.reset();
        Result().InitStageResult();
        scene.canvas.Get()->SetActive(true);
        Win(Lane(), kLaneWin);
        const double finishedAt = Now();
        EXPECT_EQ(Attempts(), 1) << "the winning attempt";
        EXPECT_FALSE(Result().GetIsTimerRunning());
        ASSERT_TRUE(PlayUntil([&] { return panel->openedAt.has_value(); }, 10));
        EXPECT_NEAR(*panel->openedAt - finishedAt, c.delay, 1.5 / 30);
        EXPECT_FALSE(scene.canvas.Get()->ActiveSelf()) << "the in-game interface is hidden";
        EXPECT_EQ(panel->crystals, "1/1");
        EXPECT_EQ(panel->steps, "4");
        EXPECT_EQ(panel->stars, Result().GetResultStarCount());
        EXPECT_GT(panel->stars, 0);
        Editor().ResetResultTrials();
    }
}

TEST_F(LCStageResultTest, LeavingTheGameGoesToTheMenuSceneOfTheEditionAndMode) {
    // Every scene loads as a bare result bookkeeping, so each case leaves a game scene again.
    for (int scene = 1; scene <= 18; ++scene) {
        GetEngine().Scenes().Register(
            SceneMapping::GetSceneName(static_cast<Scene>(scene)),
            [](engine::Engine&) { engine::GameObject::Create("StageResult").AddComponent<LCStageResult>(); });
    }
    int roomsLeft = 0;
    SessionHooks::Get().leaveRoom = [&] { ++roomsLeft; };
    const struct {
        GameMode edition;
        InGameMode mode;
        bool isSinglePlayer;
        bool fromLearningKit;
        Scene scene;
    } cases[] = {
        {GameMode::LearningCenter, InGameMode::Single, true, false, Scene::LearningCenterLevel},
        {GameMode::LearningCenter, InGameMode::Single, true, true, Scene::LearningKit},
        {GameMode::KVQ, InGameMode::Single, true, false, Scene::LearningCenterLevel},
        {GameMode::DUNRA, InGameMode::Single, true, false, Scene::StageMap},
        {GameMode::DUNRA, InGameMode::Collaboration, false, false, Scene::LevelMap},
        {GameMode::Classroom, InGameMode::CreativeSpace, true, false, Scene::ClassroomSelectLevel},
        {GameMode::Classroom, InGameMode::ClassroomQuestion, true, false, Scene::InteractiveLessons},
        // No menu of its own: the edition's first scene rather than the loading screen for good.
        {GameMode::Classroom, InGameMode::ClassroomMultiplayer, false, false, Scene::Classroom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SceneMapping::GetSceneName(c.scene));
        GameConfig::SetGameMode(c.edition);
        GameDataCtx& context = GameDataCtx::Current();
        context.CurrentInGameGameMode = c.mode;
        context.isSinglePlayer = c.isSinglePlayer;
        context.isOpenQuestionFromLearningKit = c.fromLearningKit;
        ASSERT_NE(LCStageResult::Instance(), nullptr);
        LCStageResult::Instance()->BackToMainMenu();
        Frames(2);
        EXPECT_EQ(GetEngine().Scenes().ActiveScene(), SceneMapping::GetSceneName(c.scene));
        EXPECT_FALSE(context.isOpenQuestionFromLearningKit) << "a learning-kit question returns there once";
    }
    EXPECT_EQ(roomsLeft, 1) << "the two-player game of its edition leaves its room";
}

}  // namespace
}  // namespace tw::session
