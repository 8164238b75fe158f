/*
 * Gives a request converter its default behaviour: an operation that a subclass does not override
 * is refused, so the caller gets an answer instead of waiting for one. Awake first ties the
 * converter to the NetworkManager on its own object, and PostTWLog, the one operation here that
 * sends anything, posts through it. The other operations hand their name and the text of
 * NotOffered to RequestRefusal and ignore their remaining arguments. Those with a failure callback
 * go through Refuse; the two with a single finishing callback go through RefuseAndCall and deliver
 * an empty value.
 */
#include "net/APICallRequestConverterBase.h"

#include <utility>

#include "net/NetworkManager.h"
#include "net/RequestRefusal.h"
#include "platform/engine/GameObject.h"

namespace Tamblewood::Networking {

// Reuses a NetworkManager already on the object and adds one only if there is none, so facade and
// converter share a single front.
void APICallRequestConverterBase::Awake() {
    // A repeated call keeps the manager already found.
    if (networkManager) return;
    NetworkManager* front = Owner().GetComponent<NetworkManager>();
    // AddComponent gives a reference, hence the address. Skipping the lookup before it would put a
    // second manager on an object that already has one.
    if (!front) front = &Owner().AddComponent<NetworkManager>();
    // Kept as an engine Ref instead of a bare pointer; users take the pointer with Get and test it
    // before use.
    networkManager = tw::engine::Ref<NetworkManager>(front);
}

// Name is answered by the actual converter, so an inherited refusal still names the subclass, for
// example "KVQAPICallRequestConverter does not offer this call". The warning puts the operation's
// name and "was not sent" in front of it.
std::string APICallRequestConverterBase::NotOffered() const {
    return std::string(Name()) + " does not offer this call";
}

// The same for converters that do not override it: the log type alone decides the address, and the
// body is passed on as it was given.
void APICallRequestConverterBase::PostTWLog(TWLogAnalyticsDetails::LogType twLogType,
                                            const std::string& bodyString, OnDownloadSuccess onSuccess,
                                            OnDownloadFailure onFailure) {
    NetworkManager* front = networkManager.Get();
    // The front is missing if Awake has not run, for example. The caller then gets a refusal with
    // its own reason, not the one for an operation that is not offered.
    if (!front) {
        RequestRefusal::Refuse("PostTWLog", std::string(Name()) + " has no HTTP front", std::move(onFailure));
        // Leaving here is essential: the failure callback has been moved away and the front is
        // null, so going on would dereference it.
        return;
    }
    // The body is wrapped in an optional that is always filled, so an empty string is still passed
    // as a body and not as a missing one. Both callbacks are moved into the request and must not
    // be used afterwards.
    front->PostRequest(GameDataConstant::ManagerType::Unknown,
                       TWLogAnalyticsDetails::GetAPIPostURL(twLogType),
                       std::optional<std::string>(bodyString), std::nullopt, std::move(onSuccess),
                       std::move(onFailure), true);
}

// The pattern for the refusals that follow: the success callback is dropped without being called,
// and the failure callback is moved on to be run in a later frame. Commented-out names mark the
// arguments that play no part.
void APICallRequestConverterBase::VersionCheck(OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("VersionCheck", NotOffered(), std::move(onFailure));
}

// The operation name is a literal that nothing ties to the method, so renaming the method means
// changing the text as well, or the log and the failure message will name a call that does not
// exist.
void APICallRequestConverterBase::GetLevelFromServerDevelopment(const std::string& /*level*/,
                                                                OnDownloadSuccess /*onSuccess*/,
                                                                OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetLevelFromServerDevelopment", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GetAllLevels(OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetAllLevels", NotOffered(), std::move(onFailure));
}

// User name and password are not read, and the refusal text is built from the operation and
// converter names alone, so neither ends up in the log.
void APICallRequestConverterBase::UserLogin(const std::string& /*username*/, const std::string& /*password*/,
                                            const std::string& /*loginType*/, OnDownloadSuccess /*onSuccess*/,
                                            OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("UserLogin", NotOffered(), std::move(onFailure));
}

// A separate operation with its own refusal; a subclass that supports UserLogin does not gain this
// one through it.
void APICallRequestConverterBase::EdmodoUserLogin(const std::string& /*accessToken*/,
                                                  const std::string& /*host*/,
                                                  OnDownloadSuccess /*onSuccess*/,
                                                  OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("EdmodoUserLogin", NotOffered(), std::move(onFailure));
}

// The code is left unread, so a refused call does not use it up.
void APICallRequestConverterBase::GoogleLogin(const GoogleAuthCode& /*authCode*/,
                                              OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GoogleLogin", NotOffered(), std::move(onFailure));
}

// The trials in the list are neither sent nor changed: a refused logout uploads nothing, and the
// caller still holds them.
void APICallRequestConverterBase::UserLogout(const EntireTrialList& /*entireTrialList*/,
                                             OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("UserLogout", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GuestLogin(OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GuestLogin", NotOffered(), std::move(onFailure));
}

// Called directly on a converter, this gives the general reason. Through the facade, the tests
// expect a different wording for this call on the partner converter, so the two texts should not
// be assumed equal.
void APICallRequestConverterBase::SchoolStudentGuestLogin(const std::string& /*schoolName*/,
                                                          const std::string& /*studentName*/,
                                                          OnDownloadSuccess /*onSuccess*/,
                                                          OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SchoolStudentGuestLogin", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GetUserProfile(OnDownloadSuccess /*onSuccess*/,
                                                 OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetUserProfile", NotOffered(), std::move(onFailure));
}

// Nothing is kept for a later attempt, so after the failure the new values exist only where the
// caller holds them.
void APICallRequestConverterBase::UpdateGenderAndName(const std::string& /*gender*/,
                                                      const std::string& /*nickname*/,
                                                      OnDownloadSuccess /*onSuccess*/,
                                                      OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("UpdateGenderAndName", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::UpdateUserProfile(const std::string& /*schoolName*/,
                                                    const std::string& /*studentName*/,
                                                    OnDownloadSuccess /*onSuccess*/,
                                                    OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("UpdateUserProfile", NotOffered(), std::move(onFailure));
}

// Does not fall back on GetLevelList and GetStageList, nor they on it. A subclass that supports
// the combined call and the single ones has to override all three.
void APICallRequestConverterBase::GetLevelAndStageList(OnDownloadSuccess /*onSuccess*/,
                                                       OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetLevelAndStageList", NotOffered(), std::move(onFailure));
}

// The list is not inspected, so an empty one is refused as well and does not count as a trivial
// success.
void APICallRequestConverterBase::PostUserProgress(const EntireTrialList& /*entireTrialList*/,
                                                   OnDownloadSuccess /*onSuccess*/,
                                                   OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("PostUserProgress", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GetLevelList(OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetLevelList", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GetStageList(OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetStageList", NotOffered(), std::move(onFailure));
}

// With id 57 on a converter that overrides nothing, the warning reads "GetQuestionDetail was not
// sent: APICallRequestConverterBase does not offer this call". The id is not part of it.
void APICallRequestConverterBase::GetQuestionDetail(int /*questionId*/, OnDownloadSuccess /*onSuccess*/,
                                                    OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetQuestionDetail", NotOffered(), std::move(onFailure));
}

// Shares its name with the overload that takes a whole trial, and both refuse under that name, so
// the log does not tell which was called. A subclass that declares just one of them also hides the
// other for calls made through the subclass type.
void APICallRequestConverterBase::SendResultToServer(int /*questionId*/, const std::string& /*status*/,
                                                     const std::string& /*trialsJson*/,
                                                     const std::string& /*difficulty*/,
                                                     OnDownloadSuccess /*onSuccess*/,
                                                     OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SendResultToServer", NotOffered(), std::move(onFailure));
}

// Does not unpack the trial and pass it to the other overload, so overriding that one leaves this
// one refused.
void APICallRequestConverterBase::SendResultToServer(const EntireTrial& /*entireTrial*/,
                                                     OnDownloadSuccess /*onSuccess*/,
                                                     OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SendResultToServer", NotOffered(), std::move(onFailure));
}

// Touches no log row: trials that the caller has already marked as in progress keep that state
// when the call is refused.
void APICallRequestConverterBase::SyncDataToServer(const EntireTrialList& /*entireTrialList*/,
                                                   OnDownloadSuccess /*onSuccess*/,
                                                   OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SyncDataToServer", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::UpdateResultDifficulty(int /*resultId*/, const std::string& /*difficulty*/,
                                                         OnDownloadSuccess /*onSuccess*/,
                                                         OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("UpdateResultDifficulty", NotOffered(), std::move(onFailure));
}

// The filters are not looked at, so a filter that would match nothing and a valid one end in the
// same failure.
void APICallRequestConverterBase::GetAllQuestions(const std::string& /*levelFilter*/,
                                                  const std::string& /*stageFilter*/,
                                                  OnDownloadSuccess /*onSuccess*/,
                                                  OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetAllQuestions", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GetTeacherAssignedQuestions(const std::string& /*groupUniqueId*/,
                                                              OnDownloadSuccess /*onSuccess*/,
                                                              OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetTeacherAssignedQuestions", NotOffered(), std::move(onFailure));
}

// There is no failure callback to refuse with, so the outcome is told by the value: an empty
// optional means no picture.
void APICallRequestConverterBase::GetStageImageByRelativePath(const std::string& /*imageRelativePath*/,
                                                              LangType /*langType*/,
                                                              OnPictureFinished onFinished) {
    // The callback is moved into the closure because the refusal runs it after this method has
    // returned, when a reference to the parameter would no longer be valid.
    RequestRefusal::RefuseAndCall("GetStageImageByRelativePath", NotOffered(),
                                  [onFinished = std::move(onFinished)] {
                                      // The caller may pass an empty callback, and then nothing is
                                      // called.
                                      if (onFinished) onFinished(std::nullopt);
                                  });
}

// Works like the picture request, but the empty value is a null pointer, so a receiver has to test
// the collection before it uses it.
void APICallRequestConverterBase::GetLevelDetailsJSONByProgramType(LCEnum::ProgramType /*programType*/,
                                                                   OnLevelDetailsFinished onFinished) {
    RequestRefusal::RefuseAndCall("GetLevelDetailsJSONByProgramType", NotOffered(),
                                  [onFinished = std::move(onFinished)] {
                                      // The null goes through the same callback as a loaded
                                      // collection would, so the receiver hears the end of the
                                      // call exactly once.
                                      if (onFinished) onFinished(nullptr);
                                  });
}

void APICallRequestConverterBase::GetClassroomLevelAndChapterJson(OnDownloadSuccess /*onSuccess*/,
                                                                  OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetClassroomLevelAndChapterJson", NotOffered(), std::move(onFailure));
}

// The lesson id is not checked, so the failure says nothing about whether such a lesson exists.
void APICallRequestConverterBase::GetClassroomMaterialListJson(int /*lessonId*/,
                                                               OnDownloadSuccess /*onSuccess*/,
                                                               OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetClassroomMaterialListJson", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GetClassroomMaterialDetailJson(const std::string& /*uuid*/,
                                                                 OnDownloadSuccess /*onSuccess*/,
                                                                 OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetClassroomMaterialDetailJson", NotOffered(), std::move(onFailure));
}

// Map and answer come in by reference and are not copied, so a refusal keeps no trace of them. A
// caller that wants to try again must hold on to both.
void APICallRequestConverterBase::SendUserCreatedMapToServer(
    int /*trapCount*/, int /*goodCrystalCount*/, const nlohmann::json& /*mapJson*/,
    const nlohmann::json& /*answerJson*/, const std::string& /*creatorName*/,
    const std::string& /*creatorEmail*/, OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SendUserCreatedMapToServer", NotOffered(), std::move(onFailure));
}

// The page address comes after the callbacks, unlike the arguments of the other operations.
// Leaving it out or giving one makes no difference to the refusal.
void APICallRequestConverterBase::GetCreativeSpaceQuestionList(
    OnDownloadSuccess /*onSuccess*/, OnDownloadFailure onFailure,
    const std::optional<std::string>& /*pageUrl*/) {
    RequestRefusal::Refuse("GetCreativeSpaceQuestionList", NotOffered(), std::move(onFailure));
}

// Not derived from the ordinary question list: a subclass that overrides that list still refuses
// this call until it overrides this one too.
void APICallRequestConverterBase::GetCreativeSpacePopularQuestionList(OnDownloadSuccess /*onSuccess*/,
                                                                      OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetCreativeSpacePopularQuestionList", NotOffered(), std::move(onFailure));
}

// The id is text where GetQuestionDetail takes a number, so an id with letters in it can be passed
// without conversion.
void APICallRequestConverterBase::GetCreativeSpaceQuestionDetail(const std::string& /*uniqueId*/,
                                                                 OnDownloadSuccess /*onSuccess*/,
                                                                 OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetCreativeSpaceQuestionDetail", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::SendCreativeSpaceQuestionResultToServer(const std::string& /*playerName*/,
                                                                          const EntireTrial& /*entireTrial*/,
                                                                          OnDownloadSuccess /*onSuccess*/,
                                                                          OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SendCreativeSpaceQuestionResultToServer", NotOffered(), std::move(onFailure));
}

// The success callback has a type of its own, but the failure callback is the usual one, so the
// plain Refuse is enough and the success type does not matter.
void APICallRequestConverterBase::GetClassroomCollaborationQuestionDetail(int /*players*/,
                                                                          const std::string& /*difficulty*/,
                                                                          OnMapDataSuccess /*onSuccess*/,
                                                                          OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetClassroomCollaborationQuestionDetail", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::GetClassroomQuestionList(const std::string& /*uuid*/,
                                                           OnDownloadSuccess /*onSuccess*/,
                                                           OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetClassroomQuestionList", NotOffered(), std::move(onFailure));
}

// Separate from GetQuestionDetail, so overriding the numeric version does not make questions with
// a text id available.
void APICallRequestConverterBase::GetClassroomQuestionDetail(const std::string& /*uuid*/,
                                                             OnDownloadSuccess /*onSuccess*/,
                                                             OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetClassroomQuestionDetail", NotOffered(), std::move(onFailure));
}

// The trial is left as it was and nothing here marks it as sent, so the caller learns from the
// failure alone that it has not reached the server.
void APICallRequestConverterBase::SendClassroomResultToServer(const EntireTrial& /*entireTrial*/,
                                                              OnDownloadSuccess /*onSuccess*/,
                                                              OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SendClassroomResultToServer", NotOffered(), std::move(onFailure));
}

// One of the calls that the facade tests expect to be refused on the partner converter with the
// facade's own reason. This default answers when a converter is called directly.
void APICallRequestConverterBase::GetStudentGameReportList(OnDownloadSuccess /*onSuccess*/,
                                                           OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetStudentGameReportList", NotOffered(), std::move(onFailure));
}

void APICallRequestConverterBase::RequestVerifyEmail(OnDownloadSuccess /*onSuccess*/,
                                                     OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("RequestVerifyEmail", NotOffered(), std::move(onFailure));
}

// Takes the same arguments as UserLogin but never tries a login in its place: the refusal creates
// no account and leaves the credentials unread.
void APICallRequestConverterBase::Register(const std::string& /*username*/, const std::string& /*password*/,
                                           const std::string& /*loginType*/, OnDownloadSuccess /*onSuccess*/,
                                           OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("Register", NotOffered(), std::move(onFailure));
}

// A refusal arrives as a failure, not as an empty list, so a caller can tell an unavailable list
// from a classroom without students.
void APICallRequestConverterBase::GetCollabClassroomStudentList(OnDownloadSuccess /*onSuccess*/,
                                                                OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("GetCollabClassroomStudentList", NotOffered(), std::move(onFailure));
}

}  // namespace Tamblewood::Networking
