#include "core/GameDataCtx.h"

void GameDataCtx::ResetToLaunchValues() {
    CurrentInGameGameMode = InGameGameMode::NotSet;
    isSinglePlayer = true;
    numberOfPlayers = 1;
    isShowTutorial = false;
    isShowMissionHand = false;
    isDeveloperMode = false;
    chosenChecksum.clear();
    stageIds.clear();
    stageNums.clear();
    stagePageScrollValue = 0;
    HasAddedSplashLog = false;
    IsNeedToVerifyToken = true;
    IAREntryScene = SceneMapping::Scene::VerifyAppData;
    isShowInAppReportBtn = false;
    isBackToLKFromARBG = false;
    isOpenQuestionFromLearningKit = false;
    showNextLevelPopUp = false;
    SelectedCreativeSpaceQuestionUniqueId.reset();
    ClassroomGuestUserName = "Guest";
    CreativeSpaceQRCodeBaseURL.clear();
    SelectedClassroomQuestionDetails.reset();
    InteractiveLessonReadingBook.reset();
    ILUuidToMaterialDetailsDict.clear();
    CRMaterialQuestionDetaiList.clear();
    ILLevelAndChapter.reset();
    isILNeedToCallApi = true;
    CRCollabQuestionUuid.clear();
    CRIsZorvLogin = false;
    receivedCollaborationCourseDetailsDict.clear();
    selectedCollaborationCourseDetails.reset();
    isNeedToResetCollabClassroomSocketManager = false;
    selectedCollaborativeStudent.reset();
}
