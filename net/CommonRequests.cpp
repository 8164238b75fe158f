/*
 * Builds the server requests that converters can share and hands each one to the HTTP front passed
 * in by the caller. An operation gathers its fields from its arguments and from RequestValues,
 * read afresh at the time of the call, then goes through one of the small senders at the end
 * (PostForm, PostJson, PutJson, Get). Each sender first checks through HasFront that there is a
 * front, then moves the callbacks into it. A request that can't be built, or that has no front,
 * goes to RequestRefusal with the failure callback instead, and nothing is sent. No state is kept
 * here between calls.
 */
#include "net/CommonRequests.h"

#include <utility>

#include "core/GameDataConstant.h"
#include "net/RequestRefusal.h"
#include "net/RequestValues.h"

namespace Tamblewood::Networking {
namespace {

// Every request in these senders passes this same manager type, so the front can't tell the
// operations apart by it; the operation name is used only for refusals.
constexpr auto kUnknown = GameDataConstant::ManagerType::Unknown;

// Wraps a finished JSON text in the optional that the front's text-body calls take, moving the
// string so that a long list of results isn't copied again.
std::optional<std::string> Text(std::string value) { return std::optional<std::string>(std::move(value)); }

// The fields of the catalogue lists: the session, the language and the program.
FormParams CatalogueFields() {
    // Built anew on each call, so a new session token or a changed language shows up in the next
    // catalogue request without any reset here.
    return {{"token", RequestValues::Token()},
            {"lang", RequestValues::ApiLangCode()},
            {"product", RequestValues::ProductTag()}};
}

}  // namespace

// --- Version and account ----------------------------------------------------------------------

void CommonRequests::VersionCheck(NetworkManager* front, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure) {
    // This form carries no session token. The language is the ApiLangCode form, as in the
    // catalogue requests, and the platform name is copied into a string because form values own
    // their text.
    PostForm(front, "VersionCheck", ApiUrl("version"),
             {{"os_ver", RequestValues::OperatingSystem()},
              {"appVersion", RequestValues::ApplicationVersion()},
              {"platform", std::string(PlatformName)},
              {"lang", RequestValues::ApiLangCode()},
              {"appBundleID", RequestValues::BundleId()},
              {"isFirstTime", RequestValues::IsFirstTime()}},
             std::move(onSuccess), std::move(onFailure));
}

// Sends one set of credential fields to whichever path the caller names, so operations that differ
// only in endpoint share it. The operation name must match the calling operation, since a refusal
// reports it. The token held before the call goes out as guestToken, not as token.
void CommonRequests::UserCredentials(NetworkManager* front, std::string_view operation, std::string_view path,
                                     const std::string& username, const std::string& password,
                                     const std::string& loginType, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure) {
    PostForm(front, operation, ApiUrl(path),
             {{"username", username},
              {"password", password},
              {"loginType", loginType},
              {"userType", std::string(UserType)},
              {"guestToken", RequestValues::Token()},
              {"uniqueID", RequestValues::UniqueId()}},
             std::move(onSuccess), std::move(onFailure));
}

// Takes care with two different tokens: the field named token holds the caller's access token,
// while the session's own token travels as guestToken. Swapping them would still compile, as both
// are plain strings.
void CommonRequests::EdmodoUserLogin(NetworkManager* front, const std::string& accessToken,
                                     const std::string& host, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure) {
    PostForm(front, "EdmodoUserLogin", ApiUrl("user/login/edmodo"),
             {{"token", accessToken},
              {"host", host},
              {"guestToken", RequestValues::Token()},
              {"uniqueID", RequestValues::UniqueId()}},
             std::move(onSuccess), std::move(onFailure));
}

// The three fixed fields always go; the list is a named variable, not written inline as in the
// other logins, so that the proof fields can be appended before it is moved into the sender.
void CommonRequests::GoogleLogin(NetworkManager* front, const GoogleAuthCode& authCode,
                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    FormParams fields{{"auth_code", authCode.code},
                      {"guestToken", RequestValues::Token()},
                      {"uniqueID", RequestValues::UniqueId()}};
    // The desktop's code is redeemed only with the proof key and the address it was sent to.
    if (authCode.HasProofKey()) {
        // The verifier and the address are added as a pair or not at all. Without a proof key
        // neither key appears in the form, rather than appearing with an empty value.
        fields.push_back({"code_verifier", authCode.codeVerifier});
        fields.push_back({"redirect_uri", authCode.redirectUri});
    }
    PostForm(front, "GoogleLogin", ApiUrl("user/login/google"), std::move(fields), std::move(onSuccess),
             std::move(onFailure));
}

void CommonRequests::GuestLogin(NetworkManager* front, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure) {
    // Only the unique id is sent: unlike the other logins, this one passes on no earlier token as
    // guestToken.
    PostForm(front, "GuestLogin", ApiUrl("user/login/guest"), {{"uniqueID", RequestValues::UniqueId()}},
             std::move(onSuccess), std::move(onFailure));
}

void CommonRequests::GetUserProfile(NetworkManager* front, OnDownloadSuccess onSuccess,
                                    OnDownloadFailure onFailure) {
    PostForm(front, "GetUserProfile", ApiUrl("user/profile"), {{"token", RequestValues::Token()}},
             std::move(onSuccess), std::move(onFailure));
}

// Uses the same path as GetUserProfile, so the HTTP method alone separates the two: POST there
// reads the profile, PUT here changes it. The nickname argument is sent under the key displayName.
void CommonRequests::UpdateGenderAndName(NetworkManager* front, const std::string& gender,
                                         const std::string& nickname, OnDownloadSuccess onSuccess,
                                         OnDownloadFailure onFailure) {
    JsonBody body;
    body.Add("token", RequestValues::Token()).Add("displayName", nickname).Add("gender", gender);
    PutJson(front, "UpdateGenderAndName", ApiUrl("user/profile"), body, std::move(onSuccess),
            std::move(onFailure));
}

// --- Catalogue and developer requests ---------------------------------------------------------

void CommonRequests::GetLevelAndStageList(NetworkManager* front, OnDownloadSuccess onSuccess,
                                          OnDownloadFailure onFailure) {
    PostForm(front, "GetLevelAndStageList", ApiUrl("global/main"), CatalogueFields(), std::move(onSuccess),
             std::move(onFailure));
}

void CommonRequests::GetLevelList(NetworkManager* front, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure) {
    PostForm(front, "GetLevelList", ApiUrl("question/level/list"), CatalogueFields(), std::move(onSuccess),
             std::move(onFailure));
}

void CommonRequests::GetStageList(NetworkManager* front, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure) {
    // The level isn't a parameter: it is whatever level is chosen when this runs, so the choice
    // has to be made before the call. It is read once, so the logged id and the sent id can't
    // differ.
    const int levelId = RequestValues::ChosenLevelId();
    TWLOG_Normal("GetStageList: chosen level id " + std::to_string(levelId), Category::Network);
    // Holds the catalogue fields plus levelId. A field added to CatalogueFields doesn't reach this
    // list, so a change common to all the catalogue requests has to be made here as well.
    PostForm(front, "GetStageList", ApiUrl("question/stage/list"),
             {{"token", RequestValues::Token()},
              {"levelId", std::to_string(levelId)},
              {"lang", RequestValues::ApiLangCode()},
              {"product", RequestValues::ProductTag()}},
             std::move(onSuccess), std::move(onFailure));
}

void CommonRequests::GetQuestionDetail(NetworkManager* front, int questionId, OnDownloadSuccess onSuccess,
                                       OnDownloadFailure onFailure) {
    PostForm(front, "GetQuestionDetail", ApiUrl("question/detail"),
             {{"token", RequestValues::Token()}, {"questionId", std::to_string(questionId)}},
             std::move(onSuccess), std::move(onFailure));
}

void CommonRequests::GetTeacherAssignedQuestions(NetworkManager* front, const std::string& groupUniqueId,
                                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    PostForm(front, "GetTeacherAssignedQuestions", ApiUrl("collaboration/getGroupDetails"),
             {{"token", RequestValues::Token()}, {"groupUniqueId", groupUniqueId}}, std::move(onSuccess),
             std::move(onFailure));
}

void CommonRequests::GetAllQuestions(NetworkManager* front, const std::string& levelFilter,
                                     const std::string& stageFilter, OnDownloadSuccess onSuccess,
                                     OnDownloadFailure onFailure) {
    // The one request here that names an authorization of its own; the other forms leave
    // PostForm's default. It has no token field, and both filters are sent even when they are
    // empty.
    PostForm(front, "GetAllQuestions", ApiUrl("privateUse/getAllQuestions"),
             {{"levelId", levelFilter}, {"stageId", stageFilter}}, std::move(onSuccess), std::move(onFailure),
             Authorization::DeveloperCredential);
}

void CommonRequests::GetLevelFromServerDevelopment(NetworkManager* front, const std::string& level,
                                                   OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    // The level is appended to the base address exactly as given, with no separator or escaping
    // added here, so the caller's text must already fit at that point of the address.
    Get(front, "GetLevelFromServerDevelopment", GameDataConstant::GetLevelURL() + level, std::move(onSuccess),
        std::move(onFailure));
}

void CommonRequests::GetAllLevels(NetworkManager* front, OnDownloadSuccess onSuccess,
                                  OnDownloadFailure onFailure) {
    Get(front, "GetAllLevels", GameDataConstant::GetAllLevelURL(), std::move(onSuccess),
        std::move(onFailure));
}

// --- Results ----------------------------------------------------------------------------------

void CommonRequests::SendResultToServer(NetworkManager* front, int questionId, const std::string& status,
                                        const std::string& trialsJson, const std::string& difficulty,
                                        OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    JsonBody body;
    // The question id goes in as a JSON number, whereas the form requests send it as text. The
    // language comes from PlainLangCode, not from the ApiLangCode used by the forms.
    body.Add("token", RequestValues::Token())
        .AddNumber("questionId", questionId)
        .Add("status", status)
        .Add("lang", RequestValues::PlainLangCode());
    // An empty difficulty leaves the key out altogether, so the server sees no difficulty rather
    // than an empty one.
    if (!difficulty.empty()) body.Add("difficulty", difficulty);
    // The attempts arrive as the text of a JSON object whose members join the body beside token
    // and questionId, not under a key of their own. Text that isn't an object ends the call here;
    // the half-filled body is local and is simply dropped.
    if (!body.AddMembersOf(trialsJson)) {
        RequestRefusal::Refuse("SendResultToServer", "the attempts are not the text of a JSON object",
                               std::move(onFailure));
        return;
    }
    PostJson(front, "SendResultToServer", ApiUrl("result/entireRoundAnswer"), body, std::move(onSuccess),
             std::move(onFailure));
}

void CommonRequests::SendResultToServer(NetworkManager* front, Dialect dialect,
                                        const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                        OnDownloadFailure onFailure) {
    // The whole body comes from the record, in the dialect that the converter asks for. No value
    // means that the record's attempts couldn't be read as a JSON object, so this must be checked
    // before the body is dereferenced below.
    std::optional<JsonBody> body = EntireTrialBody::Build(entireTrial, {dialect, false, false, {}});
    if (!body) {
        RequestRefusal::Refuse("SendResultToServer",
                               "the record's attempts are not the text of a JSON object",
                               std::move(onFailure));
        return;
    }
    PostJson(front, "SendResultToServer", ApiUrl("result/entireRoundAnswer"), *body, std::move(onSuccess),
             std::move(onFailure));
}

void CommonRequests::UserLogout(NetworkManager* front, Dialect dialect,
                                const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure) {
    // Queued records travel with the logout itself, so a record that can't be built stops the
    // logout too, and the failure callback reports it. With an empty queue the body is just the
    // token.
    SendSavedRecords(front, "UserLogout", "user/logout", false, dialect, entireTrialList,
                     std::move(onSuccess), std::move(onFailure));
}

void CommonRequests::PostUserProgress(NetworkManager* front, Dialect dialect,
                                      const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                      OnDownloadFailure onFailure) {
    // The true flag adds the product field, which the logout and the offline sync leave out.
    SendSavedRecords(front, "PostUserProgress", "global/userProgress", true, dialect, entireTrialList,
                     std::move(onSuccess), std::move(onFailure));
}

void CommonRequests::SyncDataToServer(NetworkManager* front, Dialect dialect,
                                      const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                      OnDownloadFailure onFailure) {
    SendSavedRecords(front, "SyncDataToServer", "result/offlineData", false, dialect, entireTrialList,
                     std::move(onSuccess), std::move(onFailure));
}

// The shared path of the three operations that upload queued records. It is all or nothing: if one
// of five records can't be built, none of the five is sent.
void CommonRequests::SendSavedRecords(NetworkManager* front, std::string_view operation,
                                      std::string_view path, bool withProduct, Dialect dialect,
                                      const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                      OnDownloadFailure onFailure) {
    JsonBody body;
    body.Add("token", RequestValues::Token());
    if (withProduct) body.Add("product", RequestValues::ProductTag());
    // An empty list isn't an error: the request still goes out, but without a resultList key. For
    // PostUserProgress that leaves token and product.
    if (!entireTrialList.empty()) {
        // Filled in by BuildSavedList to name the record that it refused; the value is read only
        // on that failure path.
        int refusedRecordId = 0;
        std::optional<std::vector<JsonBody>> saved =
            EntireTrialBody::BuildSavedList(entireTrialList, dialect, &refusedRecordId);
        if (!saved) {
            // Nothing is sent, so the caller keeps every queued record for a later try.
            RequestRefusal::Refuse(operation,
                                   "the attempts of queued record " + std::to_string(refusedRecordId) +
                                       " are not the text of a JSON object",
                                   std::move(onFailure));
            return;
        }
        body.AddBodies("resultList", *saved);
    }
    PostJson(front, operation, ApiUrl(path), body, std::move(onSuccess), std::move(onFailure));
}

void CommonRequests::UpdateResultDifficulty(NetworkManager* front, int resultId,
                                            const std::string& difficulty, OnDownloadSuccess onSuccess,
                                            OnDownloadFailure onFailure) {
    // Unlike SendResultToServer, which drops an empty difficulty, this form sends the difficulty
    // as given.
    PostForm(front, "UpdateResultDifficulty", ApiUrl("result/updateDifficulty"),
             {{"token", RequestValues::Token()},
              {"resultId", std::to_string(resultId)},
              {"difficulty", difficulty}},
             std::move(onSuccess), std::move(onFailure));
}

// --- Handing a request to the front -----------------------------------------------------------

std::string CommonRequests::ApiUrl(std::string_view path) {
    // Paths are written without a leading slash, so the base address has to end with the
    // separator.
    return GameDataConstant::APIBaseURL() + std::string(path);
}

// Takes the failure callback by reference so that it is consumed only on refusal. With a front it
// is left untouched for the sender to pass on; without one it has been moved away, so a sender
// must return at once on false. The success callback is then never called.
bool CommonRequests::HasFront(NetworkManager* front, std::string_view operation,
                              OnDownloadFailure& onFailure) {
    if (front) return true;
    RequestRefusal::Refuse(operation, "the converter has no HTTP front", std::move(onFailure));
    return false;
}

void CommonRequests::PostForm(NetworkManager* front, std::string_view operation, std::string url,
                              FormParams fields, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure,
                              Authorization authorization) {
    // The check has to come before the moves below, since it may still need the failure callback.
    // The same order holds in each sender.
    if (!HasFront(front, operation, onFailure)) return;
    front->PostRequest(kUnknown, std::move(url), std::optional<FormParams>(std::move(fields)),
                       std::move(onSuccess), std::move(onFailure), true, authorization);
}

void CommonRequests::PostJson(NetworkManager* front, std::string_view operation, std::string url,
                              const JsonBody& body, OnDownloadSuccess onSuccess,
                              OnDownloadFailure onFailure) {
    if (!HasFront(front, operation, onFailure)) return;
    // The empty argument after the text is the place of a second, optional value that a JSON post
    // doesn't use. The body is turned into text only once a front is known to exist.
    front->PostRequest(kUnknown, std::move(url), Text(body.Text()), std::nullopt, std::move(onSuccess),
                       std::move(onFailure), true);
}

void CommonRequests::PutJson(NetworkManager* front, std::string_view operation, std::string url,
                             const JsonBody& body, OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (!HasFront(front, operation, onFailure)) return;
    front->PutRequest(kUnknown, std::move(url), Text(body.Text()), std::move(onSuccess), std::move(onFailure),
                      true);
}

void CommonRequests::Get(NetworkManager* front, std::string_view operation, std::string url,
                         OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (!HasFront(front, operation, onFailure)) return;
    front->GetRequest(kUnknown, std::move(url), std::nullopt, std::move(onSuccess), std::move(onFailure),
                      true);
}

void CommonRequests::PostEmpty(NetworkManager* front, std::string_view operation, std::string url,
                               OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (!HasFront(front, operation, onFailure)) return;
    // The optional is empty, which says that there is no form at all; an optional holding an empty
    // list would say that there is a form without fields. Its type is spelled out to match the
    // form variant that PostForm calls.
    front->PostRequest(kUnknown, std::move(url), std::optional<FormParams>(), std::move(onSuccess),
                       std::move(onFailure), true);
}

}  // namespace Tamblewood::Networking
