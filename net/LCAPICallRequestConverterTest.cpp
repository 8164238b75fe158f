/*
 * Drives the converter against a test server and checks both ends of each exchange: the request
 * the server saw and the reply or failure the callbacks received. The endpoint tests are tables
 * that RunCases works through in order, and later rows may use ids that earlier replies stored, so
 * rows cannot be reordered freely. The fixture signs in as a guest first, which gives the requests
 * their token. Further tests cover paging, logout, languages, failures and refused requests. The
 * collaboration question has its own fixture, which records popups, maps and failures in place of
 * a screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/GameDataCtx.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/Networking.h"
#include "net/RequestRefusal.h"
#include "net/testing/ConverterServerFixture.h"
#include "platform/http/HttpClient.h"
#include "world/LCMapDataInfo.h"

namespace Tamblewood::Networking {
namespace {

using tw::net::testing::ConverterServerFixture;
using tw::net::testing::Outcome;
using ordered_json = nlohmann::ordered_json;
using Fields = std::vector<std::string>;

// One attempt, written as the text of a JSON object, which is the form a record's attempts must
// have. Its only member is "trialsList", so that name ends the expected field lists of the result
// requests. Tests read its values back: timeSpend 4200 in the request and 3 stars in the progress
// reply.
constexpr const char* kTrials =
    R"({"trialsList":[{"answer":[],"starCollected":3,"collectablesCollected":2,"timeSpend":4200,"order":1}]})";

// One operation sent to the server: what the server must have seen, and what the reply holds.
struct Case {
    // Shown in the trace of a failed check, so it should tell apart two rows that call the same
    // operation.
    std::string name;
    // The converter arrives as an argument, so a row's lambda captures only what it shares with
    // the test, such as an id from an earlier reply.
    std::function<void(LCAPICallRequestConverter&, OnDownloadSuccess, OnDownloadFailure)> call;
    std::string method;
    std::string path;  // under the session root, e.g. "api/user/login"
    std::string kind;  // "form" or "json"; empty: not checked (a request without a body)
    // Compared as a whole list, so a missing, extra or swapped field fails the row.
    Fields fields;
    // Gets the body with its members in the order sent. It checks values only; the names are
    // already covered by `fields`.
    std::function<void(const ordered_json& body)> checkBody;    // may be empty
    std::function<void(const ordered_json& reply)> checkReply;  // the reply envelope; may be empty
};

class LCAPICallRequestConverterTest : public ConverterServerFixture {
protected:
    // The order matters: the base fixture is set up first, then the converter is added, and only
    // then can it sign in. This sign-in sends a real guest login, which the account test reads
    // back.
    void SetUp() override {
        ConverterServerFixture::SetUp();
        converter = &AddConverter<LCAPICallRequestConverter>();
        LogInAsGuest(*converter);
    }

    // Sends each case, then checks the server's side (method, path, fields in order, body) and
    // the client's side (one success callback with a good envelope).
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Outcome outcome = Run([&](auto ok, auto fail) { c.call(*converter, ok, fail); });
            // Exactly one callback may run, so a second call fails here too. ASSERT leaves only
            // RunCases: the remaining rows are skipped, but the checks a test makes after RunCases
            // still run.
            ASSERT_EQ(outcome.calls, 1);
            // When the failure callback ran instead, its message is printed with the failed check.
            ASSERT_TRUE(outcome.response) << (outcome.failure ? outcome.failure->message : "");
            EXPECT_EQ(outcome.response->statusCode, 200);
            const ordered_json reply = Reply(outcome);
            EXPECT_TRUE(outcome.response->success) << reply.dump();
            // The reply keeps its member order and the envelope's result does not. Converting it
            // first makes the comparison ignore order.
            EXPECT_EQ(outcome.response->result,
                      nlohmann::json(reply["result"]));  // the envelope as callers read it
            // Asked right after the call, because several rows can share a path, as the two
            // SendResultToServer rows do.
            const std::optional<tw::net::testing::SeenRequest> seen = Seen(c.path);
            ASSERT_TRUE(seen) << "the server saw no request to " << c.path;
            EXPECT_EQ(seen->method, c.method);
            if (!c.kind.empty()) {
                EXPECT_EQ(seen->kind, c.kind);
            }
            EXPECT_EQ(seen->fields, c.fields);
            // The version parameter is expected on every row, GET requests included, so rows do
            // not list it themselves.
            EXPECT_EQ(seen->query["v"], "2.3.4");
            if (c.checkBody) c.checkBody(seen->body);
            if (c.checkReply) c.checkReply(reply);
        }
    }

    // Builds a finished record of user 1001 with the attempts of kTrials. A qiqgId of -1 leaves
    // "qiqg_id" out of the body and an empty difficulty leaves "difficulty" out, as the key lists
    // of the saved records show. The timestamp goes out as "createdAt".
    static EntireTrial Record(std::string questionId, int qiqgId, std::string difficulty, int64_t timestamp) {
        return EntireTrial(1001, std::move(questionId), qiqgId, "complete", kTrials, std::move(difficulty),
                           timestamp);
    }

    LCAPICallRequestConverter* converter = nullptr;  // on a scene object of this test's engine
};

// Runs through the account requests, first the guest login that SetUp has already sent and then
// one row for each operation.
TEST_F(LCAPICallRequestConverterTest, AccountRequestsSendTheirFieldsInOrder) {
    // Has to be set before the version check runs, which then reports isFirstTime as "true".
    SetInt(Core::AccountStoreView::IsFirstInstallKey, 1);
    // Read before the table runs, because the SchoolStudentGuestLogin row sends to the same path
    // with one field more.
    const std::optional<tw::net::testing::SeenRequest> guest = Seen("api/user/login/guest");
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->fields, Fields{"uniqueID"});
    EXPECT_EQ(guest->body["uniqueID"], "install-57");

    // Read once, before the rows. GetUserProfile runs after the login rows and still expects this
    // token, so sending a login does not by itself replace the stored one.
    const std::string token = Token();
    // The UserLogin row signs in with the name and password that the Register row has just sent,
    // so Register must stay ahead of it.
    const std::vector<Case> cases = {
        {"VersionCheck",
         [](auto& c, auto ok, auto fail) { c.VersionCheck(ok, fail); },
         "POST",
         "api/version",
         "form",
         {"os_ver", "appVersion", "platform", "lang", "appBundleID", "isFirstTime"},
         [](const ordered_json& body) {
             // The value depends on the machine running the test, so only its presence can be
             // checked.
             EXPECT_FALSE(std::string(body["os_ver"]).empty());
             // The same version text that RunCases expects in the address.
             EXPECT_EQ(body["appVersion"], "2.3.4");
             EXPECT_EQ(body["platform"], "android-google-play");
             EXPECT_EQ(body["lang"], "en-US");
             EXPECT_EQ(body["appBundleID"], "org.example.coding");
             EXPECT_EQ(body["isFirstTime"], "true");
         },
         [](const ordered_json& reply) {
             EXPECT_FALSE(std::string(reply["result"]["uniqueID"]).empty());
             EXPECT_EQ(reply["result"]["neeedToUpdate"], false);
         }},
        {"Register",
         [](auto& c, auto ok, auto fail) { c.Register("ana_coder", "password123", "qspass", ok, fail); },
         "POST",
         "api/user/register",
         "form",
         {"username", "password", "loginType", "userType", "guestToken", "uniqueID"},
         [&](const ordered_json& body) {
             // The call passes no user type; the converter adds "student" itself.
             EXPECT_EQ(body["userType"], "student");
             // The token of the guest session goes along with the registration, next to the
             // device's id.
             EXPECT_EQ(body["guestToken"], token);
             EXPECT_EQ(body["uniqueID"], "install-57");
         },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["username"], "ana_coder"); }},
        {"UserLogin",
         [](auto& c, auto ok, auto fail) { c.UserLogin("ana_coder", "password123", "qspass", ok, fail); },
         "POST",
         "api/user/login",
         "form",
         {"username", "password", "loginType", "userType", "guestToken", "uniqueID"},
         [](const ordered_json& body) { EXPECT_EQ(body["loginType"], "qspass"); },
         [](const ordered_json& reply) { EXPECT_TRUE(reply["result"]["userToken"].is_string()); }},
        {"EdmodoUserLogin",
         [](auto& c, auto ok, auto fail) {
             c.EdmodoUserLogin("edmodo-access", "https://edmodo.example", ok, fail);
         },
         "POST",
         "api/user/login/edmodo",
         "form",
         {"token", "host", "guestToken", "uniqueID"},
         [](const ordered_json& body) { EXPECT_EQ(body["token"], "edmodo-access"); },
         nullptr},
        {"GoogleLogin",
         [](auto& c, auto ok, auto fail) { c.GoogleLogin("auth-code-57", ok, fail); },
         "POST",
         "api/user/login/google",
         "form",
         {"auth_code", "guestToken", "uniqueID"},
         [](const ordered_json& body) { EXPECT_EQ(body["auth_code"], "auth-code-57"); },
         nullptr},
        {"SchoolStudentGuestLogin",
         [](auto& c, auto ok, auto fail) { c.SchoolStudentGuestLogin("Hill School", "Ana", ok, fail); },
         "POST",
         "api/user/login/guest",
         "form",
         {"uniqueID", "forCampaign"},
         [](const ordered_json& body) {
             // JSON text inside a form field, members in order.
             EXPECT_EQ(
                 body["forCampaign"],
                 R"({"code":"ferql-zw-mokmql-fvyg-4255","schoolName":"Hill School","studentName":"Ana"})");
         },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["displayName"], "Ana"); }},
        {"GetUserProfile",
         [](auto& c, auto ok, auto fail) { c.GetUserProfile(ok, fail); },
         "POST",
         "api/user/profile",
         "form",
         {"token"},
         [&](const ordered_json& body) { EXPECT_EQ(body["token"], token); },
         [&](const ordered_json& reply) { EXPECT_EQ(reply["result"]["userId"], userId); }},
        {"UpdateGenderAndName",
         [](auto& c, auto ok, auto fail) { c.UpdateGenderAndName("female", "Ana", ok, fail); },
         "PUT",
         "api/user/profile",
         "json",
         {"token", "displayName", "gender"},
         [](const ordered_json& body) { EXPECT_EQ(body["gender"], "female"); },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["gender"], "female"); }},
        {"UpdateUserProfile",
         [](auto& c, auto ok, auto fail) { c.UpdateUserProfile("Hill School", "Ana B", ok, fail); },
         "PUT",
         "api/user/profile",
         "json",
         {"token", "displayName", "forCampaign"},
         [](const ordered_json& body) {
             // Here forCampaign is a nested object, so it is dumped before comparing; in the guest
             // login form the same name holds JSON text. The student's name is not in it, because
             // in this request it travels as displayName. The dump keeps member order, so the
             // order is checked too.
             EXPECT_EQ(body["forCampaign"].dump(),
                       R"({"code":"ferql-zw-mokmql-fvyg-4255","schoolName":"Hill School"})");
         },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["displayName"], "Ana B"); }},
        {"RequestVerifyEmail",
         [](auto& c, auto ok, auto fail) { c.RequestVerifyEmail(ok, fail); },
         "POST",
         "api/user/verify/email",
         "form",
         {"token"},
         nullptr,
         nullptr},
    };
    RunCases(cases);
}

TEST_F(LCAPICallRequestConverterTest, CatalogueAndDeveloperRequestsSendTheirFieldsInOrder) {
    // GetStageList is called without a level, yet its body must hold levelId "1", so the level
    // does not come from the caller. The two level-editor rows are GET requests and therefore list
    // neither a kind nor fields.
    const std::vector<Case> cases = {
        {"GetLevelAndStageList",
         [](auto& c, auto ok, auto fail) { c.GetLevelAndStageList(ok, fail); },
         "POST",
         "api/global/main",
         "form",
         {"token", "lang", "product"},
         [](const ordered_json& body) { EXPECT_EQ(body["product"], "lc"); },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["levels"].size(), 2u); }},
        {"GetLevelList",
         [](auto& c, auto ok, auto fail) { c.GetLevelList(ok, fail); },
         "POST",
         "api/question/level/list",
         "form",
         {"token", "lang", "product"},
         nullptr,
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"][0]["totalStars"], 18); }},
        {"GetStageList",
         [](auto& c, auto ok, auto fail) { c.GetStageList(ok, fail); },
         "POST",
         "api/question/stage/list",
         "form",
         {"token", "levelId", "lang", "product"},
         [](const ordered_json& body) { EXPECT_EQ(body["levelId"], "1"); },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"][0]["stages"].size(), 3u); }},
        {"GetQuestionDetail",
         [](auto& c, auto ok, auto fail) { c.GetQuestionDetail(111, ok, fail); },
         "POST",
         "api/question/detail",
         "form",
         {"token", "questionId"},
         [](const ordered_json& body) { EXPECT_EQ(body["questionId"], "111"); },
         [](const ordered_json& reply) {
             // The game builds the stage from "result".
             auto map = tw::world::LCMapDataInfo::FromJson(nlohmann::json(reply["result"]));
             // The request counts as good only if the game's own map reader accepts the reply, so
             // a server sample that drifts from the map format fails here.
             EXPECT_TRUE(map.Ok()) << map.Message();
         }},
        {"GetTeacherAssignedQuestions",
         [](auto& c, auto ok, auto fail) { c.GetTeacherAssignedQuestions("group-7", ok, fail); },
         "POST",
         "api/collaboration/getGroupDetails",
         "form",
         {"token", "groupUniqueId"},
         nullptr,
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["groupUniqueId"], "group-7"); }},
        {"GetAllQuestions",
         [](auto& c, auto ok, auto fail) { c.GetAllQuestions("1", "1", ok, fail); },
         "POST",
         "api/privateUse/getAllQuestions",
         "form",
         {"levelId", "stageId"},
         nullptr,
         [](const ordered_json& reply) {
             // The size is asserted first because the next line indexes the first entry.
             ASSERT_EQ(reply["result"].size(), 3u);
             EXPECT_EQ(reply["result"][0]["filename_ref"], "question_111.json");
         }},
        {"GetLevelFromServerDevelopment",
         [](auto& c, auto ok, auto fail) { c.GetLevelFromServerDevelopment("question_112", ok, fail); },
         "GET",
         "level-editor/level",
         "",
         {},
         nullptr,
         [](const ordered_json& reply) { EXPECT_TRUE(reply["result"].contains("stageMap")); }},
        {"GetAllLevels",
         [](auto& c, auto ok, auto fail) { c.GetAllLevels(ok, fail); },
         "GET",
         "level-editor/levels",
         "",
         {},
         nullptr,
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"].size(), 12u); }},
    };
    // The checks below look at requests these rows have sent, so they must come after the table
    // has run.
    RunCases(cases);
    EXPECT_TRUE(Seen("api/privateUse/getAllQuestions")->hasAuthorization);
    // The developer header went with that request only.
    EXPECT_FALSE(Seen("level-editor/level")->hasAuthorization);
    // The level's name travels in the address and not in a body, so the row's field list cannot
    // cover it.
    EXPECT_EQ(Seen("level-editor/level")->query["level"], "question_112");
    EXPECT_FALSE(Seen("api/question/detail")->hasAuthorization);
}

// Covers single results, the later difficulty change, and queued records sent by sync and by
// progress. The rows build on each other: the progress reply is expected to show the results sent
// before it.
TEST_F(LCAPICallRequestConverterTest, ResultRequestsCarryTrialBodiesAndSavedRecords) {
    // Filled by the reply check of the first row and read by the UpdateResultDifficulty row. Those
    // lambdas capture it by reference because the table is built before any row has run.
    int resultId = 0;
    // The two records complement each other: the first has a qiqg id and no difficulty, the second
    // a difficulty and no qiqg id. Together they show which members are left out when a value is
    // absent.
    const std::vector<EntireTrial> saved = {Record("111", 11101, "", 1700000000),
                                            Record("112", -1, "hard", 1700000100)};
    const std::vector<Case> cases = {
        {"SendResultToServer (record)",
         [](auto& c, auto ok, auto fail) {
             // The overload that takes a record. It also sends the record's qiqg id, which the
             // overload taking single values has no argument for.
             c.SendResultToServer(Record("111", 11101, "easy", 1700000000), ok, fail);
         },
         "POST",
         "api/result/entireRoundAnswer",
         "json",
         {"token", "lang", "questionId", "qiqg_id", "status", "difficulty", "trialsList"},
         [](const ordered_json& body) {
             EXPECT_EQ(body["lang"], "en");
             // Ids are sent as text, while the attempts keep their JSON numbers, as timeSpend on
             // the next line shows.
             EXPECT_EQ(body["qiqg_id"], "11101");
             EXPECT_EQ(body["trialsList"][0]["timeSpend"], 4200);
         },
         [&](const ordered_json& reply) { resultId = reply["result"]["resultId"]; }},
        {"SendResultToServer (values)",
         [](auto& c, auto ok, auto fail) {
             // The overload that takes single values puts "lang" after "status" and not after
             // "token", so its field list differs from the record's by more than the missing id.
             c.SendResultToServer(101, "complete", kTrials, "hard", ok, fail);
         },
         "POST",
         "api/result/entireRoundAnswer",
         "json",
         {"token", "questionId", "status", "lang", "difficulty", "trialsList"},
         [](const ordered_json& body) { EXPECT_EQ(body["questionId"], "101"); },
         nullptr},
        {"UpdateResultDifficulty",
         [&](auto& c, auto ok, auto fail) { c.UpdateResultDifficulty(resultId, "easy", ok, fail); },
         "POST",
         "api/result/updateDifficulty",
         "form",
         {"token", "resultId", "difficulty"},
         [&](const ordered_json& body) { EXPECT_EQ(body["resultId"], std::to_string(resultId)); },
         nullptr},
        {"SyncDataToServer",
         [&](auto& c, auto ok, auto fail) { c.SyncDataToServer(saved, ok, fail); },
         "POST",
         "api/result/offlineData",
         "json",
         {"token", "resultList"},
         [](const ordered_json& body) {
             // Both records must be there before they are indexed below.
             ASSERT_EQ(body["resultList"].size(), 2u);
             // Collects member names in the order sent; this works because ordered_json does not
             // sort them.
             const auto keys = [](const ordered_json& record) {
                 Fields names;
                 for (const auto& [key, value] : record.items()) names.push_back(key);
                 return names;
             };
             // Saved records start with userId and createdAt and carry no token or language of
             // their own. The token stands once at the top of the body.
             EXPECT_EQ(keys(body["resultList"][0]),
                       (Fields{"userId", "createdAt", "questionId", "qiqg_id", "status", "trialsList"}));
             EXPECT_EQ(keys(body["resultList"][1]),
                       (Fields{"userId", "createdAt", "questionId", "status", "difficulty", "trialsList"}));
             // The timestamp 1700000100 given to Record comes out as text.
             EXPECT_EQ(body["resultList"][1]["createdAt"], "1700000100");
         },
         nullptr},
        {"PostUserProgress (nothing queued)",
         [](auto& c, auto ok, auto fail) { c.PostUserProgress({}, ok, fail); },
         "POST",
         "api/global/userProgress",
         "json",
         {"token", "product"},
         nullptr,
         [](const ordered_json& reply) {
             // The full version's catalogue, with the result of its first question as progress.
             const ordered_json& first = reply["result"]["levels"][0]["stages"][0];
             // Question 101 below was answered by the SendResultToServer row that sends single
             // values, so this row depends on that one having run.
             EXPECT_EQ(first["id"], 12);
             EXPECT_EQ(first["questions"][0]["id"], 101);
             EXPECT_EQ(first["questions"][0]["completed"], true);
             // The 3 comes from starCollected in kTrials, sent with the result for question 101.
             EXPECT_EQ(first["questions"][0]["userStarsCollected"], 3);
             // With the first question completed, the second is marked as the next to play.
             EXPECT_EQ(first["questions"][1]["nextActiveLevel"], true);
             EXPECT_TRUE(reply["result"]["userToken"].is_string());
         }},
        {"PostUserProgress (queued records)",
         [&](auto& c, auto ok, auto fail) { c.PostUserProgress(saved, ok, fail); },
         "POST",
         "api/global/userProgress",
         "json",
         {"token", "product", "resultList"},
         nullptr,
         nullptr},
    };
    RunCases(cases);
    const ordered_json stored = Stored();
    // One stored result for each of the two SendResultToServer rows. The difficulty update changes
    // a stored result and does not add one.
    ASSERT_EQ(stored["results"].size(), 2u);
    EXPECT_EQ(stored["results"][0]["body"]["difficulty"], "easy");  // changed by the difficulty update
    // Two records from the sync row and the same two again from the queued progress row. The
    // progress row with nothing queued adds none.
    EXPECT_EQ(stored["offline"].size(), 4u);
}

// Covers the textbook, shared-device and report requests. The ids form a chain: lesson 68, then
// book "book-68-1", then question "tq-68-1-1".
TEST_F(LCAPICallRequestConverterTest, ClassroomRequestsSendTheirMembersInOrder) {
    // SendClassroomResultToServer is refused unless a source supplies the selected question. The
    // id is one the question list below also returns. The refusal test further down relies on no
    // such source being in place.
    ConverterHooks::InstallClassroomQuestionUuidSource(
        [] { return std::optional<std::string>("tq-68-1-1"); });
    // An array, not an object with a "trialsList" member: the collaboration result puts the node
    // under that name itself.
    const nlohmann::json collaborationTrials = nlohmann::json::parse(R"([{"playerId":1,"answer":[]}])");
    const std::vector<Case> cases = {
        {"GetClassroomLevelAndChapterJson",
         [](auto& c, auto ok, auto fail) { c.GetClassroomLevelAndChapterJson(ok, fail); },
         "POST",
         "api/classroom/lesson/list",
         "",
         {},
         nullptr,
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["lessonLists"][0]["id"], 68); }},
        {"GetClassroomMaterialListJson",
         [](auto& c, auto ok, auto fail) { c.GetClassroomMaterialListJson(68, ok, fail); },
         "POST",
         "api/classroom/material/list",
         "json",
         {"lessonId", "lang"},
         [](const ordered_json& body) {
             // The lesson is passed as the number 68 and must arrive as text.
             EXPECT_EQ(body["lessonId"], "68");
             EXPECT_EQ(body["lang"], "en-US");
         },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"].size(), 2u); }},
        {"GetClassroomMaterialDetailJson",
         [](auto& c, auto ok, auto fail) { c.GetClassroomMaterialDetailJson("book-68-1", ok, fail); },
         "POST",
         "api/classroom/material/detail",
         "json",
         {"uuid"},
         nullptr,
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["contentLists"].size(), 3u); }},
        {"GetClassroomQuestionList",
         [](auto& c, auto ok, auto fail) { c.GetClassroomQuestionList("book-68-1", ok, fail); },
         "POST",
         "api/classroom/material/question",
         "json",
         {"uuid"},
         nullptr,
         [](const ordered_json& reply) {
             // The same id that the next row asks for and that the installed source returns.
             EXPECT_EQ(reply["result"]["materialQuestionLists"][0]["uuid"], "tq-68-1-1");
         }},
        {"GetClassroomQuestionDetail",
         [](auto& c, auto ok, auto fail) { c.GetClassroomQuestionDetail("tq-68-1-1", ok, fail); },
         "POST",
         "api/classroom/material/questionDetail",
         "json",
         {"uuid"},
         nullptr,
         [](const ordered_json& reply) {
             // The map lies under "materialQuestionDetail" here, not directly in "result" as it
             // does for GetQuestionDetail.
             auto map = tw::world::LCMapDataInfo::FromJson(
                 nlohmann::json(reply["result"]["materialQuestionDetail"]));
             EXPECT_TRUE(map.Ok()) << map.Message();
         }},
        {"SendClassroomResultToServer",
         [](auto& c, auto ok, auto fail) {
             // Neither the question id "111" nor the qiqg id 7 may reach the server. The expected
             // fields have no qiqg_id, and the question id must be the selected textbook
             // question's.
             c.SendClassroomResultToServer(Record("111", 7, "", 1), ok, fail);
         },
         "POST",
         "api/classroom/result/entireRoundAnswer",
         "json",
         {"lang", "questionId", "status", "trialsList"},
         [](const ordered_json& body) { EXPECT_EQ(body["questionId"], "tq-68-1-1"); },
         [](const ordered_json& reply) { EXPECT_TRUE(reply["result"]["resultId"].is_number()); }},
        {"SendClassroomCollabResultToServer",
         [&](auto& c, auto ok, auto fail) {
             // Passes false for isCompleted, so the body check expects "incomplete".
             c.SendClassroomCollabResultToServer("collab-2-easy", false, collaborationTrials, ok, fail);
         },
         "POST",
         "api/classroom/result/entireRoundAnswer",
         "json",
         {"lang", "questionId", "status", "trialsList"},
         [](const ordered_json& body) {
             EXPECT_EQ(body["status"], "incomplete");
             // Reading into the list proves that the attempts arrived as nested JSON and not as
             // text.
             EXPECT_EQ(body["trialsList"][0]["playerId"], 1);
         },
         nullptr},
        {"GetCollabClassroomStudentList",
         [](auto& c, auto ok, auto fail) { c.GetCollabClassroomStudentList(ok, fail); },
         "GET",
         "api/getStudentList",
         "",
         {},
         nullptr,
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"][1]["name"], "Ben"); }},
        {"GetStudentGameReportList",
         [](auto& c, auto ok, auto fail) { c.GetStudentGameReportList(ok, fail); },
         "POST",
         "api/user/report",
         "json",
         {"token", "lang"},
         nullptr,
         [](const ordered_json& reply) {
             ASSERT_EQ(reply["result"].size(), 8u);  // two levels of each of four programs
             EXPECT_EQ(reply["result"][0]["report"]["missionTotal"], 5);
         }},
    };
    RunCases(cases);
    // The single and the shared-device result go to the same path and are stored in the same list,
    // one from each row.
    EXPECT_EQ(Stored()["classroomResults"].size(), 2u);
}

// Follows one mission from its creation through both lists and its detail to an answer. The rows
// depend on each other and must keep this order.
TEST_F(LCAPICallRequestConverterTest, ZizozuroDedazMissionsAreCreatedListedAndAnswered) {
    const nlohmann::json map = nlohmann::json::parse(R"({"stageMap":[],"players":[]})");
    const nlohmann::json answer = nlohmann::json::parse(R"({"answer":[{"actionId":1,"order":1}]})");
    // Set by the reply to the first row; the detail and answer rows read it through a reference
    // when they run.
    std::string missionId;
    const std::vector<Case> cases = {
        {"SendUserCreatedMapToServer",
         [&](auto& c, auto ok, auto fail) {
             // The arguments are 2 traps and 4 crystals, in that order; the body check would catch
             // a swap.
             c.SendUserCreatedMapToServer(2, 4, map, answer, "Ana", "ana@example.org", ok, fail);
         },
         "POST",
         "api/classroom/creativeSpace/submitGeneratedMission",
         "json",
         {"traps", "crystals", "content", "suggestedAnswer", "name", "email"},
         [](const ordered_json& body) {
             // Both counts arrive as text, while the map stays an object.
             EXPECT_EQ(body["traps"], "2");
             EXPECT_EQ(body["crystals"], "4");
             EXPECT_TRUE(body["content"].is_object());
         },
         [&](const ordered_json& reply) { missionId = reply["result"]["uniqueId"]; }},
        {"GetCreativeSpaceQuestionList",
         [](auto& c, auto ok, auto fail) { c.GetCreativeSpaceQuestionList(ok, fail, std::nullopt); },
         "GET",
         "api/classroom/creativeSpace/missionList",
         "",
         {},
         nullptr,
         [](const ordered_json& reply) {
             // Only the mission made in the first row is listed, so this test's session starts
             // without any.
             EXPECT_EQ(reply["result"]["data"].size(), 1u);
             EXPECT_EQ(reply["result"]["per_total"], 5);
             // The first page has no page before it, which the server states as null.
             EXPECT_TRUE(reply["result"]["prev_page_url"].is_null());
         }},
        {"GetCreativeSpacePopularQuestionList",
         [](auto& c, auto ok, auto fail) { c.GetCreativeSpacePopularQuestionList(ok, fail); },
         "GET",
         "api/classroom/creativeSpace/popularMissionList",
         "",
         {},
         nullptr,
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["missionList"].size(), 1u); }},
        {"GetCreativeSpaceQuestionDetail",
         [&](auto& c, auto ok, auto fail) { c.GetCreativeSpaceQuestionDetail(missionId, ok, fail); },
         "POST",
         "api/classroom/creativeSpace/questionDetail",
         "json",
         {"uniqueId"},
         nullptr,
         [](const ordered_json& reply) {
             // The suggested answer sent with the new mission comes back unchanged in its detail.
             EXPECT_EQ(reply["result"]["suggestedAnswer"]["answer"][0]["actionId"], 1);
         }},
        {"SendCreativeSpaceQuestionResultToServer",
         [&](auto& c, auto ok, auto fail) {
             // The record is built inside the lambda, when missionId is already filled. Built
             // outside the table, it would hold an empty id.
             c.SendCreativeSpaceQuestionResultToServer("Ben", EntireTrial(missionId, "complete", kTrials, 1),
                                                       ok, fail);
         },
         "POST",
         "api/classroom/creativeSpace/submitMissionAnswer",
         "json",
         {"questionUniqueId", "name", "status", "trialsList"},
         [&](const ordered_json& body) { EXPECT_EQ(body["questionUniqueId"], missionId); },
         [](const ordered_json& reply) { EXPECT_EQ(reply["result"]["compltedCount"], 1); }},
    };
    RunCases(cases);
    // Ben sent the only answer, so he must be the mission's best player.
    EXPECT_EQ(Stored()["missions"][0]["bestPlayer"]["playBy"], "Ben");
}

// Checks the missions the server starts with: their order in both lists, and that each one can be
// read, played and solved.
TEST_F(LCAPICallRequestConverterTest, AFreshServersOwnSessionListsTheSeededMissionsWhichPlay) {
    // The server's root, the session the game uses when it is started against it; no test writes there.
    tw::core::GameConfig::SetBaseURL(server);
    const ordered_json latest = Reply(
        Run([&](auto ok, auto fail) { converter->GetCreativeSpaceQuestionList(ok, fail, std::nullopt); }));
    // Asserted because the checks below index into the lists; the whole reply is printed if the
    // total is wrong.
    ASSERT_EQ(latest["result"]["total"], 5) << latest.dump();
    EXPECT_EQ(latest["result"]["data"][0]["createdBy"], "Ivy") << "newest first";
    const ordered_json popular =
        Reply(Run([&](auto ok, auto fail) { converter->GetCreativeSpacePopularQuestionList(ok, fail); }));
    ASSERT_EQ(popular["result"]["missionList"].size(), 5u);
    EXPECT_EQ(popular["result"]["missionList"][0]["compltedCount"], 11) << "most completions first";
    // The detail of each listed mission is fetched on its own, and the trace names the mission if
    // one of them fails.
    for (const auto& mission : popular["result"]["missionList"]) {
        SCOPED_TRACE(mission.dump());
        const ordered_json detail = Reply(Run([&](auto ok, auto fail) {
            converter->GetCreativeSpaceQuestionDetail(mission["uniqueId"], ok, fail);
        }));
        // The ordered reply is turned into the plain JSON type by writing it out and parsing it
        // again, since the map reader takes that type.
        const auto map = tw::world::LCMapDataInfo::FromJson(nlohmann::json::parse(detail["result"].dump()));
        ASSERT_TRUE(map.Ok()) << map.Message();
        // A map that reads is not yet one that can be played, so both are checked, along with a
        // suggested answer that is not empty.
        EXPECT_TRUE(map.Value().CheckPlayable().Ok());
        EXPECT_FALSE(detail["result"]["suggestedAnswer"]["answer"].empty());
    }
}

TEST_F(LCAPICallRequestConverterTest, MissionListPagesFollowTheServersWholePageAddress) {
    // Six missions are one more than a page of five holds, the fewest that give a second page.
    for (int i = 0; i < 6; ++i) {
        const Outcome made = Run([&](auto ok, auto fail) {
            // The index serves as trap count and as part of the name, so Maker5 is the newest. An
            // empty map is enough, because this test only reads the lists.
            converter->SendUserCreatedMapToServer(i, 1, nlohmann::json::object(), nlohmann::json::object(),
                                                  "Maker" + std::to_string(i), "", ok, fail);
        });
        // A mission that was not made would shift the counts and order below, so the test stops
        // here.
        ASSERT_TRUE(made.response && made.response->success);
    }
    const ordered_json first = Reply(
        Run([&](auto ok, auto fail) { converter->GetCreativeSpaceQuestionList(ok, fail, std::nullopt); }));
    EXPECT_EQ(first["result"]["data"].size(), 5u);
    EXPECT_EQ(first["result"]["data"][0]["createdBy"], "Maker5");  // newest first
    // Taken exactly as the server sent it. If the member were null, this conversion to text would
    // throw and the test would fail.
    const std::string next = first["result"]["next_page_url"];
    EXPECT_EQ(next, root + "/api/classroom/creativeSpace/missionList?page=2");

    // Passing the address on goes through the converter's pageUrl branch, which uses it in place
    // of the default path.
    const ordered_json second =
        Reply(Run([&](auto ok, auto fail) { converter->GetCreativeSpaceQuestionList(ok, fail, next); }));
    EXPECT_EQ(second["result"]["current_page"], 2);
    // 6 missions less the 5 on the first page leave 1, and so there is no next page either.
    EXPECT_EQ(second["result"]["data"].size(), 1u);
    EXPECT_TRUE(second["result"]["next_page_url"].is_null());
    // Both pages share a path, so this has to be read after the second request.
    const auto seen = Seen("api/classroom/creativeSpace/missionList");
    // The query is compared as a whole, so a lost page number or any extra parameter fails.
    EXPECT_EQ(seen->query, (nlohmann::json{{"page", "2"}, {"v", "2.3.4"}}));  // "&v=" after the page's query
}

// Logs out twice, once with nothing queued and once with two records, and then shows that the
// session is over.
TEST_F(LCAPICallRequestConverterTest, UserLogoutSendsQueuedRecordsAndEndsTheSession) {
    const Outcome empty = Run([&](auto ok, auto fail) { converter->UserLogout({}, ok, fail); });
    ASSERT_TRUE(empty.response && empty.response->success);
    // With nothing queued, "resultList" is left out rather than sent as an empty list.
    EXPECT_EQ(Seen("api/user/logout")->fields, Fields{"token"});

    // The first logout ended the session, so a new one is needed before logging out again.
    LogInAsGuest(*converter);
    const Outcome withRecords = Run([&](auto ok, auto fail) {
        converter->UserLogout({Record("111", -1, "", 1), Record("112", 5, "", 2)}, ok, fail);
    });
    ASSERT_TRUE(withRecords.response && withRecords.response->success);
    const auto seen = Seen("api/user/logout");
    EXPECT_EQ(seen->fields, (Fields{"token", "resultList"}));
    for (const auto& record : seen->body["resultList"]) {
        // Queued records use the saved layout: they name their user and time, while the token
        // stands only once, beside the list.
        EXPECT_TRUE(record.contains("userId") && record.contains("createdAt"));
        EXPECT_FALSE(record.contains("token") || record.contains("lang"));
    }
    // The token is gone on the server: the next request with it is refused.
    const Outcome after = Run([&](auto ok, auto fail) { converter->GetUserProfile(ok, fail); });
    // A refusal is still a reply, so it reaches the success callback with success false and status
    // 401, not the failure callback.
    ASSERT_TRUE(after.response);
    EXPECT_FALSE(after.response->success);
    EXPECT_EQ(after.response->statusCode, 401);
}

// Shows that the requests use different language codes: with Korean set, a record says "kr", a
// result sent as single values says "en", and the level list says "ko-KR".
TEST_F(LCAPICallRequestConverterTest, RecordsSpeakTheCurrentLanguage) {
    tw::ui::LanguageManager::Instance()->SetLang(tw::core::LangType::Korean);
    // The outcome is not examined, because only what the server saw matters here.
    Run([&](auto ok, auto fail) { converter->SendResultToServer(Record("111", -1, "", 1), ok, fail); });
    EXPECT_EQ(Seen("api/result/entireRoundAnswer")->body["lang"], "kr");
    Run([&](auto ok, auto fail) { converter->SendResultToServer(111, "complete", kTrials, "", ok, fail); });
    // The overload taking single values keeps "en" whatever language is set. Both calls use the
    // same path, so each must be checked before the next is sent.
    EXPECT_EQ(Seen("api/result/entireRoundAnswer")->body["lang"], "en");
    Run([&](auto ok, auto fail) { converter->GetLevelList(ok, fail); });
    EXPECT_EQ(Seen("api/question/level/list")->body["lang"], "ko-KR");

    // The language is switched within the same session, which shows that the code is read when
    // each request is built.
    tw::ui::LanguageManager::Instance()->SetLang(
        tw::core::LangType::Portuguese);  // no code of its own: the root language's
    Run([&](auto ok, auto fail) { converter->GetLevelList(ok, fail); });
    EXPECT_EQ(Seen("api/question/level/list")->body["lang"], "en-US");
}

// Separates the two kinds of failure: any reply, even a 500, goes to the success callback as a
// failed envelope, while a missing reply goes to the failure callback. Either way there is exactly
// one call.
TEST_F(LCAPICallRequestConverterTest, FailedRepliesEndInOneCallbackAndClosedPortInTheFailureCallback) {
    struct Call {
        std::string name;
        std::string path;
        std::function<void(LCAPICallRequestConverter&, OnDownloadSuccess, OnDownloadFailure)> call;
    };
    // One operation for each way of sending: a form, a JSON body and a GET without a body.
    const Call calls[] = {
        {"form", "api/user/profile", [](auto& c, auto ok, auto fail) { c.GetUserProfile(ok, fail); }},
        {"json", "api/result/entireRoundAnswer",
         [](auto& c, auto ok, auto fail) { c.SendResultToServer(Record("111", -1, "", 1), ok, fail); }},
        {"get", "api/getStudentList",
         [](auto& c, auto ok, auto fail) { c.GetCollabClassroomStudentList(ok, fail); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        // An error envelope and a 500 are replies: the success callback gets them, once, as failed envelopes.
        FailNext(c.path, "envelope", 401);
        // FailNext is set up again before each request, since each of the three needs a different
        // kind of failure.
        const Outcome envelope = Run([&](auto ok, auto fail) { c.call(*converter, ok, fail); });
        ASSERT_EQ(envelope.calls, 1);
        ASSERT_TRUE(envelope.response);
        EXPECT_FALSE(envelope.response->success);
        // The code is also in the envelope's error object, where callers can read it.
        EXPECT_EQ(envelope.response->error["code"], 401);

        FailNext(c.path, "status", 500);
        const Outcome status = Run([&](auto ok, auto fail) { c.call(*converter, ok, fail); });
        ASSERT_EQ(status.calls, 1);
        ASSERT_TRUE(status.response);
        EXPECT_EQ(status.response->statusCode, 500);
        EXPECT_FALSE(status.response->success);

        // No reply at all: the failure callback, once.
        FailNext(c.path, "drop", 0);
        const Outcome dropped = Run([&](auto ok, auto fail) { c.call(*converter, ok, fail); });
        ASSERT_EQ(dropped.calls, 1);
        ASSERT_TRUE(dropped.failure);
        // No reply came, so there is no HTTP status and the value stays 0.
        EXPECT_EQ(dropped.failure->statusCode, 0);
    }
    // Done after the loop, because from here on requests no longer reach the test server. Here the
    // connection itself fails, where "drop" above lost the reply on a working one.
    tw::core::GameConfig::SetBaseURL("http://127.0.0.1:1");  // a closed port
    const Outcome closed = Run([&](auto ok, auto fail) { converter->GetLevelList(ok, fail); });
    ASSERT_EQ(closed.calls, 1);
    ASSERT_TRUE(closed.failure);
    EXPECT_FALSE(closed.failure->result);
}

// Sends its requests past the converter, since the converter would not build them, and expects the
// server to name the exact mistake. This keeps the other tests meaningful: a server that accepted
// anything would hide wrong fields.
TEST_F(LCAPICallRequestConverterTest, ServerRefusesRequestsTheGameWouldNotSend) {
    // The server checks what the real one would, so a converter or front mistake fails its test.
    // Each case starts from the request the HTTP front builds and spoils one thing of it.
    using tw::http::HttpRequest;
    const std::string api = root + "/api/";
    // Kept apart from the path so that rows can leave it out, add to it or put something before
    // it.
    const std::string version = "?v=2.3.4";
    // The caller passes the query, so a row can spoil the address as well as the fields. The json
    // helper below has a fixed query, because its rows spoil only the body.
    const auto form = [&](const std::string& path, FormParams fields, const std::string& query) {
        return Networking::BuildRequest("POST", api + path + query, fields, std::nullopt,
                                        NetworkManager::RequestAuthorization::None);
    };
    const auto json = [&](const std::string& path, const std::string& body) {
        return Networking::BuildRequest("POST", api + path + version, {}, body,
                                        NetworkManager::RequestAuthorization::None);
    };
    // Works on its own copy of the request, so removing a header in one row does not affect the
    // others.
    const auto without = [](HttpRequest request, const std::string& header) {
        std::erase_if(request.headers, [&](const auto& entry) { return entry.name == header; });
        return request;
    };
    const std::string token = Token();
    // A correct set of fields. Rows that spoil the address or a header use it, so that the one
    // spoiled thing is the only reason to refuse them.
    const FormParams detail{{"token", token}, {"questionId", "111"}};
    struct Refusal {
        std::string name;
        HttpRequest request;
        int code;
        std::string message;
    };
    // Contents that are wrong give 422; a wrong address, header or kind of body gives 400. The
    // first row also has an unknown field, question_id, but the missing questionId is what must be
    // reported.
    const std::vector<Refusal> cases = {
        {"a field missing", form("question/detail", {{"token", token}, {"question_id", "111"}}, version), 422,
         "missing field questionId"},
        {"fields out of order", form("question/detail", {{"questionId", "111"}, {"token", token}}, version),
         422, "field questionId out of order (expected token)"},
        {"an unknown field",
         form("question/detail", {{"token", token}, {"questionId", "111"}, {"lang", "en-US"}}, version), 422,
         "unknown field lang"},
        {"a decimal text that is not one",
         form("question/detail", {{"token", token}, {"questionId", "q1"}}, version), 422,
         "questionId must be a decimal text"},
        {"a number where the game sends text",
         json("result/entireRoundAnswer",
              R"({"token":")" + token + R"(","lang":"en","questionId":111,"status":"complete"})"),
         422, "questionId must be a string"},
        {"a saved record off its layout",
         json("result/offlineData",
              R"({"token":")" + token +
                  R"(","resultList":[{"userId":"1001","createdAt":"1","status":"complete",)"
                  R"("questionId":"111"}]})"),
         422, "field resultList[0].status out of order (expected questionId)"},
        {"an empty list the game leaves out",
         json("result/offlineData", R"({"token":")" + token + R"(","resultList":[]})"), 422,
         "resultList must be left out rather than sent empty"},
        {"a JSON body where a form belongs",
         json("question/detail", R"({"token":")" + token + R"(","questionId":"111"})"), 400,
         "expected a form body, got Content-Type application/json"},
        {"no version suffix", form("question/detail", detail, ""), 400,
         "the address lacks the ?v= version suffix"},
        {"the version not last", form("question/detail", detail, version + "&x=1"), 400,
         "the address must end in v= followed by the App-Version text"},
        {"an unknown query parameter", form("question/detail", detail, "?x=1&v=2.3.4"), 400,
         "unknown query parameter x"},
        {"no App-Client header", without(form("question/detail", detail, version), "App-Client"), 400,
         "missing header App-Client"},
        {"no App-Version header", without(form("question/detail", detail, version), "App-Version"), 400,
         "missing header App-Version"},
        {"the developer credential where none is asked",
         form("question/detail", detail, version).AddHeader("Authorization", "ZGV2ZWxvcGVyOmtleQ=="), 400,
         "header Authorization is sent only with the developer question list"},
        {"the developer list without its credential",
         form("privateUse/getAllQuestions", {{"levelId", ""}, {"stageId", ""}}, version), 400,
         "the developer list needs the developer authorization"},
    };
    // A plain client of the test's own, so no converter or callback stands between the request and
    // the raw response.
    tw::http::HttpClient client;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<tw::http::HttpResponse> response;
        client.Send(c.request, [&](const tw::http::HttpResponse& r) { response = r; });
        // The client only makes progress while it is polled. After ten seconds without a response
        // the row fails instead of hanging.
        ASSERT_TRUE(client.PollUntil([&] { return response.has_value(); }, std::chrono::seconds(10)));
        // Completed means that an HTTP reply arrived, even one with an error status. Without it
        // there would be no envelope to read.
        ASSERT_TRUE(response->Completed()) << response->error;
        // The error envelope, as the account layer reads it.
        const ServerResponse envelope = Networking::MakeServerResponse(*response);
        EXPECT_EQ(envelope.statusCode, c.code);
        EXPECT_FALSE(envelope.success);
        EXPECT_EQ(envelope.error["code"], c.code);
        EXPECT_EQ(envelope.error["message"], c.message);
    }
    // Two of the refused requests were meant for the offline store, so an empty list shows that
    // neither left anything behind.
    EXPECT_EQ(Stored()["offline"], ordered_json::array());  // no refused record was kept
}

// These requests fail before they are sent. The caller gets one failure, the log says why, and the
// server sees nothing.
TEST_F(LCAPICallRequestConverterTest, RecordsThatCannotBeBuiltAreRefusedAndNothingIsSent) {
    EntireTrial broken = Record("111", -1, "", 1);
    broken.trials_json = "[1,2]";  // not an object: its attempts would be lost
    // The id exists to be found again in the warning, which names "queued record 42".
    broken.id = 42;
    Outcome sync = Run([&](auto ok, auto fail) {
        // A good record stands ahead of the broken one: a single bad record refuses the whole
        // list, and the good one is not sent alone.
        converter->SyncDataToServer({Record("112", -1, "", 1), broken}, ok, fail);
    });
    ASSERT_EQ(sync.calls, 1);
    ASSERT_TRUE(sync.failure);
    EXPECT_EQ(sync.failure->type, RequestRefusal::GeneralErrorType);
    EXPECT_TRUE(LoggedWarning("queued record 42"));
    EXPECT_FALSE(Seen("api/result/offlineData"));

    const Outcome value = Run([&](auto ok, auto fail) {
        // Text that is not JSON at all is refused just like the valid array above; only the text
        // of an object will do.
        converter->SendResultToServer(111, "complete", "not json", "", ok, fail);
    });
    ASSERT_TRUE(value.failure);
    EXPECT_FALSE(Seen("api/result/entireRoundAnswer"));

    const Outcome classroom = Run([&](auto ok, auto fail) {
        // The record itself is fine here, so the refusal can come only from the missing selection.
        converter->SendClassroomResultToServer(Record("1", -1, "", 1), ok, fail);
    });
    ASSERT_TRUE(classroom.failure);  // no textbook question is selected
    EXPECT_TRUE(LoggedWarning("no textbook question is selected"));
}

// --- The classroom collaboration question ------------------------------------------------------

class CollaborationQuestionTest : public LCAPICallRequestConverterTest {
protected:
    void SetUp() override {
        LCAPICallRequestConverterTest::SetUp();
        // The context is shared by the whole process, so an id left by an earlier test could
        // otherwise pass for this one's.
        tw::core::GameDataCtx::Current().CRCollabQuestionUuid.clear();
        // Stands in for the real popup: it stores the popup and returns at once. A test then
        // presses a button by calling onRetry or onClose itself.
        ConverterHooks::InstallRetryPopupPresenter(
            [this](ConverterHooks::RetryPopup popup) { popups.push_back(std::move(popup)); });
    }
    // Only sends the question and does not wait. Run is not used here because a refused reply
    // calls neither callback until a popup button is pressed.
    void Ask() {
        converter->GetClassroomCollaborationQuestionDetail(
            2, "easy",
            [this](std::shared_ptr<tw::world::LCMapDataInfo> map) { maps.push_back(std::move(map)); },
            [this](const ErrorResponse& error) { failures.push_back(error); });
    }
    // Waits for whichever outcome comes first. Once any of the lists has an entry it returns at
    // once, so a wait after a retry needs its own condition.
    void Settle() {
        RunUntil([this] { return !maps.empty() || !failures.empty() || !popups.empty(); });
    }

    // The three lists keep everything a test causes, so their sizes also reveal a callback or
    // popup that came twice.
    std::vector<ConverterHooks::RetryPopup> popups;
    std::vector<std::shared_ptr<tw::world::LCMapDataInfo>> maps;
    std::vector<ErrorResponse> failures;
};

TEST_F(CollaborationQuestionTest, GoodReplyGivesTheMapAndRemembersTheQuestion) {
    Ask();
    Settle();
    ASSERT_EQ(maps.size(), 1u);
    // The callback gets a shared pointer, so it is checked before it is followed.
    ASSERT_NE(maps[0], nullptr);
    EXPECT_FALSE(maps[0]->GetTileDict().Empty());
    // The id belongs to the question asked for, 2 players at "easy", and is what the result is
    // later reported against.
    EXPECT_EQ(tw::core::GameDataCtx::Current().CRCollabQuestionUuid, "collab-2-easy");
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(popups.empty());
    const auto seen = Seen("api/classroom/collaboration/questionDetail");
    EXPECT_EQ(seen->kind, "form");
    EXPECT_EQ(seen->fields, (Fields{"players", "difficulty"}));
    // The player count is passed as a number and arrives as text in the form.
    EXPECT_EQ(seen->body["players"], "2");
}

// FailNext spoils a single request, so the one sent by Retry gets a normal reply.
TEST_F(CollaborationQuestionTest, RefusedReplyOffersRetryThatSendsTheSameRequestAgain) {
    FailNext("api/classroom/collaboration/questionDetail", "envelope", 500);
    Ask();
    Settle();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(maps.empty());
    EXPECT_TRUE(failures.empty());  // neither callback
    EXPECT_EQ(popups[0].titleKey, "ERROR_MESSAGE");
    EXPECT_EQ(popups[0].contentKey, "SERVER_CONNECTION_FAILED");
    EXPECT_EQ(popups[0].buttonTextKey, "RETRY");

    popups[0].onRetry();
    // Settle would return at once here, because the first popup is still in its list.
    RunUntil([this] { return !maps.empty(); });
    EXPECT_EQ(maps.size(), 1u);
    // Still one popup: the retry that succeeded has not opened another.
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(CollaborationQuestionTest, AQuestionWithoutItsIdIsAFailedFetchAndForgetsThePreviousId) {
    // Stands for the id of an earlier game, so that the test can see it being cleared.
    tw::core::GameDataCtx::Current().CRCollabQuestionUuid = "collab-from-the-last-game";
    // Tells the server to leave the id out of one question, so the reply after it is complete
    // again.
    TestRoute("POST", "/test/api/collabWithoutUuid", R"({"count":1})");
    Ask();
    Settle();
    EXPECT_TRUE(maps.empty());
    ASSERT_EQ(popups.size(), 1u);
    // The id was cleared when the request was sent, and a reply without an id must not bring the
    // old one back.
    EXPECT_EQ(tw::core::GameDataCtx::Current().CRCollabQuestionUuid, "");
    EXPECT_TRUE(LoggedError("has no \"questionUuid\""));

    popups[0].onRetry();  // the next reply carries the id again
    RunUntil([this] { return !maps.empty(); });
    // Only the complete second reply stores an id.
    EXPECT_EQ(tw::core::GameDataCtx::Current().CRCollabQuestionUuid, "collab-2-easy");
}

TEST_F(CollaborationQuestionTest, ClosingTheRetryPopupReportsAFailureSoTheChildCanLeave) {
    FailNext("api/classroom/collaboration/questionDetail", "envelope", 500);
    Ask();
    Settle();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].closeButtonTextKey, "CLOSE");
    // Asserted because calling an empty function on the next line would throw.
    ASSERT_TRUE(popups[0].onClose);
    popups[0].onClose();
    // The refused reply itself reported nothing, so this one failure comes from closing the popup.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].type, "closed");
    EXPECT_TRUE(maps.empty());
    // Closing ends the matter: it neither asks again nor opens a second popup.
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(CollaborationQuestionTest, NoReplyCallsTheFailureCallbackThenOffersRetry) {
    FailNext("api/classroom/collaboration/questionDetail", "drop", 0);
    Ask();
    // Waits for the popup and not for the failure, because the failure is reported first and the
    // popup is the later of the two.
    RunUntil([this] { return !popups.empty(); });
    // One failure so far, the lost connection itself. Closing the popup would add a second one of
    // type "closed".
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(maps.empty());
}

TEST_F(CollaborationQuestionTest, WithoutARetryPopupARefusedReplyReachesTheFailureCallback) {
    // Replaces the recording presenter that SetUp installed, so the converter takes its path
    // without a popup.
    ConverterHooks::InstallRetryPopupPresenter(nullptr);
    FailNext("api/classroom/collaboration/questionDetail", "envelope", 500);
    Ask();
    RunUntil([this] { return !failures.empty(); });
    // A refused reply has not been reported when the popup step is reached, so that step reports
    // it, and does so once.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(maps.empty());
    EXPECT_TRUE(LoggedWarning("no retry popup can be shown"));
}

}  // namespace
}  // namespace Tamblewood::Networking
