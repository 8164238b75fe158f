// The Rirudadi Zoriva converter's classroom, shared-device classroom, Zizozuro Dedaz and progress
// report requests.
#include <memory>
#include <utility>

#include "core/GameDataCtx.h"
#include "net/CommonRequests.h"
#include "net/ConverterHooks.h"
#include "net/EntireTrialBody.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/RequestRefusal.h"
#include "net/RequestValues.h"
#include "platform/engine/Console.h"
#include "platform/engine/WeakCallback.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"
#include "world/LCMapDataInfo.h"

namespace Tamblewood::Networking {
namespace {

using tw::engine::Console;
using tw::world::LCMapDataInfo;

// Shared by the three textbook lookups that take a uuid, which differ only in their path. For
// "book-68-1" the body is {"uuid":"book-68-1"}; renaming the member here changes all three
// requests at once.
JsonBody UuidBody(const std::string& uuid) {
    JsonBody body;
    body.Add("uuid", uuid);
    return body;
}

}  // namespace

// --- Textbooks --------------------------------------------------------------------------------

void LCAPICallRequestConverter::GetClassroomLevelAndChapterJson(OnDownloadSuccess onSuccess,
                                                                OnDownloadFailure onFailure) {
    // This is the textbook request that sends no body at all, neither language nor token, so the
    // test expects an empty field list for it.
    CommonRequests::PostEmpty(GetNetworkManager(), "GetClassroomLevelAndChapterJson",
                              CommonRequests::ApiUrl("classroom/lesson/list"), std::move(onSuccess),
                              std::move(onFailure));
}

void LCAPICallRequestConverter::GetClassroomMaterialListJson(int lessonId, OnDownloadSuccess onSuccess,
                                                             OnDownloadFailure onFailure) {
    JsonBody body;
    // AddNumber writes the number as decimal text: lesson 68 goes out as "68", which the test
    // checks. The language comes from ApiLangCode, while the result requests below take theirs
    // from ResultLangCode; the two are separate sources and must not be swapped.
    body.AddNumber("lessonId", lessonId).Add("lang", RequestValues::ApiLangCode());
    CommonRequests::PostJson(GetNetworkManager(), "GetClassroomMaterialListJson",
                             CommonRequests::ApiUrl("classroom/material/list"), body, std::move(onSuccess),
                             std::move(onFailure));
}

void LCAPICallRequestConverter::GetClassroomMaterialDetailJson(const std::string& uuid,
                                                               OnDownloadSuccess onSuccess,
                                                               OnDownloadFailure onFailure) {
    CommonRequests::PostJson(GetNetworkManager(), "GetClassroomMaterialDetailJson",
                             CommonRequests::ApiUrl("classroom/material/detail"), UuidBody(uuid),
                             std::move(onSuccess), std::move(onFailure));
}

// Takes the uuid of a material, the same id GetClassroomMaterialDetailJson takes. The questions in
// the reply carry uuids of their own, such as "tq-68-1-1" in the test, and those are what
// GetClassroomQuestionDetail expects.
void LCAPICallRequestConverter::GetClassroomQuestionList(const std::string& uuid, OnDownloadSuccess onSuccess,
                                                         OnDownloadFailure onFailure) {
    CommonRequests::PostJson(GetNetworkManager(), "GetClassroomQuestionList",
                             CommonRequests::ApiUrl("classroom/material/question"), UuidBody(uuid),
                             std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::GetClassroomQuestionDetail(const std::string& uuid,
                                                           OnDownloadSuccess onSuccess,
                                                           OnDownloadFailure onFailure) {
    CommonRequests::PostJson(GetNetworkManager(), "GetClassroomQuestionDetail",
                             CommonRequests::ApiUrl("classroom/material/questionDetail"), UuidBody(uuid),
                             std::move(onSuccess), std::move(onFailure));
}

// The question id comes from the installed hook and not from the record: the test sends a record
// for question "111" and the server sees "tq-68-1-1". Each refusal returns before the request is
// sent, so onFailure is moved only once on each path.
void LCAPICallRequestConverter::SendClassroomResultToServer(const EntireTrial& entireTrial,
                                                            OnDownloadSuccess onSuccess,
                                                            OnDownloadFailure onFailure) {
    const ConverterHooks::ClassroomQuestionUuidSource& source =
        ConverterHooks::GetClassroomQuestionUuidSource();
    // A hook that was not installed is treated like one that returns no selection, so both end in
    // the same refusal. The hook has to be tested before it is called.
    const std::optional<std::string> uuid = source ? source() : std::nullopt;
    if (!uuid) {
        RequestRefusal::Refuse("SendClassroomResultToServer", "no textbook question is selected",
                               std::move(onFailure));
        return;
    }
    JsonBody body;
    // Members go out in the order they are added, and the test compares that order. No token is
    // added, unlike in the SendResultToServer bodies the test checks.
    body.Add("lang", RequestValues::ResultLangCode())
        .Add("questionId", *uuid)
        .Add("status", entireTrial.status);
    // Merges the members of the attempts text into the top level of the body. A text such as
    // {"trialsList":[...]} therefore puts "trialsList" after "status" and not inside another
    // object. A text such as [1,2] has no members to merge and is refused; the half-built body is
    // local and simply dropped.
    if (!body.AddMembersOf(entireTrial.trials_json)) {
        RequestRefusal::Refuse("SendClassroomResultToServer",
                               "the record's attempts are not the text of a JSON object",
                               std::move(onFailure));
        return;
    }
    CommonRequests::PostJson(GetNetworkManager(), "SendClassroomResultToServer",
                             CommonRequests::ApiUrl("classroom/result/entireRoundAnswer"), body,
                             std::move(onSuccess), std::move(onFailure));
}

// --- Shared-device classroom ------------------------------------------------------------------

void LCAPICallRequestConverter::SendClassroomCollabResultToServer(
    const std::string& questionId, bool isCompleted, const nlohmann::json& arrayOfEntireTrialsJsonNode,
    OnDownloadSuccess onSuccess, OnDownloadFailure onFailure) {
    JsonBody body;
    // Has the same members and path as SendClassroomResultToServer, but the caller supplies the
    // question id and the attempts. AddNode keeps the attempts as nested JSON, so the server can
    // read trialsList[0].playerId. When isCompleted is false, the status is "incomplete".
    body.Add("lang", RequestValues::ResultLangCode())
        .Add("questionId", questionId)
        .Add("status", isCompleted ? "complete" : "incomplete")
        .AddNode("trialsList", arrayOfEntireTrialsJsonNode);
    CommonRequests::PostJson(GetNetworkManager(), "SendClassroomCollabResultToServer",
                             CommonRequests::ApiUrl("classroom/result/entireRoundAnswer"), body,
                             std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::GetCollabClassroomStudentList(OnDownloadSuccess onSuccess,
                                                              OnDownloadFailure onFailure) {
    // The path sits directly under the API root and not under "classroom/" like the other
    // classroom requests. A GET has no body, so there are no fields to keep in order.
    CommonRequests::Get(GetNetworkManager(), "GetCollabClassroomStudentList",
                        CommonRequests::ApiUrl("getStudentList"), std::move(onSuccess), std::move(onFailure));
}

// Both callbacks are copied into the reply handler and into the no-reply handler, because either
// path may need them again for a retry. Moving them into the first lambda would leave the second
// one without them.
void LCAPICallRequestConverter::GetClassroomCollaborationQuestionDetail(int players,
                                                                        const std::string& difficulty,
                                                                        OnMapDataSuccess onSuccess,
                                                                        OnDownloadFailure onFailure) {
    // A reply that fails must not leave the previous question's id to be reported against.
    tw::core::GameDataCtx::Current().CRCollabQuestionUuid.clear();
    // The reply can arrive after this component is gone, so the handlers hold a Ref and not a bare
    // this pointer.
    const tw::engine::Ref<LCAPICallRequestConverter> self(this);
    // The lambda gets the converter as an argument from IfAlive, so it captures only the values
    // needed to repeat the request.
    auto onReply =
        tw::engine::IfAlive(self, [players, difficulty, onSuccess, onFailure](
                                      LCAPICallRequestConverter& converter, const ServerResponse& response) {
            converter.HandleCollaborationQuestionReply(response, players, difficulty, onSuccess, onFailure);
        });
    // Not wrapped in IfAlive as a whole: the caller's failure callback runs even when the
    // converter no longer exists, and only the popup depends on it.
    auto onNoReply = [self, players, difficulty, onSuccess, onFailure](const ErrorResponse& error) {
        if (onFailure) onFailure(error);
        // The Ref is read after onFailure has run, since that callback may itself remove the
        // converter. Passing true tells the popup step that the caller already has its error, so
        // it is not reported twice when no presenter is installed.
        if (LCAPICallRequestConverter* converter = self.Get()) {
            converter->OnClassroomAPIGeneralNetworkErrorResponse(players, difficulty, onSuccess, onFailure,
                                                                 true);
        }
    };
    // Sent as a form, unlike the textbook lookups, so the player count has to be text: 2 becomes
    // "2".
    CommonRequests::PostForm(GetNetworkManager(), "GetClassroomCollaborationQuestionDetail",
                             CommonRequests::ApiUrl("classroom/collaboration/questionDetail"),
                             {{"players", std::to_string(players)}, {"difficulty", difficulty}},
                             std::move(onReply), std::move(onNoReply));
}

// Checks the reply in three steps: the envelope, then the map, then the question's id. Each
// failing step opens the popup with failureReported false, because no callback has run by then.
// The shared state and onSuccess are touched only after all three have passed.
void LCAPICallRequestConverter::HandleCollaborationQuestionReply(const ServerResponse& response, int players,
                                                                 const std::string& difficulty,
                                                                 const OnMapDataSuccess& onSuccess,
                                                                 const OnDownloadFailure& onFailure) {
    // Despite its name, serverResponseCode holds the reply's text, which is parsed below. It is
    // optional, so it must be known to be present before it is dereferenced.
    if (!response.success || !response.serverResponseCode) {
        OnClassroomAPIGeneralNetworkErrorResponse(players, difficulty, onSuccess, onFailure, false);
        return;
    }
    // Text that does not parse becomes a null value here and is left to the checks below. The
    // parsed reply needs a name of its own because node may refer into it, and node is read until
    // the id has been taken.
    const nlohmann::json reply = tw::json::Parse(*response.serverResponseCode).ValueOr(nlohmann::json());
    const nlohmann::json& node =
        tw::json::Member(tw::json::Member(reply, "result"), CollaborationQuestionMember);
    tw::Result<LCMapDataInfo> map = LCMapDataInfo::FromJson(node);
    if (!map.Ok()) {
        // A good envelope around a map that does not read is as useless as a failed reply.
        Console::Error("GetClassroomCollaborationQuestionDetail: the question's map does not read: " +
                       map.Message());
        OnClassroomAPIGeneralNetworkErrorResponse(players, difficulty, onSuccess, onFailure, false);
        return;
    }
    // The id lies in the same node as the map, not beside it. An empty id counts as a missing one.
    const std::optional<std::string> uuid = tw::json::AsString(tw::json::Member(node, "questionUuid"));
    if (!uuid || uuid->empty()) {
        Console::Error("GetClassroomCollaborationQuestionDetail: the question has no \"questionUuid\".");
        OnClassroomAPIGeneralNetworkErrorResponse(players, difficulty, onSuccess, onFailure, false);
        return;
    }
    // Without a success callback nobody receives the map, so the id is not stored either and stays
    // as the request cleared it.
    if (!onSuccess) return;
    // Stored before onSuccess runs, so the callback can already rely on the id that belongs to its
    // map.
    tw::core::GameDataCtx::Current().CRCollabQuestionUuid = *uuid;
    // The map is moved out of the result, so `map` must not be read after this line.
    onSuccess(std::make_shared<LCMapDataInfo>(std::move(map.Value())));
}

// The failureReported flag matters only when no presenter is installed. With a presenter the popup
// is shown in either case, and its Close button reports "closed" whichever path led here.
void LCAPICallRequestConverter::OnClassroomAPIGeneralNetworkErrorResponse(int players,
                                                                          const std::string& difficulty,
                                                                          OnMapDataSuccess onSuccess,
                                                                          OnDownloadFailure onFailure,
                                                                          bool failureReported) {
    const ConverterHooks::RetryPopupPresenter& presenter = ConverterHooks::GetRetryPopupPresenter();
    if (!presenter) {
        Console::Warning("GetClassroomCollaborationQuestionDetail failed and no retry popup can be shown.");
        if (!failureReported) {
            RequestRefusal::Refuse("GetClassroomCollaborationQuestionDetail",
                                   "the server refused the request", std::move(onFailure));
        }
        return;
    }
    const tw::engine::Ref<LCAPICallRequestConverter> self(this);
    // The popup is filled by position: title, content, retry text, retry action, close text, close
    // action. The order of these values must follow the order of the popup's fields.
    presenter({std::string(RetryTitleKey), std::string(RetryContentKey), std::string(RetryButtonKey),
               tw::engine::IfAlive(
                   self,
                   [players, difficulty, onSuccess, onFailure](LCAPICallRequestConverter& converter) {
                       // Retry runs the whole question again: the stored id is cleared once more,
                       // and another failure opens another popup. Nothing here counts or limits
                       // the attempts.
                       converter.GetClassroomCollaborationQuestionDetail(players, difficulty, onSuccess,
                                                                         onFailure);
                   }),
               std::string(CloseButtonKey), [onFailure] {
                   // An offline child must be able to leave the selection.
                   ErrorResponse closed;
                   // This error is made here and does not come from a request; callers tell it
                   // apart by its type. The lambda captures only onFailure, so closing still
                   // reports to the caller when the converter is gone.
                   closed.message = "the retry popup was closed";
                   closed.type = std::string(ClosedByPlayerType);
                   if (onFailure) onFailure(closed);
               }});
}

// --- Zizozuro Dedaz ---------------------------------------------------------------------------

void LCAPICallRequestConverter::SendUserCreatedMapToServer(
    int trapCount, int goodCrystalCount, const nlohmann::json& mapJson, const nlohmann::json& answerJson,
    const std::string& creatorName, const std::string& creatorEmail, OnDownloadSuccess onSuccess,
    OnDownloadFailure onFailure) {
    JsonBody body;
    // The two counts go out as text, so 2 traps and 4 crystals become "2" and "4", while the map
    // and its answer stay nested JSON.
    body.AddNumber("traps", trapCount)
        .AddNumber("crystals", goodCrystalCount)
        .AddNode("content", mapJson)
        .AddNode("suggestedAnswer", answerJson)
        .Add("name", creatorName)
        .Add("email", creatorEmail);
    CommonRequests::PostJson(GetNetworkManager(), "SendUserCreatedMapToServer",
                             CommonRequests::ApiUrl("classroom/creativeSpace/submitGeneratedMission"), body,
                             std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::GetCreativeSpaceQuestionList(OnDownloadSuccess onSuccess,
                                                             OnDownloadFailure onFailure,
                                                             const std::optional<std::string>& pageUrl) {
    // A page address from the server is used whole.
    std::string url = pageUrl && !pageUrl->empty()
                          ? *pageUrl
                          : CommonRequests::ApiUrl("classroom/creativeSpace/missionList");
    // A missing and an empty pageUrl both lead to the first page. A given address may already hold
    // a query such as "?page=2"; the test checks that the version parameter is then joined to it.
    CommonRequests::Get(GetNetworkManager(), "GetCreativeSpaceQuestionList", std::move(url),
                        std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::GetCreativeSpacePopularQuestionList(OnDownloadSuccess onSuccess,
                                                                    OnDownloadFailure onFailure) {
    CommonRequests::Get(GetNetworkManager(), "GetCreativeSpacePopularQuestionList",
                        CommonRequests::ApiUrl("classroom/creativeSpace/popularMissionList"),
                        std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::GetCreativeSpaceQuestionDetail(const std::string& uniqueId,
                                                               OnDownloadSuccess onSuccess,
                                                               OnDownloadFailure onFailure) {
    // The member is called "uniqueId" here, so UuidBody cannot serve this request.
    JsonBody body;
    body.Add("uniqueId", uniqueId);
    CommonRequests::PostJson(GetNetworkManager(), "GetCreativeSpaceQuestionDetail",
                             CommonRequests::ApiUrl("classroom/creativeSpace/questionDetail"), body,
                             std::move(onSuccess), std::move(onFailure));
}

void LCAPICallRequestConverter::SendCreativeSpaceQuestionResultToServer(const std::string& playerName,
                                                                        const EntireTrial& entireTrial,
                                                                        OnDownloadSuccess onSuccess,
                                                                        OnDownloadFailure onFailure) {
    // The flags mean not a saved record, but a creative space answer. In the test this form of the
    // body holds questionUniqueId, name, status and trialsList, without token or language.
    std::optional<JsonBody> body = ConstructEntireTrialJSONNode(entireTrial, false, true, playerName);
    // Without this check the dereference below would read an empty optional when the attempts are
    // not a JSON object.
    if (!body) {
        RequestRefusal::Refuse("SendCreativeSpaceQuestionResultToServer",
                               "the record's attempts are not the text of a JSON object",
                               std::move(onFailure));
        return;
    }
    CommonRequests::PostJson(GetNetworkManager(), "SendCreativeSpaceQuestionResultToServer",
                             CommonRequests::ApiUrl("classroom/creativeSpace/submitMissionAnswer"), *body,
                             std::move(onSuccess), std::move(onFailure));
}

// --- Progress report --------------------------------------------------------------------------

void LCAPICallRequestConverter::GetStudentGameReportList(OnDownloadSuccess onSuccess,
                                                         OnDownloadFailure onFailure) {
    JsonBody body;
    // Unlike the textbook requests, this one names the player through the account token, read at
    // the moment the body is built.
    body.Add("token", RequestValues::Token()).Add("lang", RequestValues::ApiLangCode());
    CommonRequests::PostJson(GetNetworkManager(), "GetStudentGameReportList",
                             CommonRequests::ApiUrl("user/report"), body, std::move(onSuccess),
                             std::move(onFailure));
}

}  // namespace Tamblewood::Networking
