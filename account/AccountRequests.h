// The request wrappers that the other subsystems call: each hands its call to the request facade
// and turns the reply into the caller's result or one ErrorType, calling exactly one of the
// caller's two callbacks (either may be absent). Static and stateless; main thread only.
// AccountManager offers the same names.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountReplies.h"
#include "core/RecordFields.h"

namespace Tamblewood::Networking {
struct EntireTrial;
}

namespace tw::account {

class AccountRequests : public AccountReplies {
public:
    using EntireTrial = Tamblewood::Networking::EntireTrial;

    // One page of a Zizozuro Dedaz mission list. A URL the server sent as null reads "null", a
    // missing one ""; the list screen takes both as the end of the list.
    template <class QuestionDetails>
    struct CreativeLevelContent {
        int totalPageNum = 0;
        int perPageNum = 0;
        int currentPage = 0;
        int lastPage = 0;
        int currPageStart = 0;
        int currPageEnd = 0;
        std::vector<QuestionDetails> levelDatas;
        std::string previousPageUrl;
        std::string nextPageUrl;
    };

    static void GetQuestionDetails(int questionId, JsonCallback onSuccess, ErrorCallback onFailure);
    static void GetTeacherAssignedQuestions(const std::string& roomId, TextCallback onSuccess,
                                            ErrorCallback onFailure);
    // The three result sends store "result"."resultId" in ResultId before onSuccess.
    static void SendResultToServer(const EntireTrial& entireTrial, Action onSuccess, ErrorCallback onFailure);
    static void SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                        const EntireTrial& entireTrial, Action onSuccess,
                                                        ErrorCallback onFailure);
    static void SendClassroomResultToServer(const EntireTrial& entireTrial, Action onSuccess,
                                            ErrorCallback onFailure);
    static void SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
                                                  const nlohmann::json& arrayOfEntireTrialsJsonNode,
                                                  Action onSuccess, ErrorCallback onFailure);
    // Sets ResultId to 0 before onSuccess.
    static void SendDifficultyToServer(int resultId, const std::string& difficulty, Action onSuccess,
                                       ErrorCallback onFailure);
    // The caller shows the loading overlay; every outcome hides it before any callback runs.
    static void SendUserCreatedMapToServer(int trapCount, int goodCrystalCount,
                                           const std::string& creatorName, const std::string& creatorEmail,
                                           const nlohmann::json& mapJson, const nlohmann::json& answerJson,
                                           JsonCallback onSuccess, ErrorCallback onFailure);
    // These three fail without a session popup, as do the record wrappers below but the first.
    static void GetCreativeSpaceQuestionDetail(const std::string& uniqueId, JsonCallback onSuccess,
                                               ErrorCallback onFailure);
    static void GetClassroomMaterialDetailJson(const std::string& uuid, JsonCallback onSuccess,
                                               ErrorCallback onFailure);
    static void GetClassroomQuestionDetail(const std::string& uuid, JsonCallback onSuccess,
                                           ErrorCallback onFailure);

    // Wrappers whose result is a record of a subsystem above this one, read by its field list.
    // Defined in AccountRequestRecords.h, which their callers include.
    template <Tamblewood::Core::DescribedRecord Student>  // fails with the session popups
    static void GetCollabClassroomStudentList(std::function<void(std::vector<Student>)> onSuccess,
                                              ErrorCallback onFailure);
    template <class Report>  // Report::LevelTab is a described record; Report has AddLevelTab
    static void GetStudentGameReportList(std::function<void(Report)> onSuccess, ErrorCallback onFailure);
    template <Tamblewood::Core::DescribedRecord QuestionDetails>
    static void GetCreativeSpaceQuestionList(
        std::function<void(CreativeLevelContent<QuestionDetails>)> onSuccess, ErrorCallback onFailure,
        const std::optional<std::string>& pageUrl);
    template <Tamblewood::Core::DescribedRecord QuestionDetails>
    static void GetCreativeSpacePopularQuestionList(
        std::function<void(CreativeLevelContent<QuestionDetails>)> onSuccess, ErrorCallback onFailure);
    template <Tamblewood::Core::DescribedRecord LevelAndChapterList>
    static void GetClassroomLevelAndChapterJson(
        std::function<void(std::shared_ptr<LevelAndChapterList>)> onSuccess, ErrorCallback onFailure);
    template <Tamblewood::Core::DescribedRecord QuestionDetails>
    static void GetClassroomQuestionList(const std::string& uuid,
                                         std::function<void(std::vector<QuestionDetails>)> onSuccess,
                                         ErrorCallback onFailure);

protected:
    // Only the facade derives from the wrappers, to offer their names.
    AccountRequests() = default;
};

}  // namespace tw::account
