// What one scene hands to the next: which mission, in which game mode, from which textbook page,
// which classroom on the local network. Memory only: every field starts at its initial value at
// launch and is never saved. One per engine, reached as GameDataCtx::Current().isSinglePlayer, so a
// new engine starts at the launch values; main thread only, no locking.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CollaborationCourseDetails.h"
#include "core/Logable.h"
#include "core/SceneMapping.h"

// Classroom records that are only stored here; the classroom subsystem defines them.
namespace tw::classroom {
struct CRMaterialQuestionDetails;
struct ILReadingBook;
struct MaterialDetailsJson;
struct LevelAndChapterListJson;
struct CollaborativeClassroomStudentDetails;
}  // namespace tw::classroom

namespace tw::core {

class GameDataCtx : public Tamblewood::LogableClass {
public:
    enum class InGameGameMode {
        NotSet = 0,
        Single = 1,
        Collaboration = 2,
        ESportsSingle = 3,
        ESportsMultiPlayer = 4,
        ESportsObserver = 5,
        XPL = 6,
        ClassroomMultiplayer = 7,
        CreativeSpace = 8,
        ClassroomQuestion = 9,
    };

    // The current engine's state (a stand-in at the launch values, with a warning, when none runs).
    static GameDataCtx& Current();

    InGameGameMode CurrentInGameGameMode = InGameGameMode::NotSet;
    bool isSinglePlayer = true;
    int numberOfPlayers = 1;
    bool isShowTutorial = false;
    bool isShowMissionHand = false;
    bool isDeveloperMode = false;
    std::string chosenChecksum;
    std::string stageIds;   // comma-separated question ids of the current stage
    std::string stageNums;  // their display numbers, in the same order
    float stagePageScrollValue = 0;
    bool HasAddedSplashLog = false;
    bool IsNeedToVerifyToken = true;
    SceneMapping::Scene IAREntryScene = SceneMapping::Scene::VerifyAppData;
    bool isShowInAppReportBtn = false;
    bool isBackToLKFromARBG = false;
    bool isOpenQuestionFromLearningKit = false;
    bool showNextLevelPopUp = false;
    std::optional<std::string> SelectedCreativeSpaceQuestionUniqueId;
    std::string ClassroomGuestUserName = "Guest";
    std::string CreativeSpaceQRCodeBaseURL;
    std::shared_ptr<classroom::CRMaterialQuestionDetails> SelectedClassroomQuestionDetails;
    std::shared_ptr<classroom::ILReadingBook> InteractiveLessonReadingBook;
    std::map<std::string, std::shared_ptr<classroom::MaterialDetailsJson>> ILUuidToMaterialDetailsDict;
    std::vector<std::shared_ptr<classroom::CRMaterialQuestionDetails>> CRMaterialQuestionDetaiList;
    std::shared_ptr<classroom::LevelAndChapterListJson> ILLevelAndChapter;
    bool isILNeedToCallApi = true;
    std::string CRCollabQuestionUuid;
    bool CRIsZorvLogin = false;
    std::map<std::string, CollaborationCourseDetails> receivedCollaborationCourseDetailsDict;
    std::optional<CollaborationCourseDetails> selectedCollaborationCourseDetails;
    bool isNeedToResetCollabClassroomSocketManager = false;
    std::shared_ptr<classroom::CollaborativeClassroomStudentDetails> selectedCollaborativeStudent;
};

}  // namespace tw::core
