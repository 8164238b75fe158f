// The request converter interface: one operation per server call of the request facade. A
// converter turns an operation into one request (method, endpoint path, form fields or JSON body)
// and hands it with the caller's callbacks to its HTTP front. Every operation that a converter does
// not offer is refused here: the reason is logged and the failure callback (or the one callback,
// with none) is called on the next frame, so a call always ends in exactly one callback. A
// component on the facade's own object, living as long as the facade; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LCEnum.h"
#include "core/LangType.h"
#include "core/Logable.h"
#include "net/EntireTrial.h"
#include "net/GoogleAuthCode.h"
#include "net/NetworkManager.h"
#include "net/RequestCallbacks.h"
#include "net/TWLogAnalyticsDetails.h"
#include "platform/engine/Ref.h"

// The catalogue's record of a level-details file (the catalogue defines it) and the stage world's
// map of a question, which some replies are read into.
struct LCLevelDetailsCollection;
namespace tw::world {
class LCMapDataInfo;
}

namespace Tamblewood::Networking {

class APICallRequestConverterBase : public LogableMonoBahaviour {
public:
    using EntireTrialList = std::vector<EntireTrial>;
    // Called with the picture, or with none when it could not be had.
    using OnPictureFinished = std::function<void(std::optional<FetchedPicture>)>;
    // Called with the collection, or with none when it could not be had.
    using OnLevelDetailsFinished = std::function<void(std::shared_ptr<LCLevelDetailsCollection>)>;
    using OnMapDataSuccess = std::function<void(std::shared_ptr<tw::world::LCMapDataInfo>)>;

    // The converter's name in log lines.
    virtual std::string_view Name() const { return "APICallRequestConverterBase"; }
    // The HTTP front of this converter; none before Awake.
    NetworkManager* GetNetworkManager() const { return networkManager.Get(); }

    // The operations, in the order of the facade's table. All but PostTWLog refuse by default.
    virtual void VersionCheck(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetLevelFromServerDevelopment(const std::string& level, OnDownloadSuccess onSuccess,
                                               OnDownloadFailure onFailure);
    virtual void GetAllLevels(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void UserLogin(const std::string& username, const std::string& password,
                           const std::string& loginType, OnDownloadSuccess onSuccess,
                           OnDownloadFailure onFailure);
    virtual void EdmodoUserLogin(const std::string& accessToken, const std::string& host,
                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    // Sends the verifier and the redirect address with the code when the sign-in made them.
    virtual void GoogleLogin(const GoogleAuthCode& authCode, OnDownloadSuccess onSuccess,
                             OnDownloadFailure onFailure);
    virtual void UserLogout(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                            OnDownloadFailure onFailure);
    virtual void GuestLogin(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                         OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetUserProfile(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void UpdateGenderAndName(const std::string& gender, const std::string& nickname,
                                     OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void UpdateUserProfile(const std::string& schoolName, const std::string& studentName,
                                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetLevelAndStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void PostUserProgress(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure);
    virtual void GetLevelList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetQuestionDetail(int questionId, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void SendResultToServer(int questionId, const std::string& status, const std::string& trialsJson,
                                    const std::string& difficulty, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure);
    virtual void SendResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure);
    virtual void SyncDataToServer(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure);
    virtual void UpdateResultDifficulty(int resultId, const std::string& difficulty,
                                        OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetAllQuestions(const std::string& levelFilter, const std::string& stageFilter,
                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetTeacherAssignedQuestions(const std::string& groupUniqueId, OnDownloadSuccess onSuccess,
                                             OnDownloadFailure onFailure);
    virtual void GetStageImageByRelativePath(const std::string& imageRelativePath, LangType langType,
                                             OnPictureFinished onFinished);
    virtual void GetLevelDetailsJSONByProgramType(LCEnum::ProgramType programType,
                                                  OnLevelDetailsFinished onFinished);
    virtual void GetClassroomLevelAndChapterJson(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetClassroomMaterialListJson(int lessonId, OnDownloadSuccess onSuccess,
                                              OnDownloadFailure onFailure);
    virtual void GetClassroomMaterialDetailJson(const std::string& uuid, OnDownloadSuccess onSuccess,
                                                OnDownloadFailure onFailure);
    virtual void SendUserCreatedMapToServer(int trapCount, int goodCrystalCount,
                                            const nlohmann::json& mapJson, const nlohmann::json& answerJson,
                                            const std::string& creatorName, const std::string& creatorEmail,
                                            OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void GetCreativeSpaceQuestionList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure,
                                              const std::optional<std::string>& pageUrl);
    virtual void GetCreativeSpacePopularQuestionList(OnDownloadSuccess onSuccess,
                                                     OnDownloadFailure onFailure);
    virtual void GetCreativeSpaceQuestionDetail(const std::string& uniqueId, OnDownloadSuccess onSuccess,
                                                OnDownloadFailure onFailure);
    virtual void SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                         const EntireTrial& entireTrial,
                                                         OnDownloadSuccess onSuccess,
                                                         OnDownloadFailure onFailure);
    virtual void GetClassroomCollaborationQuestionDetail(int players, const std::string& difficulty,
                                                         OnMapDataSuccess onSuccess,
                                                         OnDownloadFailure onFailure);
    virtual void GetClassroomQuestionList(const std::string& uuid, OnDownloadSuccess onSuccess,
                                          OnDownloadFailure onFailure);
    virtual void GetClassroomQuestionDetail(const std::string& uuid, OnDownloadSuccess onSuccess,
                                            OnDownloadFailure onFailure);
    virtual void SendClassroomResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                             OnDownloadFailure onFailure);
    virtual void GetStudentGameReportList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void RequestVerifyEmail(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void Register(const std::string& username, const std::string& password,
                          const std::string& loginType, OnDownloadSuccess onSuccess,
                          OnDownloadFailure onFailure);
    virtual void GetCollabClassroomStudentList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    virtual void PostTWLog(TWLogAnalyticsDetails::LogType twLogType, const std::string& bodyString,
                           OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);

protected:
    APICallRequestConverterBase() = default;

    // Finds the front on the own object, or adds one.
    void Awake() override;
    // The reason given when an operation is refused by this converter.
    std::string NotOffered() const;

    tw::engine::Ref<NetworkManager> networkManager;  // set in Awake; lives on the same object
};

}  // namespace Tamblewood::Networking
