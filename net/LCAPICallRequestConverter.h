// The request converter of the Rirudadi Zoriva and Classroom editions: every operation of the
// interface as one request to the game server (account, version, profile, catalogue, results,
// queued records, classroom, Zizozuro Dedaz and report requests) or as a read of a shipped file,
// plus the shared-device classroom's result. Requests read the account values, language codes
// and product tag as they are built; the caller's callbacks go to the HTTP front unchanged, except
// for the classroom collaboration question, whose failures offer a retry popup. Keeps no state
// between requests. A component on the facade's object; main thread only.
#pragma once

#include <optional>
#include <string>

#include "net/JsonBody.h"
#include "net/SharedRequestConverter.h"

namespace Tamblewood::Networking {

class LCAPICallRequestConverter : public SharedRequestConverter<EntireTrialBody::Dialect::RirudadiZoriva> {
public:
    // The retry popup of the classroom collaboration question.
    static constexpr std::string_view RetryTitleKey = "ERROR_MESSAGE";
    static constexpr std::string_view RetryContentKey = "SERVER_CONNECTION_FAILED";
    static constexpr std::string_view RetryButtonKey = "RETRY";
    static constexpr std::string_view CloseButtonKey = "CLOSE";
    // The type of the failure the collaboration question reports when its popup is closed.
    static constexpr std::string_view ClosedByPlayerType = "closed";
    // The reply member holding the collaboration question's map, spelled as the server spells it.
    static constexpr std::string_view CollaborationQuestionMember = "collaobrationQuestionDetail";

    std::string_view Name() const override { return "LCAPICallRequestConverter"; }

    // The trial body of one record (see EntireTrialBody); none when its attempts are not a JSON object.
    static std::optional<JsonBody> ConstructEntireTrialJSONNode(const EntireTrial& entireTrial,
                                                                bool isSavedData, bool isCreativeSpace,
                                                                const std::string& userName);

    void SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void UpdateUserProfile(const std::string& schoolName, const std::string& studentName,
                           OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetClassroomLevelAndChapterJson(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetClassroomMaterialListJson(int lessonId, OnDownloadSuccess onSuccess,
                                      OnDownloadFailure onFailure) override;
    void GetClassroomMaterialDetailJson(const std::string& uuid, OnDownloadSuccess onSuccess,
                                        OnDownloadFailure onFailure) override;
    void SendUserCreatedMapToServer(int trapCount, int goodCrystalCount, const nlohmann::json& mapJson,
                                    const nlohmann::json& answerJson, const std::string& creatorName,
                                    const std::string& creatorEmail, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure) override;
    void GetCreativeSpaceQuestionList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure,
                                      const std::optional<std::string>& pageUrl) override;
    void GetCreativeSpacePopularQuestionList(OnDownloadSuccess onSuccess,
                                             OnDownloadFailure onFailure) override;
    void GetCreativeSpaceQuestionDetail(const std::string& uniqueId, OnDownloadSuccess onSuccess,
                                        OnDownloadFailure onFailure) override;
    void SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                 const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                                 OnDownloadFailure onFailure) override;
    // The previous question's uuid is cleared first. On a good reply the map of
    // "result"."collaobrationQuestionDetail" goes to onSuccess and its "questionUuid" to
    // GameDataCtx::Current().CRCollabQuestionUuid; a reply without that id is a failed reply, since the
    // result would be reported against no question. A failed reply shows the retry popup and calls
    // neither callback; a transport failure calls onFailure and then shows the popup. Retry sends the
    // same request again with the same callbacks; Close calls onFailure with the type "closed".
    void GetClassroomCollaborationQuestionDetail(int players, const std::string& difficulty,
                                                 OnMapDataSuccess onSuccess,
                                                 OnDownloadFailure onFailure) override;
    void GetClassroomQuestionList(const std::string& uuid, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure) override;
    void GetClassroomQuestionDetail(const std::string& uuid, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure) override;
    // Sends the selected textbook question's uuid as the question id; refused when none is selected.
    void SendClassroomResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure) override;
    void GetStudentGameReportList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void RequestVerifyEmail(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void Register(const std::string& username, const std::string& password, const std::string& loginType,
                  OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetCollabClassroomStudentList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;

    // The shared-device classroom's result; offered by this converter only, outside the interface.
    virtual void SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
                                                   const nlohmann::json& arrayOfEntireTrialsJsonNode,
                                                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);

private:
    void HandleCollaborationQuestionReply(const ServerResponse& response, int players,
                                          const std::string& difficulty, const OnMapDataSuccess& onSuccess,
                                          const OnDownloadFailure& onFailure);
    // The retry popup; without a popup presenter the failure callback gets the error instead,
    // unless `failureReported` says it already has one.
    void OnClassroomAPIGeneralNetworkErrorResponse(int players, const std::string& difficulty,
                                                   OnMapDataSuccess onSuccess, OnDownloadFailure onFailure,
                                                   bool failureReported);
};

}  // namespace Tamblewood::Networking
