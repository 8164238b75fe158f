// The Rirudadi Zoriva converter's own account requests (the campaign's guest login and profile
// update, the sign-up, the verification e-mail); the requests it shares with the partner converter
// are in SharedRequestConverter.cpp, its classroom, Zizozuro Dedaz and report requests in
// LCAPICallRequestConverterClassroom.cpp.
#include "net/LCAPICallRequestConverter.h"

#include <utility>

#include "core/GameDataConstant.h"
#include "net/CommonRequests.h"
#include "net/EntireTrialBody.h"
#include "net/RequestValues.h"

namespace Tamblewood::Networking {
namespace {

constexpr auto kDialect = EntireTrialBody::Dialect::RirudadiZoriva;

// {"code": the campaign code, "schoolName": ...}: the branded event's enrolment.
JsonBody CampaignEnrolment(const std::string& schoolName) {
    JsonBody campaign;
    campaign.Add("code", tw::core::GameDataConstant::tinkerweekKey2019).Add("schoolName", schoolName);
    return campaign;
}

}  // namespace

std::optional<JsonBody> LCAPICallRequestConverter::ConstructEntireTrialJSONNode(
    const EntireTrial& entireTrial, bool isSavedData, bool isCreativeSpace, const std::string& userName) {
    return EntireTrialBody::Build(entireTrial, {kDialect, isSavedData, isCreativeSpace, userName});
}

// --- Account requests only this converter offers -----------------------------------------------

void LCAPICallRequestConverter::Register(const std::string& username, const std::string& password,
                                         const std::string& loginType, OnDownloadSuccess onSuccess,
                                         OnDownloadFailure onFailure) {
    CommonRequests::UserCredentials(GetNetworkManager(), "Register", "user/register", username, password,
                                    loginType, std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::SchoolStudentGuestLogin(const std::string& schoolName,
                                                        const std::string& studentName,
                                                        OnDownloadSuccess onSuccess,
                                                        OnDownloadFailure onFailure) {
    JsonBody campaign = CampaignEnrolment(schoolName);
    campaign.Add("studentName", studentName);
    // The enrolment travels as JSON text inside a form field.
    CommonRequests::PostForm(GetNetworkManager(), "SchoolStudentGuestLogin",
                             CommonRequests::ApiUrl("user/login/guest"),
                             {{"uniqueID", RequestValues::UniqueId()}, {"forCampaign", campaign.Text()}},
                             std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::UpdateUserProfile(const std::string& schoolName,
                                                  const std::string& studentName, OnDownloadSuccess onSuccess,
                                                  OnDownloadFailure onFailure) {
    JsonBody body;
    body.Add("token", RequestValues::Token())
        .Add("displayName", studentName)
        .AddBody("forCampaign", CampaignEnrolment(schoolName));
    CommonRequests::PutJson(GetNetworkManager(), "UpdateUserProfile", CommonRequests::ApiUrl("user/profile"),
                            body, std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::RequestVerifyEmail(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    CommonRequests::PostForm(GetNetworkManager(), "RequestVerifyEmail",
                             CommonRequests::ApiUrl("user/verify/email"), {{"token", RequestValues::Token()}},
                             std::move(onSuccess), std::move(onFailure));
}

}  // namespace Tamblewood::Networking
