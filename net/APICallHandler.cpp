/*
 * Routes the game's server requests to the one request converter picked for the running edition,
 * and has them refused when no converter fits. Init comes first: it puts the converter component
 * on the handler's own object and fills apiConverter, the only state these methods share. An
 * operation then asks one of three gate functions for the converter. A pointer means the call is
 * forwarded with its callbacks moved along; null means the gate has already handed the call to
 * RequestRefusal and the operation just ends. The gates differ in the converter they accept and
 * the callback shape they can answer.
 */
#include "net/APICallHandler.h"

#include <utility>

#include "net/KVQAPICallRequestConverter.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/RequestRefusal.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"

namespace Tamblewood::Networking {
namespace {

// Finds the edition's name for the log by comparing the integer value with the value-name pairs of
// the GameMode enum. A value without a pair comes out as its number, so a stray 42 gives "42" and
// the warning in Init still says which value arrived.
std::string GameModeName(GameConfigEnum::GameMode gameMode) {
    for (const auto& [value, name] : GameConfigEnum::GetValueNames("GameMode")) {
        if (value == static_cast<int>(gameMode)) return name;
    }
    return std::to_string(static_cast<int>(gameMode));
}

}  // namespace

// Adds the converter as a component of this handler's owner; apiConverter is just a handle to it.
// Call this before the first server operation, because operations made earlier are refused, not
// held back until a converter exists.
void APICallHandler::Init(GameConfigEnum::GameMode gameMode) {
    // Without this exit a second call would add another converter component to the same object and
    // point apiConverter at it. Init(KVQ) followed by Init(LearningCenter) therefore keeps the
    // partner converter and adds nothing.
    if (apiConverter) return;
    switch (gameMode) {
        // Both editions get the same converter class, so the class alone does not tell which of
        // the two is running.
        case GameConfigEnum::GameMode::LearningCenter:
        case GameConfigEnum::GameMode::Classroom:
            // The handle stores the component as its base type, which is why LCConverterOrRefuse
            // has to cast back down to reach the concrete class.
            apiConverter = tw::engine::Ref<APICallRequestConverterBase>(
                &Owner().AddComponent<LCAPICallRequestConverter>());
            break;
        // The partner publisher's edition sends only requests that both converters share (version,
        // sign-in, profile, gender and name, level and stage lists, questions, results); the
        // partner converter sends them with the partner trial body and offers none of the
        // classroom and Zizozuro Dedaz requests, which that edition has no screen for.
        case GameConfigEnum::GameMode::DUNRA:
        case GameConfigEnum::GameMode::KVQ:
            apiConverter = tw::engine::Ref<APICallRequestConverterBase>(
                &Owner().AddComponent<KVQAPICallRequestConverter>());
            break;
        // apiConverter stays empty here, so a later Init with a supported edition can still
        // choose. A game mode newly added to the enum also lands here until it gets a case of its
        // own.
        default:
            tw::engine::Console::Warning("APICallHandler.Init: the edition " + GameModeName(gameMode) +
                                         " has no request converter; every server call of this run fails "
                                         "with a general error.");
            // This must leave the method rather than break: the log line below the switch
            // dereferences apiConverter, which is empty on this path.
            return;
    }
    // Reached only by the call that made the choice, since the early exit and the default case
    // both return before it.
    TWLOG_Normal("Request converter of this run: " + std::string(apiConverter->Name()), Category::Network);
}

// Gate for operations that report through a failure callback. Null tells the caller that the
// refusal is already under way, so it must do nothing more; calling onFailure as well would report
// one failure twice. The callback is taken by const reference so that the caller still has it to
// move into the converter when the gate lets the call through.
APICallRequestConverterBase* APICallHandler::ConverterOrRefuse(std::string_view operation,
                                                               const OnDownloadFailure& onFailure) {
    // The handle is asked on each call instead of keeping a raw pointer, because it yields nothing
    // once the component is gone; calls are then refused just as they are before Init.
    if (APICallRequestConverterBase* converter = apiConverter.Get()) return converter;
    RequestRefusal::Refuse(operation, "this edition has no request converter", onFailure);
    return nullptr;
}

// Stricter gate for operations that need the concrete converter class. It returns that type, so
// the caller can use its methods without a further check.
LCAPICallRequestConverter* APICallHandler::LCConverterOrRefuse(std::string_view operation,
                                                               const OnDownloadFailure& onFailure) {
    // A dynamic_cast of a null pointer is null, so a missing converter and one of another class
    // end in the same refusal. In a KVQ run the handle yields the partner converter and the cast
    // gives null; before Init the handle itself yields null. The reason text is the same both
    // times, so it does not show whether a converter had been chosen.
    if (auto* converter = dynamic_cast<LCAPICallRequestConverter*>(apiConverter.Get())) return converter;
    {
        RequestRefusal::Refuse(operation, "only the Rirudadi Zoriva converter offers it", onFailure);
        return nullptr;
    }
}

// Gate for operations with a single callback that has no error form. The caller wraps its "no
// result" answer in deliverNone, which is handed over on refusal. When a converter exists,
// deliverNone is dropped uncalled and the converter gets the original callback instead.
APICallRequestConverterBase* APICallHandler::ConverterOrCall(std::string_view operation,
                                                             std::function<void()> deliverNone) {
    if (APICallRequestConverterBase* converter = apiConverter.Get()) return converter;
    RequestRefusal::RefuseAndCall(operation, "this edition has no request converter", std::move(deliverNone));
    return nullptr;
}

// Pattern of the forwarding methods below. The gate runs in the if condition and is done with
// onFailure before the body moves it; moving first would leave the gate a callback in an
// unspecified state, and a refusal could reach nobody. The text literal is what names the
// operation in a refusal, so keep it equal to the method name when copying the pattern.
void APICallHandler::VersionCheck(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("VersionCheck", onFailure)) {
        converter->VersionCheck(std::move(onSuccess), std::move(onFailure));
    }
}

// Text and record arguments travel by reference and the facade keeps no copy. A converter that
// needs them after this method has returned must have made its own.
void APICallHandler::GetLevelFromServerDevelopment(const std::string& level, OnDownloadSuccess onSuccess,
                                                   OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetLevelFromServerDevelopment", onFailure)) {
        converter->GetLevelFromServerDevelopment(level, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetAllLevels(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetAllLevels", onFailure)) {
        converter->GetAllLevels(std::move(onSuccess), std::move(onFailure));
    }
}

// Only the operation's name goes to the refusal, so the user name and password do not become part
// of its message.
void APICallHandler::UserLogin(const std::string& username, const std::string& password,
                               const std::string& loginType, OnDownloadSuccess onSuccess,
                               OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("UserLogin", onFailure)) {
        converter->UserLogin(username, password, loginType, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::EdmodoUserLogin(const std::string& accessToken, const std::string& host,
                                     OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("EdmodoUserLogin", onFailure)) {
        converter->EdmodoUserLogin(accessToken, host, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GoogleLogin(const GoogleAuthCode& authCode, OnDownloadSuccess onSuccess,
                                 OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GoogleLogin", onFailure)) {
        converter->GoogleLogin(authCode, std::move(onSuccess), std::move(onFailure));
    }
}

// The list is not inspected here: an empty one is forwarded like a full one, and the logout is not
// skipped for it.
void APICallHandler::UserLogout(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("UserLogout", onFailure)) {
        converter->UserLogout(entireTrialList, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GuestLogin(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GuestLogin", onFailure)) {
        converter->GuestLogin(std::move(onSuccess), std::move(onFailure));
    }
}

// Takes the stricter gate, unlike GuestLogin above. In a partner run GuestLogin is forwarded,
// while this call is refused before it reaches the converter.
void APICallHandler::SchoolStudentGuestLogin(const std::string& schoolName, const std::string& studentName,
                                             OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = LCConverterOrRefuse("SchoolStudentGuestLogin", onFailure)) {
        converter->SchoolStudentGuestLogin(schoolName, studentName, std::move(onSuccess),
                                           std::move(onFailure));
    }
}

void APICallHandler::GetUserProfile(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetUserProfile", onFailure)) {
        converter->GetUserProfile(std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::UpdateGenderAndName(const std::string& gender, const std::string& nickname,
                                         OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("UpdateGenderAndName", onFailure)) {
        converter->UpdateGenderAndName(gender, nickname, std::move(onSuccess), std::move(onFailure));
    }
}

// The profile operations do not share one gate: GetUserProfile and UpdateGenderAndName pass with
// any converter, this one needs the concrete class. A screen used in several editions must expect
// this call alone to fail.
void APICallHandler::UpdateUserProfile(const std::string& schoolName, const std::string& studentName,
                                       OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = LCConverterOrRefuse("UpdateUserProfile", onFailure)) {
        converter->UpdateUserProfile(schoolName, studentName, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetLevelAndStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetLevelAndStageList", onFailure)) {
        converter->GetLevelAndStageList(std::move(onSuccess), std::move(onFailure));
    }
}

// Forwards the records without touching their rows in the attempt-record queue; the row status is
// changed separately, through UpdateEntireTrialLogsStatus.
void APICallHandler::PostUserProgress(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                      OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("PostUserProgress", onFailure)) {
        converter->PostUserProgress(entireTrialList, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetLevelList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetLevelList", onFailure)) {
        converter->GetLevelList(std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetStageList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetStageList", onFailure)) {
        converter->GetStageList(std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetQuestionDetail(int questionId, OnDownloadSuccess onSuccess,
                                       OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetQuestionDetail", onFailure)) {
        converter->GetQuestionDetail(questionId, std::move(onSuccess), std::move(onFailure));
    }
}

// Both overloads give the gate the same name, so a refusal does not tell whether the separate
// values or a whole EntireTrial was to be sent.
void APICallHandler::SendResultToServer(int questionId, const std::string& status,
                                        const std::string& trialsJson, const std::string& difficulty,
                                        OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("SendResultToServer", onFailure)) {
        converter->SendResultToServer(questionId, status, trialsJson, difficulty, std::move(onSuccess),
                                      std::move(onFailure));
    }
}

void APICallHandler::SendResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                        OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("SendResultToServer", onFailure)) {
        converter->SendResultToServer(entireTrial, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::SyncDataToServer(const EntireTrialList& entireTrialList, OnDownloadSuccess onSuccess,
                                      OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("SyncDataToServer", onFailure)) {
        converter->SyncDataToServer(entireTrialList, std::move(onSuccess), std::move(onFailure));
    }
}

// The first argument is a result id, whereas SendResultToServer above takes a question id. Both
// are plain int, so the compiler does not catch a mix-up.
void APICallHandler::UpdateResultDifficulty(int resultId, const std::string& difficulty,
                                            OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("UpdateResultDifficulty", onFailure)) {
        converter->UpdateResultDifficulty(resultId, difficulty, std::move(onSuccess), std::move(onFailure));
    }
}

// The level filter comes before the stage filter, and swapping the two strings would still
// compile. Empty text is passed on as it is, not turned into a missing filter here.
void APICallHandler::GetAllQuestions(const std::string& levelFilter, const std::string& stageFilter,
                                     OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetAllQuestions", onFailure)) {
        converter->GetAllQuestions(levelFilter, stageFilter, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetTeacherAssignedQuestions(const std::string& groupUniqueId,
                                                 OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetTeacherAssignedQuestions", onFailure)) {
        converter->GetTeacherAssignedQuestions(groupUniqueId, std::move(onSuccess), std::move(onFailure));
    }
}

// A refusal is delivered as std::nullopt through the same callback that brings the picture, so the
// receiver has to handle an empty result and gets no error details with it.
void APICallHandler::GetStageImageByRelativePath(const std::string& imageRelativePath, LangType langType,
                                                 OnPictureFinished onFinished) {
    // The capture is a copy on purpose. The lambda stays valid even if it is called after this
    // method has returned, and onFinished itself remains whole for the converter. A capture by
    // reference would dangle in the first case, and a capture by move would leave the converter
    // without a callback.
    auto deliverNone = [onFinished] {
        // Calling an empty std::function throws std::bad_function_call, so a caller that passed no
        // callback is skipped here.
        if (onFinished) onFinished(std::nullopt);
    };
    // Moving deliverNone gives away only the lambda with its own copy. The body runs only when the
    // gate returned a converter, so the two copies of the callback are not both put to use.
    if (auto* converter = ConverterOrCall("GetStageImageByRelativePath", std::move(deliverNone))) {
        converter->GetStageImageByRelativePath(imageRelativePath, langType, std::move(onFinished));
    }
}

// Works like GetStageImageByRelativePath, except that a refusal arrives as a null pointer. The
// receiver must test the level details before reading them.
void APICallHandler::GetLevelDetailsJSONByProgramType(LCEnum::ProgramType programType,
                                                      OnLevelDetailsFinished onFinished) {
    auto deliverNone = [onFinished] {
        if (onFinished) onFinished(nullptr);
    };
    if (auto* converter = ConverterOrCall("GetLevelDetailsJSONByProgramType", std::move(deliverNone))) {
        converter->GetLevelDetailsJSONByProgramType(programType, std::move(onFinished));
    }
}

// The classroom requests from here on mostly use the general gate, which checks only that some
// converter exists. In a partner run they still reach the partner converter, and the answer is
// decided there.
void APICallHandler::GetClassroomLevelAndChapterJson(OnDownloadSuccess onSuccess,
                                                     OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetClassroomLevelAndChapterJson", onFailure)) {
        converter->GetClassroomLevelAndChapterJson(std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetClassroomMaterialListJson(int lessonId, OnDownloadSuccess onSuccess,
                                                  OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetClassroomMaterialListJson", onFailure)) {
        converter->GetClassroomMaterialListJson(lessonId, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetClassroomMaterialDetailJson(const std::string& uuid, OnDownloadSuccess onSuccess,
                                                    OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetClassroomMaterialDetailJson", onFailure)) {
        converter->GetClassroomMaterialDetailJson(uuid, std::move(onSuccess), std::move(onFailure));
    }
}

// The two counts are forwarded as given and are not compared with mapJson, so the caller has to
// keep them in step with the map it sends.
void APICallHandler::SendUserCreatedMapToServer(int trapCount, int goodCrystalCount,
                                                const nlohmann::json& mapJson,
                                                const nlohmann::json& answerJson,
                                                const std::string& creatorName,
                                                const std::string& creatorEmail, OnDownloadSuccess onSuccess,
                                                OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("SendUserCreatedMapToServer", onFailure)) {
        converter->SendUserCreatedMapToServer(trapCount, goodCrystalCount, mapJson, answerJson, creatorName,
                                              creatorEmail, std::move(onSuccess), std::move(onFailure));
    }
}

// The page argument follows the callbacks, unlike the arguments of the other operations. An absent
// value is forwarded as absent, not as an empty string, so the converter can tell the two apart.
void APICallHandler::GetCreativeSpaceQuestionList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure,
                                                  const std::optional<std::string>& pagUrl) {
    if (auto* converter = ConverterOrRefuse("GetCreativeSpaceQuestionList", onFailure)) {
        converter->GetCreativeSpaceQuestionList(std::move(onSuccess), std::move(onFailure), pagUrl);
    }
}

void APICallHandler::GetCreativeSpacePopularQuestionList(OnDownloadSuccess onSuccess,
                                                         OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetCreativeSpacePopularQuestionList", onFailure)) {
        converter->GetCreativeSpacePopularQuestionList(std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetCreativeSpaceQuestionDetail(const std::string& uniqueId, OnDownloadSuccess onSuccess,
                                                    OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetCreativeSpaceQuestionDetail", onFailure)) {
        converter->GetCreativeSpaceQuestionDetail(uniqueId, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                             const EntireTrial& entireTrial,
                                                             OnDownloadSuccess onSuccess,
                                                             OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("SendCreativeSpaceQuestionResultToServer", onFailure)) {
        converter->SendCreativeSpaceQuestionResultToServer(playerName, entireTrial, std::move(onSuccess),
                                                           std::move(onFailure));
    }
}

// Success is reported through OnMapDataSuccess instead of OnDownloadSuccess, but the failure
// callback has the usual type, so the general gate can answer a refusal.
void APICallHandler::GetClassroomCollaborationQuestionDetail(int players, const std::string& difficulty,
                                                             OnMapDataSuccess onSuccess,
                                                             OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetClassroomCollaborationQuestionDetail", onFailure)) {
        converter->GetClassroomCollaborationQuestionDetail(players, difficulty, std::move(onSuccess),
                                                           std::move(onFailure));
    }
}

void APICallHandler::GetClassroomQuestionList(const std::string& uuid, OnDownloadSuccess onSuccess,
                                              OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetClassroomQuestionList", onFailure)) {
        converter->GetClassroomQuestionList(uuid, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetClassroomQuestionDetail(const std::string& uuid, OnDownloadSuccess onSuccess,
                                                OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("GetClassroomQuestionDetail", onFailure)) {
        converter->GetClassroomQuestionDetail(uuid, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::SendClassroomResultToServer(const EntireTrial& entireTrial, OnDownloadSuccess onSuccess,
                                                 OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("SendClassroomResultToServer", onFailure)) {
        converter->SendClassroomResultToServer(entireTrial, std::move(onSuccess), std::move(onFailure));
    }
}

// Needs the concrete converter class although it takes nothing but the two callbacks; the gate
// depends on which class offers the operation, not on its arguments.
void APICallHandler::GetStudentGameReportList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = LCConverterOrRefuse("GetStudentGameReportList", onFailure)) {
        converter->GetStudentGameReportList(std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::RequestVerifyEmail(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = LCConverterOrRefuse("RequestVerifyEmail", onFailure)) {
        converter->RequestVerifyEmail(std::move(onSuccess), std::move(onFailure));
    }
}

// Takes its arguments in the same order as UserLogin and passes with any converter.
// RequestVerifyEmail above does not, so in a partner run a registration can be forwarded while the
// request for the verification mail is refused.
void APICallHandler::Register(const std::string& username, const std::string& password,
                              const std::string& loginType, OnDownloadSuccess onSuccess,
                              OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("Register", onFailure)) {
        converter->Register(username, password, loginType, std::move(onSuccess), std::move(onFailure));
    }
}

void APICallHandler::GetCollabClassroomStudentList(OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = LCConverterOrRefuse("GetCollabClassroomStudentList", onFailure)) {
        converter->GetCollabClassroomStudentList(std::move(onSuccess), std::move(onFailure));
    }
}

// The body is finished text and is not parsed here. Rows of the usage-log queue are not marked by
// this call either; that is the work of UpdateTWLogsStatus.
void APICallHandler::PostTWLog(TWLogAnalyticsDetails::LogType twLogType, const std::string& bodyString,
                               OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    if (auto* converter = ConverterOrRefuse("PostTWLog", onFailure)) {
        converter->PostTWLog(twLogType, bodyString, std::move(onSuccess), std::move(onFailure));
    }
}

// Uses the stricter gate, while SendClassroomResultToServer passes with any converter. The
// question id is text here, not the int of SendResultToServer, and the node is forwarded without a
// check that it really holds an array.
void APICallHandler::SendClassroomCollabResultToServer(const std::string& questionId, bool isCompleted,
                                                       const nlohmann::json& arrayOfEntireTrialsJsonNode,
                                                       OnDownloadSuccess onSuccess,
                                                       OnDownloadFailure onFailure) {
    if (auto* converter = LCConverterOrRefuse("SendClassroomCollabResultToServer", onFailure)) {
        converter->SendClassroomCollabResultToServer(questionId, isCompleted, arrayOfEntireTrialsJsonNode,
                                                     std::move(onSuccess), std::move(onFailure));
    }
}

}  // namespace Tamblewood::Networking
