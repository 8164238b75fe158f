// The request facade: the one app-wide service through which the game reaches its server, and the
// owner of every SQL statement on the local queue and checksum tables. Init chooses the request
// converter of the edition once; every server operation is then handed on unchanged to it. A call
// that no converter can serve is refused with a general error to its failure callback, so every
// call ends in exactly one callback. A Singleton component on a persistent object that also holds
// the converter and its HTTP front; main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameConfigEnum.h"
#include "core/Singleton.h"
#include "core/database/SqlConnection.h"
#include "core/download/DownloadEnum.h"
#include "core/download/IAssetChecksumStore.h"
#include "net/APICallRequestConverterBase.h"
#include "net/EntireTrial.h"
#include "net/EntireTrialLogging.h"
#include "net/TWLogAnalyticsDetails.h"
#include "platform/engine/Ref.h"

namespace Tamblewood::Networking {

class LCAPICallRequestConverter;

class APICallHandler : public Core::Singleton<APICallHandler>, public IAssetChecksumStore {
public:
    // The value of every is_sent_to_server column.
    enum class SendToServerStatus { NotYetSent = 0, SentToServer = 1, InProgress = 2 };

    // One row of "stagemap": the checksum of a cached question map.
    struct StageMapChecksum {
        int id = 0;
        int question_id = 0;
        std::string checksum;
        friend bool operator==(const StageMapChecksum&, const StageMapChecksum&) = default;
    };

    using EntireTrialList = APICallRequestConverterBase::EntireTrialList;
    using OnPictureFinished = APICallRequestConverterBase::OnPictureFinished;
    using OnLevelDetailsFinished = APICallRequestConverterBase::OnLevelDetailsFinished;
    using OnMapDataSuccess = APICallRequestConverterBase::OnMapDataSuccess;

    // The asset_type key of the shipped stage images, which have no download kind.
    static constexpr std::string_view StageImagesChecksumType = "StageImages";
    // Ids bound in one statement, well below SQLite's limit on parameters (999 in older builds).
    static constexpr std::size_t MaxIdsPerStatement = 500;

    // --- Converter ----------------------------------------------------------------------------
    // Chooses the converter of the edition: LearningCenter and Classroom the Rirudadi Zoriva
    // converter, KVQ and DUNRA the partner converter, every other edition none. The first Init that chose
    // one wins; later calls change nothing.
    void Init(GameConfigEnum::GameMode gameMode);
    // The converter of this run; none until Init chose one.
    APICallRequestConverterBase* GetConverter() const { return apiConverter.Get(); }

    // --- Server operations, handed on unchanged to the converter -------------------------------
    // SchoolStudentGuestLogin, UpdateUserProfile, GetStudentGameReportList, RequestVerifyEmail,
    // GetCollabClassroomStudentList and SendClassroomCollabResultToServer reach the Rirudadi Zoriva
    // converter only and are refused with any other.
    void VersionCheck(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetLevelFromServerDevelopment(const std::string& level, OnDownloadSuccess onSuccess,
                                       OnDownloadFailure onFailure);
    void GetAllLevels(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void UserLogin(const std::string& username, const std::string& password, const std::string& loginType,
                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void EdmodoUserLogin(const std::string& accessToken, const std::string& host, OnDownloadSuccess onSuccess,
                         OnDownloadFailure onFailure);
    void GoogleLogin(const GoogleAuthCode& authCode, OnDownloadSuccess onSuccess,
                     OnDownloadFailure onFailure);
    void UserLogout(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                    OnDownloadFailure onFailure);
    void GuestLogin(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetUserProfile(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void UpdateGenderAndName(const std::string& gender, const std::string& nickname,
                             OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void UpdateUserProfile(const std::string& schoolName, const std::string& studentName,
                           OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetLevelAndStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void PostUserProgress(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                          OnDownloadFailure onFailure);
    void GetLevelList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetQuestionDetail(int questionId, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void SendResultToServer(int questionId, const std::string& status, const std::string& trialsJson,
                            const std::string& difficulty, OnDownloadSuccess onSuccess,
                            OnDownloadFailure onFailure);
    void SendResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                            OnDownloadFailure onFailure);
    void SyncDataToServer(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                          OnDownloadFailure onFailure);
    void UpdateResultDifficulty(int resultId, const std::string& difficulty, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure);
    void GetAllQuestions(const std::string& levelFilter, const std::string& stageFilter,
                         OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetTeacherAssignedQuestions(const std::string& groupUniqueId, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure);
    void GetStageImageByRelativePath(const std::string& imageRelativePath, LangType langType,
                                     OnPictureFinished onFinished);
    void GetLevelDetailsJSONByProgramType(LCEnum::ProgramType programType, OnLevelDetailsFinished onFinished);
    void GetClassroomLevelAndChapterJson(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetClassroomMaterialListJson(int lessonId, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetClassroomMaterialDetailJson(const std::string& uuid, OnDownloadSuccess onSuccess,
                                        OnDownloadFailure onFailure);
    void SendUserCreatedMapToServer(int trapCount, int goodCrystalCount, const nlohmann::json& mapJson,
                                    const nlohmann::json& answerJson, const std::string& creatorName,
                                    const std::string& creatorEmail, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure);
    void GetCreativeSpaceQuestionList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure,
                                      const std::optional<std::string>& pagUrl);
    void GetCreativeSpacePopularQuestionList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetCreativeSpaceQuestionDetail(const std::string& uniqueId, OnDownloadSuccess onSuccess,
                                        OnDownloadFailure onFailure);
    void SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                 const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                                 OnDownloadFailure onFailure);
    void GetClassroomCollaborationQuestionDetail(int players, const std::string& difficulty,
                                                 OnMapDataSuccess onSuccess, OnDownloadFailure onFailure);
    void GetClassroomQuestionList(const std::string& uuid, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure);
    void GetClassroomQuestionDetail(const std::string& uuid, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure);
    void SendClassroomResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure);
    void GetStudentGameReportList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void RequestVerifyEmail(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void Register(const std::string& username, const std::string& password, const std::string& loginType,
                  OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void GetCollabClassroomStudentList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void PostTWLog(TWLogAnalyticsDetails::LogType twLogType, const std::string& bodyString,
                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    void SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
                                           const nlohmann::json& arrayOfEntireTrialsJsonNode,
                                           OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);

    // --- Attempt-record queue (game database) ---------------------------------------------------
    // Every statement binds its values; table names come only from the fixed tables below. Each
    // routine reports a database failure in its status (and the log) and never throws; reading
    // routines then give an empty list. Id lists go to the database in chunks of MaxIdsPerStatement.
    static const std::map<EntireTrialLogging::LogType, std::string>& EntireTrialLogTableNameDict();
    // Stores the record as a row of the log type's table. SpecialEvent rows need an
    // SPEventAdditionalInfo (borrowed for the call); without one nothing is stored.
    tw::Status AddEntireTrialLog(EntireTrialLogging::LogType type, const EntireTrial& entireTrial,
                                 const EntireTrialLogging::AdditionalInfo* additionalInfo);
    // Ids of the NotYetSent rows (of the event, for SpecialEvent), ascending.
    std::vector<int> GetNotYetSentEntireTrialLogIdList(
        EntireTrialLogging::LogType type, const EntireTrialLogging::AdditionalInfo* additionalInfo);
    // The same, only of the rows whose user_id is userId: what one user's session may send.
    std::vector<int> GetNotYetSentEntireTrialLogIdList(
        EntireTrialLogging::LogType type, const EntireTrialLogging::AdditionalInfo* additionalInfo,
        int userId);
    // The rows of the ids that still exist, ascending by id.
    std::vector<EntireTrial> GetEntireTrialLogList(EntireTrialLogging::LogType type,
                                                   const std::vector<int>& idList);
    // All chunks in one transaction: every row is marked, or none.
    tw::Status UpdateEntireTrialLogsStatus(EntireTrialLogging::LogType type, const std::vector<int>& idList,
                                           SendToServerStatus updateToStatus);
    // Deletes the SentToServer rows.
    tw::Status ClearSentEntireTrialLogs(EntireTrialLogging::LogType type);
    // InProgress rows left by an interrupted upload become NotYetSent.
    tw::Status ResetInProgressEntireTrialLogs(EntireTrialLogging::LogType type);

    // --- Usage-log queue (usage-log database) ---------------------------------------------------
    // The channel's table; "" for a channel without one.
    static std::string GetTWLogDBTableName(TWLogAnalyticsDetails::LogType twLogType);
    tw::Status AddTWLog(TWLogAnalyticsDetails::LogType twLogType, const std::string& content,
                        SendToServerStatus status);
    std::vector<int> GetNotYetSentTWLogIdList(TWLogAnalyticsDetails::LogType twLogType);
    // content_json of the ids that still exist, ascending by id.
    std::vector<std::string> GetTWLogContentJSONStrList(TWLogAnalyticsDetails::LogType twLogType,
                                                        const std::vector<int>& idList);
    tw::Status UpdateTWLogsStatus(TWLogAnalyticsDetails::LogType twLogType, const std::vector<int>& idList,
                                  SendToServerStatus updateToStatus);
    tw::Status ClearSentTWLogs(TWLogAnalyticsDetails::LogType twLogType);
    tw::Status ResetInProgressTWLogs(TWLogAnalyticsDetails::LogType twLogType);

    // --- Content checksums ("asset_checksum", game database) ------------------------------------
    // The key of each download kind; a kind without key has no checksum.
    static const std::map<DownloadEnum::DownloadAssetType, std::string>& downloadAssetTypeSearchKeyDict();
    // The checksum of the first row (in insertion order) of the key and, when given, of that
    // additional information; none when no row matches.
    std::optional<std::string> GetAssetChecksum(const std::string& assetType,
                                                const std::optional<std::string>& additionalInfo);
    std::optional<std::string> GetAssetChecksum(DownloadEnum::DownloadAssetType downloadAssetType,
                                                const std::optional<std::string>& additionalInfo) override;
    tw::Status AddAssetChecksum(const std::string& assetType, const std::string& checksum,
                                const std::optional<std::string>& additionalInfo);
    // Without additional information every row of the key is rewritten.
    tw::Status UpdateAssetChecksum(const std::string& assetType, const std::string& checksum,
                                   const std::optional<std::string>& additionalInfo);
    // Updates the matching rows when there is one (even with an empty checksum), else adds one.
    tw::Status AddOrUpdateAssetChecksum(const std::string& assetType, const std::string& checksum,
                                        const std::optional<std::string>& additionalInfo);
    tw::Status AddOrUpdateAssetChecksum(DownloadEnum::DownloadAssetType downloadAssetType,
                                        const std::string& checksum,
                                        const std::optional<std::string>& additionalInfo) override;
    tw::Status DeleteAllChecksum(const std::string& assetType);
    tw::Status DeleteAllChecksum(DownloadEnum::DownloadAssetType downloadAssetType);
    std::optional<std::string> GetStageImagesChecksum();
    tw::Status AddOrUpdateStageImagesChecksum(const std::string& checksum);
    // Runs the checksum writes of `writes` as one unit of the game database, so seeding a list
    // commits once instead of once per row: all of them are stored, or (when writes reports a
    // failure, or the unit cannot be stored) none, and the outcome says which.
    tw::Status WithChecksumBatch(const std::function<tw::Status()>& writes);

    // --- Question-map checksums ("stagemap", game database) -------------------------------------
    std::vector<StageMapChecksum> GetChecksumByQuestionId(int stageId);
    tw::Status InsertChecksum(int question_id, const std::string& checksum);
    tw::Status UpdateChecksumById(int question_id, const std::string& checksum);

    // --- Book flag ("books", game database) -----------------------------------------------------
    // The flag is stored as the text "True" or "False".
    tw::Status UpdateBookDownloaded(int id, bool downloadBool);

private:
    std::vector<int> NotYetSentEntireTrialLogIds(EntireTrialLogging::LogType type,
                                                 const EntireTrialLogging::AdditionalInfo* additionalInfo,
                                                 std::optional<int> userId);
    // The converter, or none after the call was refused (failure callback with a general error).
    APICallRequestConverterBase* ConverterOrRefuse(std::string_view operation,
                                                   const OnDownloadFailure& onFailure);
    LCAPICallRequestConverter* LCConverterOrRefuse(std::string_view operation,
                                                   const OnDownloadFailure& onFailure);
    // The same for operations whose one callback takes no ErrorResponse; `deliverNone` calls it.
    APICallRequestConverterBase* ConverterOrCall(std::string_view operation,
                                                 std::function<void()> deliverNone);

    tw::engine::Ref<APICallRequestConverterBase> apiConverter;  // on the own object; set once by Init
};

}  // namespace Tamblewood::Networking
