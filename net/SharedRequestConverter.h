// The operations that both request converters send alike (version, account, profile, catalogue,
// developer and result requests, and the shipped-file reads), written once for both. The dialect
// chooses the trial body of the records these requests carry and the shipped level-details
// files. The two converters derive from its two instances; the operations that only the Rirudadi
// Zoriva converter offers stay refused by the interface's default here. A component base; main
// thread only.
#pragma once

#include "net/APICallRequestConverterBase.h"
#include "net/EntireTrialBody.h"

namespace Tamblewood::Networking {

template <EntireTrialBody::Dialect dialect>
class SharedRequestConverter : public APICallRequestConverterBase {
public:
    void VersionCheck(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetLevelFromServerDevelopment(const std::string& level, OnDownloadSuccess onSuccess,
                                       OnDownloadFailure onFailure) override;
    void GetAllLevels(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void UserLogin(const std::string& username, const std::string& password, const std::string& loginType,
                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void EdmodoUserLogin(const std::string& accessToken, const std::string& host, OnDownloadSuccess onSuccess,
                         OnDownloadFailure onFailure) override;
    void GoogleLogin(const GoogleAuthCode& authCode, OnDownloadSuccess onSuccess,
                     OnDownloadFailure onFailure) override;
    void UserLogout(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                    OnDownloadFailure onFailure) override;
    void GuestLogin(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetUserProfile(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void UpdateGenderAndName(const std::string& gender, const std::string& nickname,
                             OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetLevelAndStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void PostUserProgress(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                          OnDownloadFailure onFailure) override;
    void GetLevelList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetQuestionDetail(int questionId, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void SendResultToServer(int questionId, const std::string& status, const std::string& trialsJson,
                            const std::string& difficulty, OnDownloadSuccess onSuccess,
                            OnDownloadFailure onFailure) override;
    void SendResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                            OnDownloadFailure onFailure) override;
    void SyncDataToServer(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                          OnDownloadFailure onFailure) override;
    void UpdateResultDifficulty(int resultId, const std::string& difficulty, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure) override;
    void GetAllQuestions(const std::string& levelFilter, const std::string& stageFilter,
                         OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) override;
    void GetTeacherAssignedQuestions(const std::string& groupUniqueId, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure) override;
    void GetStageImageByRelativePath(const std::string& imageRelativePath, LangType langType,
                                     OnPictureFinished onFinished) override;
    void GetLevelDetailsJSONByProgramType(LCEnum::ProgramType programType,
                                          OnLevelDetailsFinished onFinished) override;

protected:
    SharedRequestConverter() = default;
};

extern template class SharedRequestConverter<EntireTrialBody::Dialect::RirudadiZoriva>;
extern template class SharedRequestConverter<EntireTrialBody::Dialect::Partner>;

}  // namespace Tamblewood::Networking
