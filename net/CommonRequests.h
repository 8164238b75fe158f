// The requests that both converters send alike (account, version, profile, catalogue, developer
// and result requests), with their endpoint paths and their fields or JSON members in the order
// the server documents, and the few ways of handing a request to the HTTP front. Each operation
// reads the account values, language codes and product tag at the moment it is built and hands
// the caller's callbacks to the front unchanged; one that cannot be built is refused through the
// failure callback (next frame). Static; main thread only. `front` may be null (refused).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Logable.h"
#include "net/EntireTrial.h"
#include "net/EntireTrialBody.h"
#include "net/GoogleAuthCode.h"
#include "net/JsonBody.h"
#include "net/NetworkManager.h"
#include "net/RequestCallbacks.h"

namespace Tamblewood::Networking {

class CommonRequests : public LogableClass {
public:
    using Dialect = EntireTrialBody::Dialect;
    using EntireTrialList = std::vector<EntireTrial>;
    using Authorization = NetworkManager::RequestAuthorization;

    // The value of "platform" in the version request.
    static constexpr std::string_view PlatformName = "android-google-play";
    // The value of "userType" in the account login and the sign-up.
    static constexpr std::string_view UserType = "student";

    CommonRequests() = delete;

    // --- Version and account -------------------------------------------------------------------
    static void VersionCheck(NetworkManager* front, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    // The login and the sign-up share their six fields; `operation` names the call, `path` its endpoint.
    static void UserCredentials(NetworkManager* front, std::string_view operation, std::string_view path,
                                const std::string& username, const std::string& password,
                                const std::string& loginType, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure);
    static void EdmodoUserLogin(NetworkManager* front, const std::string& accessToken,
                                const std::string& host, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure);
    static void GoogleLogin(NetworkManager* front, const GoogleAuthCode& authCode,
                            OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void GuestLogin(NetworkManager* front, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void GetUserProfile(NetworkManager* front, OnDownloadSuccess onSuccess,
                               OnDownloadFailure onFailure);
    static void UpdateGenderAndName(NetworkManager* front, const std::string& gender,
                                    const std::string& nickname, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure);

    // --- Catalogue and developer requests ------------------------------------------------------
    static void GetLevelAndStageList(NetworkManager* front, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure);
    static void GetLevelList(NetworkManager* front, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void GetStageList(NetworkManager* front, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void GetQuestionDetail(NetworkManager* front, int questionId, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure);
    static void GetTeacherAssignedQuestions(NetworkManager* front, const std::string& groupUniqueId,
                                            OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    // Carries the developer "Authorization" header, and only this request does.
    static void GetAllQuestions(NetworkManager* front, const std::string& levelFilter,
                                const std::string& stageFilter, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure);
    static void GetLevelFromServerDevelopment(NetworkManager* front, const std::string& level,
                                              OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void GetAllLevels(NetworkManager* front, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);

    // --- Results -------------------------------------------------------------------------------
    // The value form: the fixed members, then those of `trialsJson` (the text of a JSON object).
    static void SendResultToServer(NetworkManager* front, int questionId, const std::string& status,
                                   const std::string& trialsJson, const std::string& difficulty,
                                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void SendResultToServer(NetworkManager* front, Dialect dialect, const EntireTrial& entireTrial,
                                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void UserLogout(NetworkManager* front, Dialect dialect, const EntireTrialList& entireTrialList,
                           OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void PostUserProgress(NetworkManager* front, Dialect dialect,
                                 const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                 OnDownloadFailure onFailure);
    static void SyncDataToServer(NetworkManager* front, Dialect dialect,
                                 const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                 OnDownloadFailure onFailure);
    static void UpdateResultDifficulty(NetworkManager* front, int resultId, const std::string& difficulty,
                                       OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);

    // --- Handing a request to the front --------------------------------------------------------
    // The API base URL, read anew for every request, followed by the path.
    static std::string ApiUrl(std::string_view path);
    static void PostForm(NetworkManager* front, std::string_view operation, std::string url,
                         FormParams fields, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure,
                         Authorization authorization = Authorization::None);
    static void PostJson(NetworkManager* front, std::string_view operation, std::string url,
                         const JsonBody& body, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void PutJson(NetworkManager* front, std::string_view operation, std::string url,
                        const JsonBody& body, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static void Get(NetworkManager* front, std::string_view operation, std::string url,
                    OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    // A POST with neither fields nor body.
    static void PostEmpty(NetworkManager* front, std::string_view operation, std::string url,
                          OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);

private:
    // {token[, product][, resultList]}: the body of the three requests that carry saved records;
    // none (the request refused) when a record cannot be built.
    static void SendSavedRecords(NetworkManager* front, std::string_view operation, std::string_view path,
                                 bool withProduct, Dialect dialect, const EntireTrialList& entireTrialList,
                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure);
    static bool HasFront(NetworkManager* front, std::string_view operation, OnDownloadFailure& onFailure);
};

}  // namespace Tamblewood::Networking
