#include "net/SharedRequestConverter.h"

#include <utility>

#include "net/CommonRequests.h"
#include "net/ShippedFileRequests.h"

namespace Tamblewood::Networking {

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::VersionCheck(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    CommonRequests::VersionCheck(GetNetworkManager(), std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetLevelFromServerDevelopment(const std::string& level,
                                                                    OnDownloadSuccess onSuccess,
                                                                    OnDownloadFailure onFailure) {
    CommonRequests::GetLevelFromServerDevelopment(GetNetworkManager(), level, std::move(onSuccess),
                                                  std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetAllLevels(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    CommonRequests::GetAllLevels(GetNetworkManager(), std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::UserLogin(const std::string& username, const std::string& password,
                                                const std::string& loginType, OnDownloadSuccess onSuccess,
                                                OnDownloadFailure onFailure) {
    CommonRequests::UserCredentials(GetNetworkManager(), "UserLogin", "user/login", username, password,
                                    loginType, std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::EdmodoUserLogin(const std::string& accessToken, const std::string& host,
                                                      OnDownloadSuccess onSuccess,
                                                      OnDownloadFailure onFailure) {
    CommonRequests::EdmodoUserLogin(GetNetworkManager(), accessToken, host, std::move(onSuccess),
                                    std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GoogleLogin(const GoogleAuthCode& authCode, OnDownloadSuccess onSuccess,
                                                  OnDownloadFailure onFailure) {
    CommonRequests::GoogleLogin(GetNetworkManager(), authCode, std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::UserLogout(const EntireTrialList& entireTrialList,
                                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    CommonRequests::UserLogout(GetNetworkManager(), dialect, entireTrialList, std::move(onSuccess),
                               std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GuestLogin(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    CommonRequests::GuestLogin(GetNetworkManager(), std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetUserProfile(OnDownloadSuccess onSuccess,
                                                     OnDownloadFailure onFailure) {
    CommonRequests::GetUserProfile(GetNetworkManager(), std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::UpdateGenderAndName(const std::string& gender,
                                                          const std::string& nickname,
                                                          OnDownloadSuccess onSuccess,
                                                          OnDownloadFailure onFailure) {
    CommonRequests::UpdateGenderAndName(GetNetworkManager(), gender, nickname, std::move(onSuccess),
                                        std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetLevelAndStageList(OnDownloadSuccess onSuccess,
                                                           OnDownloadFailure onFailure) {
    CommonRequests::GetLevelAndStageList(GetNetworkManager(), std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::PostUserProgress(const EntireTrialList& entireTrialList,
                                                       OnDownloadSuccess onSuccess,
                                                       OnDownloadFailure onFailure) {
    CommonRequests::PostUserProgress(GetNetworkManager(), dialect, entireTrialList, std::move(onSuccess),
                                     std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetLevelList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    CommonRequests::GetLevelList(GetNetworkManager(), std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    CommonRequests::GetStageList(GetNetworkManager(), std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetQuestionDetail(int questionId, OnDownloadSuccess onSuccess,
                                                        OnDownloadFailure onFailure) {
    CommonRequests::GetQuestionDetail(GetNetworkManager(), questionId, std::move(onSuccess),
                                      std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::SendResultToServer(int questionId, const std::string& status,
                                                         const std::string& trialsJson,
                                                         const std::string& difficulty,
                                                         OnDownloadSuccess onSuccess,
                                                         OnDownloadFailure onFailure) {
    CommonRequests::SendResultToServer(GetNetworkManager(), questionId, status, trialsJson, difficulty,
                                       std::move(onSuccess), std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::SendResultToServer(const EntireTrial& entireTrial,
                                                         OnDownloadSuccess onSuccess,
                                                         OnDownloadFailure onFailure) {
    CommonRequests::SendResultToServer(GetNetworkManager(), dialect, entireTrial, std::move(onSuccess),
                                       std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::SyncDataToServer(const EntireTrialList& entireTrialList,
                                                       OnDownloadSuccess onSuccess,
                                                       OnDownloadFailure onFailure) {
    CommonRequests::SyncDataToServer(GetNetworkManager(), dialect, entireTrialList, std::move(onSuccess),
                                     std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::UpdateResultDifficulty(int resultId, const std::string& difficulty,
                                                             OnDownloadSuccess onSuccess,
                                                             OnDownloadFailure onFailure) {
    CommonRequests::UpdateResultDifficulty(GetNetworkManager(), resultId, difficulty, std::move(onSuccess),
                                           std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetAllQuestions(const std::string& levelFilter,
                                                      const std::string& stageFilter,
                                                      OnDownloadSuccess onSuccess,
                                                      OnDownloadFailure onFailure) {
    CommonRequests::GetAllQuestions(GetNetworkManager(), levelFilter, stageFilter, std::move(onSuccess),
                                    std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetTeacherAssignedQuestions(const std::string& groupUniqueId,
                                                                  OnDownloadSuccess onSuccess,
                                                                  OnDownloadFailure onFailure) {
    CommonRequests::GetTeacherAssignedQuestions(GetNetworkManager(), groupUniqueId, std::move(onSuccess),
                                                std::move(onFailure));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetStageImageByRelativePath(const std::string& imageRelativePath,
                                                                  LangType langType,
                                                                  OnPictureFinished onFinished) {
    ShippedFileRequests::GetStageImageByRelativePath(imageRelativePath, langType, std::move(onFinished));
}

template <EntireTrialBody::Dialect dialect>
void SharedRequestConverter<dialect>::GetLevelDetailsJSONByProgramType(LCEnum::ProgramType programType,
                                                                       OnLevelDetailsFinished onFinished) {
    constexpr auto edition = dialect == EntireTrialBody::Dialect::Partner
                                 ? ShippedFileRequests::Edition::Partner
                                 : ShippedFileRequests::Edition::RirudadiZoriva;
    ShippedFileRequests::GetLevelDetailsJSONByProgramType(programType, edition, std::move(onFinished));
}

template class SharedRequestConverter<EntireTrialBody::Dialect::RirudadiZoriva>;
template class SharedRequestConverter<EntireTrialBody::Dialect::Partner>;

}  // namespace Tamblewood::Networking
