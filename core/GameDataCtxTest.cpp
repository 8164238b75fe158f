#include <gtest/gtest.h>

#include "core/GameDataCtx.h"

namespace {

// Every field at its launch value, as a new process has them.
void ExpectLaunchValues() {
    EXPECT_EQ(GameDataCtx::CurrentInGameGameMode, GameDataCtx::InGameGameMode::NotSet);
    EXPECT_TRUE(GameDataCtx::isSinglePlayer);
    EXPECT_EQ(GameDataCtx::numberOfPlayers, 1);
    EXPECT_FALSE(GameDataCtx::isShowTutorial || GameDataCtx::isShowMissionHand ||
                 GameDataCtx::isDeveloperMode);
    EXPECT_TRUE(GameDataCtx::chosenChecksum.empty() && GameDataCtx::stageIds.empty() &&
                GameDataCtx::stageNums.empty());
    EXPECT_EQ(GameDataCtx::stagePageScrollValue, 0);
    EXPECT_FALSE(GameDataCtx::HasAddedSplashLog);
    EXPECT_TRUE(GameDataCtx::IsNeedToVerifyToken);
    EXPECT_EQ(GameDataCtx::IAREntryScene, SceneMapping::Scene::VerifyAppData);
    EXPECT_FALSE(GameDataCtx::isShowInAppReportBtn || GameDataCtx::isBackToLKFromARBG ||
                 GameDataCtx::isOpenQuestionFromLearningKit || GameDataCtx::showNextLevelPopUp);
    EXPECT_FALSE(GameDataCtx::SelectedCreativeSpaceQuestionUniqueId);
    EXPECT_EQ(GameDataCtx::ClassroomGuestUserName, "Guest");
    EXPECT_TRUE(GameDataCtx::CreativeSpaceQRCodeBaseURL.empty());
    EXPECT_FALSE(GameDataCtx::SelectedClassroomQuestionDetails || GameDataCtx::InteractiveLessonReadingBook ||
                 GameDataCtx::ILLevelAndChapter || GameDataCtx::selectedCollaborativeStudent);
    EXPECT_TRUE(GameDataCtx::ILUuidToMaterialDetailsDict.empty() &&
                GameDataCtx::CRMaterialQuestionDetaiList.empty());
    EXPECT_TRUE(GameDataCtx::isILNeedToCallApi);
    EXPECT_TRUE(GameDataCtx::CRCollabQuestionUuid.empty());
    EXPECT_FALSE(GameDataCtx::CRIsZorvLogin);
    EXPECT_TRUE(GameDataCtx::receivedCollaborationCourseDetailsDict.empty());
    EXPECT_FALSE(GameDataCtx::selectedCollaborationCourseDetails);
    EXPECT_FALSE(GameDataCtx::isNeedToResetCollabClassroomSocketManager);
}

TEST(GameDataCtxTest, StartsAtTheLaunchValuesAndResetsToThem) {
    GameDataCtx::ResetToLaunchValues();
    ExpectLaunchValues();

    GameDataCtx::CurrentInGameGameMode = GameDataCtx::InGameGameMode::CreativeSpace;
    GameDataCtx::isSinglePlayer = false;
    GameDataCtx::IsNeedToVerifyToken = false;
    GameDataCtx::IAREntryScene = SceneMapping::Scene::LearningKit;
    GameDataCtx::ClassroomGuestUserName = "Ann";
    GameDataCtx::selectedCollaborationCourseDetails = CollaborationCourseDetails{"10.0.0.5", 9000};
    GameDataCtx::receivedCollaborationCourseDetailsDict["http://10.0.0.5:9000"] = {};
    GameDataCtx::ResetToLaunchValues();
    ExpectLaunchValues();
}

}  // namespace
