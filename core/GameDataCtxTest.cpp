/*
 * Checks that GameDataCtx keeps its values for as long as one engine runs and returns to the
 * launch values when the engine restarts. The launch check runs twice, once on the fixture's first
 * engine and once after RestartEngine. Between the two, the test overwrites seven fields that the
 * check covers, so the second pass fails if one of those changes survives.
 */
#include <gtest/gtest.h>

#include "core/GameDataCtx.h"
#include "core/testing/CoreFixture.h"

namespace tw::core {
namespace {

using GameDataCtxTest = tw::testing::CoreFixture;

// Every field at its launch value, as a new run has them.
void ExpectLaunchValues() {
    // Current() is asked on each call, so the check after the restart reads the context in force
    // then and not a reference kept from before.
    const GameDataCtx& ctx = GameDataCtx::Current();
    EXPECT_EQ(ctx.CurrentInGameGameMode, GameDataCtx::InGameGameMode::NotSet);
    EXPECT_TRUE(ctx.isSinglePlayer);
    EXPECT_EQ(ctx.numberOfPlayers, 1);
    EXPECT_FALSE(ctx.isShowTutorial || ctx.isShowMissionHand || ctx.isDeveloperMode);
    EXPECT_TRUE(ctx.chosenChecksum.empty() && ctx.stageIds.empty() && ctx.stageNums.empty());
    EXPECT_EQ(ctx.stagePageScrollValue, 0);
    EXPECT_FALSE(ctx.HasAddedSplashLog);
    EXPECT_TRUE(ctx.IsNeedToVerifyToken);
    EXPECT_EQ(ctx.IAREntryScene, SceneMapping::Scene::VerifyAppData);
    EXPECT_FALSE(ctx.isShowInAppReportBtn || ctx.isBackToLKFromARBG || ctx.isOpenQuestionFromLearningKit ||
                 ctx.showNextLevelPopUp);
    EXPECT_FALSE(ctx.SelectedCreativeSpaceQuestionUniqueId);
    EXPECT_EQ(ctx.ClassroomGuestUserName, "Guest");
    EXPECT_TRUE(ctx.CreativeSpaceQRCodeBaseURL.empty());
    EXPECT_FALSE(ctx.SelectedClassroomQuestionDetails || ctx.InteractiveLessonReadingBook ||
                 ctx.ILLevelAndChapter || ctx.selectedCollaborativeStudent);
    EXPECT_TRUE(ctx.ILUuidToMaterialDetailsDict.empty() && ctx.CRMaterialQuestionDetaiList.empty());
    EXPECT_TRUE(ctx.isILNeedToCallApi);
    EXPECT_TRUE(ctx.CRCollabQuestionUuid.empty());
    EXPECT_FALSE(ctx.CRIsZorvLogin);
    EXPECT_TRUE(ctx.receivedCollaborationCourseDetailsDict.empty());
    EXPECT_FALSE(ctx.selectedCollaborationCourseDetails);
    EXPECT_FALSE(ctx.isNeedToResetCollabClassroomSocketManager);
}

TEST_F(GameDataCtxTest, EachEngineStartsAtTheLaunchValues) {
    ExpectLaunchValues();

    GameDataCtx& ctx = GameDataCtx::Current();
    ctx.CurrentInGameGameMode = GameDataCtx::InGameGameMode::CreativeSpace;
    ctx.isSinglePlayer = false;
    ctx.IsNeedToVerifyToken = false;
    ctx.IAREntryScene = SceneMapping::Scene::LearningKit;
    ctx.ClassroomGuestUserName = "Ann";
    ctx.selectedCollaborationCourseDetails = CollaborationCourseDetails{"10.0.0.5", 9000};
    // An empty value is enough here: the new key alone makes the dictionary non-empty, which the
    // launch check would notice.
    ctx.receivedCollaborationCourseDetailsDict["http://10.0.0.5:9000"] = {};
    // Reads through a fresh Current() call instead of ctx, which shows that the writes reached the
    // shared context.
    EXPECT_FALSE(GameDataCtx::Current().isSinglePlayer) << "one engine keeps what its scenes hand on";

    RestartEngine();
    ExpectLaunchValues();
}

}  // namespace

}  // namespace tw::core
