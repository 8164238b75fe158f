// What one scene hands to the next: which mission, in which game mode, from which textbook page,
// which classroom on the local network. Memory only: every field starts at its initial value at
// launch and is never saved. Static; main thread only, no locking.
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
struct CRMaterialQuestionDetails;
struct ILReadingBook;
struct MaterialDetailsJson;
struct LevelAndChapterListJson;
struct CollaborativeClassroomStudentDetails;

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

    GameDataCtx() = delete;

    // Puts every field back at its launch value, as a new process would have it.
    static void ResetToLaunchValues();

    static inline InGameGameMode CurrentInGameGameMode = InGameGameMode::NotSet;
    static inline bool isSinglePlayer = true;
    static inline int numberOfPlayers = 1;
    static inline bool isShowTutorial = false;
    static inline bool isShowMissionHand = false;
    static inline bool isDeveloperMode = false;
    static inline std::string chosenChecksum;
    static inline std::string stageIds;   // comma-separated question ids of the current stage
    static inline std::string stageNums;  // their display numbers, in the same order
    static inline float stagePageScrollValue = 0;
    static inline bool HasAddedSplashLog = false;
    static inline bool IsNeedToVerifyToken = true;
    static inline SceneMapping::Scene IAREntryScene = SceneMapping::Scene::VerifyAppData;
    static inline bool isShowInAppReportBtn = false;
    static inline bool isBackToLKFromARBG = false;
    static inline bool isOpenQuestionFromLearningKit = false;
    static inline bool showNextLevelPopUp = false;
    static inline std::optional<std::string> SelectedCreativeSpaceQuestionUniqueId;
    static inline std::string ClassroomGuestUserName = "Guest";
    static inline std::string CreativeSpaceQRCodeBaseURL;
    static inline std::shared_ptr<CRMaterialQuestionDetails> SelectedClassroomQuestionDetails;
    static inline std::shared_ptr<ILReadingBook> InteractiveLessonReadingBook;
    static inline std::map<std::string, std::shared_ptr<MaterialDetailsJson>> ILUuidToMaterialDetailsDict;
    static inline std::vector<std::shared_ptr<CRMaterialQuestionDetails>> CRMaterialQuestionDetaiList;
    static inline std::shared_ptr<LevelAndChapterListJson> ILLevelAndChapter;
    static inline bool isILNeedToCallApi = true;
    static inline std::string CRCollabQuestionUuid;
    static inline bool CRIsZorvLogin = false;
    static inline std::map<std::string, CollaborationCourseDetails> receivedCollaborationCourseDetailsDict;
    static inline std::optional<CollaborationCourseDetails> selectedCollaborationCourseDetails;
    static inline bool isNeedToResetCollabClassroomSocketManager = false;
    static inline std::shared_ptr<CollaborativeClassroomStudentDetails> selectedCollaborativeStudent;
};
