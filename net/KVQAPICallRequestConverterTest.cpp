/*
 * Runs the partner converter against a test server and checks both what the server saw and what
 * came back through the callbacks. The first test walks a table of requests in order on one
 * server, where later rows depend on the account, token and result that earlier steps made. The
 * second looks at the one language on which the partner body differs. The last calls the
 * operations the converter does not offer and expects each to fail a little later, through the
 * failure callback, with nothing sent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/KVQAPICallRequestConverter.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/RequestRefusal.h"
#include "net/testing/ConverterServerFixture.h"

namespace Tamblewood::Networking {
namespace {

using tw::net::testing::ConverterServerFixture;
using tw::net::testing::Outcome;
using ordered_json = nlohmann::ordered_json;
using Fields = std::vector<std::string>;

// One attempt and no other top-level member, so the field lists of single results below end with
// trialsList.
constexpr const char* kTrials =
    R"({"trialsList":[{"answer":[],"starCollected":2,"timeSpend":900,"order":1}]})";

// One row of the request table: the call to make, then the method, path and field names the server
// should have seen. The names are compared in order, so they must be listed as the request sends
// them.
struct Case {
    std::string name;
    std::function<void(KVQAPICallRequestConverter&, OnDownloadSuccess, OnDownloadFailure)> call;
    std::string method;
    std::string path;
    Fields fields;
    std::function<void(const ordered_json& body)> checkBody;  // may be empty
};

class KVQAPICallRequestConverterTest : public ConverterServerFixture {
protected:
    // The guest login comes last because it goes through the converter added just before it. It
    // gives the tests a logged-in state to start from.
    void SetUp() override {
        ConverterServerFixture::SetUp();
        tw::core::GameConfig::SetGameMode(
            tw::core::GameConfigEnum::GameMode::KVQ);  // product tag: the empty text
        converter = &AddConverter<KVQAPICallRequestConverter>();
        LogInAsGuest(*converter);
    }

    // User, status, difficulty and attempts are fixed; a test picks the question, the group and
    // the time. Difficulty is "normal", so bodies built from these records do contain that member.
    static EntireTrial Record(std::string questionId, int qiqgId, int64_t timestamp) {
        return EntireTrial(1001, std::move(questionId), qiqgId, "complete", kTrials, "normal", timestamp);
    }

    // Points at a component that its scene object holds; the fixture must not delete it.
    KVQAPICallRequestConverter* converter = nullptr;  // on a scene object of this test's engine
};

// The rows are not independent. UserLogin needs the account registered here, the rows after it use
// the token it returns, and UpdateResultDifficulty needs the result stored by the record row. A
// new row has to go where the state it needs already exists, and before UserLogout if it needs the
// session.
TEST_F(KVQAPICallRequestConverterTest, SharedRequestsGoOutAsTheRirudadiZorivaConverterSendsThem) {
    // The partner edition signs up elsewhere; the account is made through the other converter.
    auto& other = tw::engine::GameObject::Create("Other").AddComponent<LCAPICallRequestConverter>();
    // Name and password match those in the UserLogin row. The assertion stops the test here if the
    // sign-up fails, as the login row could not succeed without the account.
    ASSERT_TRUE(Run([&](auto ok, auto fail) {
                    other.Register("kim_partner", "password123", "qspass", ok, fail);
                }).response->success);
    // Filled by the record row of SendResultToServer. The UpdateResultDifficulty row names result
    // 1 outright, and the check after the loop confirms that 1 is the id the server gave.
    int resultId = 0;
    // Two paths serve two rows each. The profile path takes a POST to read and a PUT to change.
    // The result path takes both forms of SendResultToServer, whose order differs: the record form
    // has lang second, the form with separate values has it fourth. Compare also the record lists:
    // PostUserProgress with an empty list sends only token and product, while UserLogout with one
    // record sends a resultList.
    const std::vector<Case> cases = {
        {"VersionCheck",
         [](auto& c, auto ok, auto fail) { c.VersionCheck(ok, fail); },
         "POST",
         "api/version",
         {"os_ver", "appVersion", "platform", "lang", "appBundleID", "isFirstTime"},
         nullptr},
        {"UserLogin",
         [](auto& c, auto ok, auto fail) { c.UserLogin("kim_partner", "password123", "qspass", ok, fail); },
         "POST",
         "api/user/login",
         {"username", "password", "loginType", "userType", "guestToken", "uniqueID"},
         nullptr},
        {"GoogleLogin",
         [](auto& c, auto ok, auto fail) { c.GoogleLogin("code-9", ok, fail); },
         "POST",
         "api/user/login/google",
         {"auth_code", "guestToken", "uniqueID"},
         nullptr},
        {"EdmodoUserLogin",
         [](auto& c, auto ok, auto fail) { c.EdmodoUserLogin("access-9", "edmodo.example", ok, fail); },
         "POST",
         "api/user/login/edmodo",
         {"token", "host", "guestToken", "uniqueID"},
         nullptr},
        {"GetUserProfile",
         [](auto& c, auto ok, auto fail) { c.GetUserProfile(ok, fail); },
         "POST",
         "api/user/profile",
         {"token"},
         nullptr},
        {"UpdateGenderAndName",
         [](auto& c, auto ok, auto fail) { c.UpdateGenderAndName("male", "Kim", ok, fail); },
         "PUT",
         "api/user/profile",
         {"token", "displayName", "gender"},
         nullptr},
        {"GetLevelAndStageList",
         [](auto& c, auto ok, auto fail) { c.GetLevelAndStageList(ok, fail); },
         "POST",
         "api/global/main",
         {"token", "lang", "product"},
         [](const ordered_json& body) { EXPECT_EQ(body["product"], ""); }},
        {"GetLevelList",
         [](auto& c, auto ok, auto fail) { c.GetLevelList(ok, fail); },
         "POST",
         "api/question/level/list",
         {"token", "lang", "product"},
         nullptr},
        {"GetStageList",
         [](auto& c, auto ok, auto fail) { c.GetStageList(ok, fail); },
         "POST",
         "api/question/stage/list",
         {"token", "levelId", "lang", "product"},
         nullptr},
        {"GetQuestionDetail",
         [](auto& c, auto ok, auto fail) { c.GetQuestionDetail(112, ok, fail); },
         "POST",
         "api/question/detail",
         {"token", "questionId"},
         nullptr},
        {"GetTeacherAssignedQuestions",
         [](auto& c, auto ok, auto fail) { c.GetTeacherAssignedQuestions("g-1", ok, fail); },
         "POST",
         "api/collaboration/getGroupDetails",
         {"token", "groupUniqueId"},
         nullptr},
        {"GetAllQuestions",
         [](auto& c, auto ok, auto fail) { c.GetAllQuestions("", "", ok, fail); },
         "POST",
         "api/privateUse/getAllQuestions",
         {"levelId", "stageId"},
         nullptr},
        {"GetAllLevels",
         [](auto& c, auto ok, auto fail) { c.GetAllLevels(ok, fail); },
         "GET",
         "level-editor/levels",
         {},
         nullptr},
        {"SendResultToServer (record)",
         [](auto& c, auto ok, auto fail) { c.SendResultToServer(Record("111", 7, 1), ok, fail); },
         "POST",
         "api/result/entireRoundAnswer",
         {"token", "lang", "questionId", "status", "difficulty", "trialsList"},
         nullptr},
        {"SendResultToServer (values)",
         [](auto& c, auto ok, auto fail) { c.SendResultToServer(112, "incomplete", kTrials, "", ok, fail); },
         "POST",
         "api/result/entireRoundAnswer",
         {"token", "questionId", "status", "lang", "trialsList"},
         nullptr},
        {"UpdateResultDifficulty",
         [&](auto& c, auto ok, auto fail) { c.UpdateResultDifficulty(1, "hard", ok, fail); },
         "POST",
         "api/result/updateDifficulty",
         {"token", "resultId", "difficulty"},
         nullptr},
        {"SyncDataToServer",
         [](auto& c, auto ok, auto fail) { c.SyncDataToServer({Record("111", 7, 1700000000)}, ok, fail); },
         "POST",
         "api/result/offlineData",
         {"token", "resultList"},
         [](const ordered_json& body) {
             // The key names are gathered in the order they were sent, so the comparison covers
             // order as well as presence. The record was made with group 7, which is what makes
             // the absence of qiqg_id mean something.
             Fields keys;
             for (const auto& [key, value] : body["resultList"][0].items()) keys.push_back(key);
             // The partner body never carries the question-group id.
             EXPECT_EQ(keys,
                       (Fields{"userId", "createdAt", "questionId", "status", "difficulty", "trialsList"}));
         }},
        {"PostUserProgress",
         [](auto& c, auto ok, auto fail) { c.PostUserProgress({}, ok, fail); },
         "POST",
         "api/global/userProgress",
         {"token", "product"},
         nullptr},
        {"UserLogout",
         [](auto& c, auto ok, auto fail) { c.UserLogout({Record("112", -1, 2)}, ok, fail); },
         "POST",
         "api/user/logout",
         {"token", "resultList"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's call gets its callbacks from Run, which reports how often they were called and
        // with what.
        const Outcome outcome = Run([&](auto ok, auto fail) { c.call(*converter, ok, fail); });
        // Exactly one callback per request: none would leave a caller waiting, and two would make
        // it handle the same reply twice.
        ASSERT_EQ(outcome.calls, 1);
        // Checked with an assertion because the lines below read through the pointer.
        ASSERT_TRUE(outcome.response);
        EXPECT_TRUE(outcome.response->success) << *outcome.response->serverResponseCode;
        // The server's result is converted to the plain JSON type, whose objects compare without
        // regard to member order. Only the contents have to match here.
        EXPECT_EQ(outcome.response->result, nlohmann::json(Reply(outcome)["result"]));
        if (c.name == "UserLogin") {
            // Later requests go with the account's token, as the account store would keep it.
            Core::PreferenceAccess::SetString(Core::AccountStoreView::TokenKey,
                                              std::string(Reply(outcome)["result"]["userToken"]));
        }
        // Taken from this row alone; the other SendResultToServer row stores a result of its own.
        if (c.name == "SendResultToServer (record)") resultId = Reply(outcome)["result"]["resultId"];
        // Looked up right after the call, before another row uses the same path. For
        // api/user/profile the POST has to be checked before the PUT of the next row arrives.
        const auto seen = Seen(c.path);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->method, c.method);
        // An extra field fails this as surely as a missing or misplaced one. The GET row expects
        // an empty list.
        EXPECT_EQ(seen->fields, c.fields);
        // The version is part of the query, not of the fields, and the GET row has it too.
        EXPECT_EQ(seen->query["v"], "2.3.4");
        // An empty function would throw if called, and most rows have none.
        if (c.checkBody) c.checkBody(seen->body);
    }
    // Had the server numbered the result differently, the UpdateResultDifficulty row would have
    // been aimed at another record.
    EXPECT_EQ(resultId, 1);
}

TEST_F(KVQAPICallRequestConverterTest, PartnerBodySpeaksEnglishToKoreanPlayers) {
    // Set after the guest login of SetUp, so only the request below is made in Korean. The
    // Rirudadi Zoriva dialect would send "kr" here.
    tw::ui::LanguageManager::Instance()->SetLang(tw::core::LangType::Korean);
    // The outcome is not kept, since this test is about the body that reached the server.
    Run([&](auto ok, auto fail) { converter->SendResultToServer(Record("111", 7, 1), ok, fail); });
    const auto seen = Seen("api/result/entireRoundAnswer");
    EXPECT_EQ(seen->body["lang"], "en");
    // The record has group 7, so the member is missing because of the dialect and not for want of
    // a value.
    EXPECT_FALSE(seen->body.contains("qiqg_id"));
}

// Each entry is called with plausible arguments, so that the refusal comes from the operation and
// not from its input. If the converter starts to offer one of these calls, its entry belongs in
// the request table instead.
TEST_F(KVQAPICallRequestConverterTest, OperationsWithoutARequestEndInTheFailureCallbackAndSendNothing) {
    using Call = std::function<void(KVQAPICallRequestConverter&, OnDownloadSuccess, OnDownloadFailure)>;
    // The lambdas below capture this by reference, so it has to outlive the loop that calls them.
    const EntireTrial record = Record("111", -1, 1);
    // The names must be spelled exactly as the methods are, because the expected warning is put
    // together from them. A suffix such as "(record)" in the table above would break the match.
    const std::vector<std::pair<std::string, Call>> calls = {
        {"SchoolStudentGuestLogin",
         [](auto& c, auto ok, auto fail) { c.SchoolStudentGuestLogin("S", "A", ok, fail); }},
        {"UpdateUserProfile", [](auto& c, auto ok, auto fail) { c.UpdateUserProfile("S", "A", ok, fail); }},
        {"GetClassroomLevelAndChapterJson",
         [](auto& c, auto ok, auto fail) { c.GetClassroomLevelAndChapterJson(ok, fail); }},
        {"GetClassroomMaterialListJson",
         [](auto& c, auto ok, auto fail) { c.GetClassroomMaterialListJson(68, ok, fail); }},
        {"GetClassroomMaterialDetailJson",
         [](auto& c, auto ok, auto fail) { c.GetClassroomMaterialDetailJson("b", ok, fail); }},
        {"SendUserCreatedMapToServer",
         [](auto& c, auto ok, auto fail) { c.SendUserCreatedMapToServer(1, 1, {}, {}, "A", "", ok, fail); }},
        {"GetCreativeSpaceQuestionList",
         [](auto& c, auto ok, auto fail) { c.GetCreativeSpaceQuestionList(ok, fail, std::nullopt); }},
        {"GetCreativeSpacePopularQuestionList",
         [](auto& c, auto ok, auto fail) { c.GetCreativeSpacePopularQuestionList(ok, fail); }},
        {"GetCreativeSpaceQuestionDetail",
         [](auto& c, auto ok, auto fail) { c.GetCreativeSpaceQuestionDetail("M1", ok, fail); }},
        {"SendCreativeSpaceQuestionResultToServer",
         [&](auto& c, auto ok, auto fail) {
             // The record's attempts are a proper JSON object, so an unreadable body cannot be the
             // reason for the failure.
             c.SendCreativeSpaceQuestionResultToServer("A", record, ok, fail);
         }},
        {"GetClassroomQuestionList",
         [](auto& c, auto ok, auto fail) { c.GetClassroomQuestionList("b", ok, fail); }},
        {"GetClassroomQuestionDetail",
         [](auto& c, auto ok, auto fail) { c.GetClassroomQuestionDetail("q", ok, fail); }},
        {"SendClassroomResultToServer",
         [&](auto& c, auto ok, auto fail) { c.SendClassroomResultToServer(record, ok, fail); }},
        {"GetStudentGameReportList",
         [](auto& c, auto ok, auto fail) { c.GetStudentGameReportList(ok, fail); }},
        {"RequestVerifyEmail", [](auto& c, auto ok, auto fail) { c.RequestVerifyEmail(ok, fail); }},
        {"Register", [](auto& c, auto ok, auto fail) { c.Register("a", "b", "qspass", ok, fail); }},
        {"GetCollabClassroomStudentList",
         [](auto& c, auto ok, auto fail) { c.GetCollabClassroomStudentList(ok, fail); }},
        {"GetClassroomCollaborationQuestionDetail",
         [](auto& c, auto, auto fail) {
             // This call's success callback receives a map and not a response, so the common one
             // does not fit. The one given here fails the test if it is ever called.
             c.GetClassroomCollaborationQuestionDetail(
                 2, "easy", [](auto) { ADD_FAILURE() << "no map expected"; }, fail);
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // A fresh outcome for each call keeps the counts apart. The callbacks write to it during
        // the frames below, so it must live until the end of the pass.
        Outcome outcome;
        call(*converter, Success(outcome), Failure(outcome));
        // A failure delivered inside the call could reach a caller that has not finished setting
        // up its own state.
        EXPECT_EQ(outcome.calls, 0) << "the failure arrives after the call has returned";
        // The failure is due on the next frame; the second frame gives a repeated callback the
        // chance to show up in the count.
        Frames(2);
        ASSERT_EQ(outcome.calls, 1);
        ASSERT_TRUE(outcome.failure);
        EXPECT_EQ(outcome.failure->type, RequestRefusal::GeneralErrorType);
        // The warning names both the operation and the converter, so the log tells which call was
        // refused and by whom.
        EXPECT_TRUE(
            LoggedWarning(name + " was not sent: KVQAPICallRequestConverter does not offer this call"));
    }
    // Looks at the server once all the calls are done. A created map or a classroom result would
    // have left an entry in these two lists.
    const ordered_json stored = Stored();
    EXPECT_TRUE(stored["missions"].empty());
    EXPECT_TRUE(stored["classroomResults"].empty());
    // The same from the side of the requests: neither the sign-up nor the classroom lesson list
    // was asked for.
    EXPECT_FALSE(Seen("api/user/register"));
    EXPECT_FALSE(Seen("api/classroom/lesson/list"));
}

}  // namespace
}  // namespace Tamblewood::Networking
