/*
 * Runs the request wrappers against a test server and checks what reaches the caller, the log, the
 * popup, the loading overlay and AccountStore. Small records defined here stand in for those of
 * the higher subsystems, so the templates are exercised without them. Tests start a call inside
 * Await, which returns an Ended with the counts of successes and failures and the error type; Ok,
 * Into and Fail make the callbacks that fill it in. FailNext sets up a failure before the call it
 * is meant for. Within a test the server keeps what was sent, so later expectations depend on the
 * order of the earlier sends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountRequestRecords.h"
#include "account/AccountStore.h"
#include "account/testing/AccountServerFixture.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "net/EntireTrial.h"
#include "ui/GeneralLoadingCanvas.h"

namespace tw::account {
namespace {

using ErrorType = AccountRequests::ErrorType;
using account::testing::Ended;
using Tamblewood::Core::RecordFields;
using Tamblewood::Networking::APICallHandler;
using Tamblewood::Networking::EntireTrial;

// The trials as the JSON text that the EntireTrial constructors take: a list with one trial. The
// tests send it along but do not check its numbers.
constexpr const char* kTrials =
    R"({"trialsList":[{"answer":[],"starCollected":3,"collectablesCollected":2,"timeSpend":4200,"order":1}]})";

// Records of the subsystems above, as their owners would describe them.
struct Mission {
    std::string uniqueId;
    std::string createdBy;
    int traps = 0;
    // Ties the names in the reply to the members. A misspelt name would not fail the read; the
    // member would just keep its default, so the tests compare real values.
    void DescribeFields(RecordFields& fields) {
        fields("uniqueId", uniqueId)("createdBy", createdBy)("traps", traps);
    }
};
struct Student {
    std::string uuid;
    int zebID = 0;
    std::string name;
    void DescribeFields(RecordFields& fields) { fields("uuid", uuid)("zebID", zebID)("name", name); }
};
struct MaterialQuestion {
    std::string uuid;
    int order = 0;
    void DescribeFields(RecordFields& fields) { fields("uuid", uuid)("order", order); }
};
struct Lesson {
    int id = 0;
    std::string name;
    void DescribeFields(RecordFields& fields) { fields("id", id)("name", name); }
};
// A record that holds a list of records, which makes the codec read described records inside a
// described record.
struct LessonList {
    std::vector<Lesson> lessonLists;
    void DescribeFields(RecordFields& fields) { fields("lessonLists", lessonLists); }
};
// Has no field list of its own. The wrapper requires one of LevelTab, reads the tabs and builds
// the report through AddLevelTab, so these two names are what a report type must offer.
struct Report {
    struct LevelTab {
        std::string levelName;
        int levelId = 0;
        void DescribeFields(RecordFields& fields) { fields("levelName", levelName)("levelId", levelId); }
    };
    // Appends, so levelTabs keeps the order of the reply, which the report test relies on when it
    // indexes the tabs.
    void AddLevelTab(LevelTab tab) { levelTabs.push_back(std::move(tab)); }
    std::vector<LevelTab> levelTabs;
};

class AccountRequestsTest : public testing::AccountServerFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, since the steps below use what it sets up.
        AccountServerFixture::SetUp();
        // The classroom names the textbook question being played.
        Tamblewood::Networking::ConverterHooks::InstallClassroomQuestionUuidSource(
            [] { return std::optional<std::string>("tq-68-1-1"); });
        // Init has to precede the login: the mode decides whether there is a converter at all, and
        // the next line dereferences it.
        APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::LearningCenter);
        LogInAsGuest(*APICallHandler::Instance()->GetConverter());
    }

    // Trials for the logged-in user that differ in the question id alone, for the plain and the
    // classroom sends. The creative space sends use the other EntireTrial constructor, which takes
    // no user id.
    EntireTrial Trial(const std::string& questionId) const {
        return EntireTrial(userId, questionId, -1, "complete", kTrials, "easy", 1700000000);
    }
};

// Each wrapper has a row and is failed in two ways: by an error reply with code 401 and by a
// dropped connection. A new wrapper needs a row here, with withPopups matching its FailureMode.
TEST_F(AccountRequestsTest, EveryWrapperFailsOnceWithTheRightTypeAndPopup) {
    // Declared ahead of the table because the collab row captures it by reference and uses it when
    // the loop runs.
    const nlohmann::json collabTrials = nlohmann::json::parse(R"([{"playerId":1,"answer":[]}])");
    const struct {
        // The endpoint to fail. It must be the one the call really requests, or the set failure
        // would not meet it and the call would succeed.
        std::string path;
        // The wrapper's failure log text, matched as it stands. It does not always carry the
        // wrapper's name: the classroom sends log "SendResultToServer Failed".
        std::string failedText;
        bool withPopups;
        // Starts the request afresh on each run, since the loop calls it twice, once per kind of
        // failure.
        std::function<void(Ended&)> call;
    } cases[] = {
        {"api/question/detail", "GetQuestionDetails Failed", true,
         [](Ended& e) { AccountRequests::GetQuestionDetails(111, Ok(e), Fail(e)); }},
        {"api/collaboration/getGroupDetails", "GetTeacherAssignedQuestions Failed", true,
         [](Ended& e) { AccountRequests::GetTeacherAssignedQuestions("room-1", Ok(e), Fail(e)); }},
        {"api/result/entireRoundAnswer", "SendResultToServer Failed", true,
         [&](Ended& e) { AccountRequests::SendResultToServer(Trial("111"), Ok(e), Fail(e)); }},
        {"api/classroom/creativeSpace/submitMissionAnswer", "SendCreativeSpaceQuestionResultToServer Failed",
         true,
         [](Ended& e) {
             AccountRequests::SendCreativeSpaceQuestionResultToServer(
                 "Ben", EntireTrial("M00001", "complete", kTrials, 1), Ok(e), Fail(e));
         }},
        {"api/classroom/result/entireRoundAnswer", "SendResultToServer Failed", true,
         [&](Ended& e) { AccountRequests::SendClassroomResultToServer(Trial("tq-68-1-1"), Ok(e), Fail(e)); }},
        {"api/classroom/result/entireRoundAnswer", "SendResultToServer Failed", true,
         [&](Ended& e) {
             // Shares its endpoint and its failure text with the row above, so a failing trace
             // reads the same for both.
             AccountRequests::SendClassroomCollabResultToServer("collab-2-easy", true, collabTrials, Ok(e),
                                                                Fail(e));
         }},
        {"api/result/updateDifficulty", "SendDifficultyToServer Failed", true,
         [](Ended& e) { AccountRequests::SendDifficultyToServer(1, "hard", Ok(e), Fail(e)); }},
        {"api/classroom/creativeSpace/submitGeneratedMission", "SendUserCreatedMapToServer Failed", true,
         [](Ended& e) {
             AccountRequests::SendUserCreatedMapToServer(1, 2, "Ana", "", nlohmann::json::object(),
                                                         nlohmann::json::object(), Ok(e), Fail(e));
         }},
        {"api/getStudentList", "GetCollabClassroomStudentList Failed", true,
         [](Ended& e) { AccountRequests::GetCollabClassroomStudentList<Student>(Ok(e), Fail(e)); }},
        {"api/user/report", "GetStudentGameReportList Failed", false,
         [](Ended& e) { AccountRequests::GetStudentGameReportList<Report>(Ok(e), Fail(e)); }},
        {"api/classroom/creativeSpace/missionList", "GetCreativeSpaceMap Failed", false,
         [](Ended& e) {
             // No page URL asks for the first page.
             AccountRequests::GetCreativeSpaceQuestionList<Mission>(Ok(e), Fail(e), std::nullopt);
         }},
        {"api/classroom/creativeSpace/popularMissionList", "GetCreativeSpacePopularQuestionList Failed",
         false,
         [](Ended& e) { AccountRequests::GetCreativeSpacePopularQuestionList<Mission>(Ok(e), Fail(e)); }},
        {"api/classroom/creativeSpace/questionDetail", "GetCreactiveSpaceQuestionDetail Failed", false,
         [](Ended& e) { AccountRequests::GetCreativeSpaceQuestionDetail("M00001", Ok(e), Fail(e)); }},
        {"api/classroom/material/detail", "GetClassroomMaterialDetailJson Failed", false,
         [](Ended& e) { AccountRequests::GetClassroomMaterialDetailJson("book-68-1", Ok(e), Fail(e)); }},
        {"api/classroom/lesson/list", "GetLevelAndChapterJson Fail", false,
         [](Ended& e) { AccountRequests::GetClassroomLevelAndChapterJson<LessonList>(Ok(e), Fail(e)); }},
        {"api/classroom/material/question", "GetClassroomQuestionList Fail", false,
         [](Ended& e) {
             AccountRequests::GetClassroomQuestionList<MaterialQuestion>("book-68-1", Ok(e), Fail(e));
         }},
        {"api/classroom/material/questionDetail", "GetClassroomQuestionDetail Failed", false,
         [](Ended& e) { AccountRequests::GetClassroomQuestionDetail("tq-68-1-1", Ok(e), Fail(e)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failedText + " " + c.path);
        // Without this, a warning logged by an earlier row could satisfy the check for this one,
        // as several rows share a text.
        console.Clear();
        // An error reply with code 401 has to reach the caller as TokenExpired, whichever failure
        // mode the wrapper uses.
        FailNext(c.path, "envelope", 401);
        const Ended expired = Await(c.call);
        EXPECT_EQ(expired.failures, 1);
        EXPECT_EQ(expired.error, ErrorType::TokenExpired);
        EXPECT_TRUE(LoggedWarning(c.failedText));
        // The mode changes the popup and nothing else: both kinds of wrapper report the same
        // error, but Direct ones leave the screen alone.
        EXPECT_EQ(Popup() != nullptr, c.withPopups) << "the expired-token popup";
        // Closed so that the null check after the dropped connection can't be upset by the popup
        // of the expired token.
        ClosePopup();

        // With no reply at all the error is NetworkError, and there is no popup even for the
        // wrappers that show one for an expired token.
        FailNext(c.path, "drop", 0);
        const Ended dropped = Await(c.call);
        EXPECT_EQ(dropped.failures, 1);
        EXPECT_EQ(dropped.error, ErrorType::NetworkError);
        EXPECT_TRUE(LoggedWarning("Server error"));
        EXPECT_EQ(Popup(), nullptr);
    }
}

// The server numbers results from 1 across all three kinds of result send, so the ids expected
// below follow from the order of the sends: 1 and 2, then 3 for the classroom and 4 for the collab
// send.
TEST_F(AccountRequestsTest, ResultSendsKeepTheResultIdAndTheDifficultyClearsIt) {
    ASSERT_EQ(
        Await([&](Ended& e) { AccountRequests::SendResultToServer(Trial("111"), Ok(e), Fail(e)); }).successes,
        1);
    ASSERT_EQ(
        Await([&](Ended& e) { AccountRequests::SendResultToServer(Trial("112"), Ok(e), Fail(e)); }).successes,
        1);
    // The second send's id has replaced the first one's.
    EXPECT_EQ(AccountStore::ResultId(), 2);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "SendResultToServer Success."));

    ASSERT_EQ(
        Await([](Ended& e) { AccountRequests::SendDifficultyToServer(2, "hard", Ok(e), Fail(e)); }).successes,
        1);
    // The difficulty was sent for result 2, and its success has reset the stored id.
    EXPECT_EQ(AccountStore::ResultId(), 0);
    EXPECT_EQ(Stored()["difficulties"][0]["difficulty"], "hard");

    ASSERT_EQ(Await([&](Ended& e) {
                  AccountRequests::SendClassroomResultToServer(Trial("tq-68-1-1"), Ok(e), Fail(e));
              }).successes,
              1);
    // The store held 0 before this send, so 3 must have come from its reply. The difficulty send
    // took no number.
    EXPECT_EQ(AccountStore::ResultId(), 3);
    const nlohmann::json collabTrials = nlohmann::json::parse(R"([{"playerId":1,"answer":[]}])");
    ASSERT_EQ(Await([&](Ended& e) {
                  AccountRequests::SendClassroomCollabResultToServer("collab-2-easy", true, collabTrials,
                                                                     Ok(e), Fail(e));
              }).successes,
              1);
    EXPECT_EQ(AccountStore::ResultId(), 4);
}

TEST_F(AccountRequestsTest, QuestionAndGroupRepliesReachTheCaller) {
    nlohmann::json question;
    // Into copies the result into the variable and counts the success; the variable keeps its old
    // value if the call fails.
    Await([&](Ended& e) { AccountRequests::GetQuestionDetails(111, Into(e, question), Fail(e)); });
    EXPECT_EQ(question["success"], true) << "the whole reply";
    EXPECT_TRUE(question["result"].contains("stageMap"));

    std::string groupText;
    Await([&](Ended& e) {
        AccountRequests::GetTeacherAssignedQuestions("room-1", Into(e, groupText), Fail(e));
    });
    EXPECT_EQ(nlohmann::json::parse(groupText)["result"]["groupUniqueId"], "room-1") << "the body text";

    // An unknown token is the server's 401.
    AccountStore::SetToken("stale");
    // Here the server itself rejects the token, in contrast to the failures forced with FailNext,
    // so this also shows that the token in the store is the one that is sent.
    const Ended expired = Await([](Ended& e) { AccountRequests::GetQuestionDetails(111, Ok(e), Fail(e)); });
    EXPECT_EQ(expired.error, ErrorType::TokenExpired);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(AccountRequestsTest, CreatedMapsHideTheOverlayAndListInPages) {
    // A scene without an overlay counts as hidden. That is why upload first checks that the
    // overlay is shown, or the later checks would pass without proving anything.
    auto overlayShown = [] {
        auto* overlay = engine::Engine::Current().FindObjectOfType<ui::GeneralLoadingCanvas>();
        return overlay && overlay->IsCanvasEnabled();
    };
    // Uploads one map and returns how the call ended together with the new mission's id, which
    // stays "" on failure. The trap count also goes into the creator's name, so a mission can be
    // recognised in the lists.
    auto upload = [&](int traps) {
        // The wrapper hides the overlay but does not show it, so the test does this in the
        // caller's place.
        Tamblewood::Core::GameUtil::Instance()->ShowLoadingCanvas(nullptr, true);
        EXPECT_TRUE(overlayShown());
        std::string uniqueId;
        const Ended ended = Await([&](Ended& e) {
            AccountRequests::SendUserCreatedMapToServer(
                traps, 4, "Maker" + std::to_string(traps), "",
                nlohmann::json{{"stageMap", nlohmann::json::array()}}, nlohmann::json::object(),
                [&, traps](const nlohmann::json& result) {
                    EXPECT_FALSE(overlayShown()) << "hidden before the callback runs";
                    uniqueId = result.value("uniqueId", "");
                    EXPECT_EQ(result["traps"], traps);
                    // This callback replaces Ok and Into, so it has to count the success itself.
                    ++e.successes;
                },
                Fail(e));
        });
        EXPECT_FALSE(overlayShown()) << "hidden on every outcome";
        return std::make_pair(ended, uniqueId);
    };
    EXPECT_EQ(upload(1).second, "M00001");
    // A failed upload must hide the overlay too, and must add no mission: the list below counts
    // six, from one upload before this loop and five after it.
    for (const char* mode : {"envelope", "drop"}) {
        FailNext("api/classroom/creativeSpace/submitGeneratedMission", mode, 500);
        EXPECT_EQ(upload(9).first.failures, 1) << mode;
        ClosePopup();
    }
    // Gives M00002 to M00006. With M00001 that makes six missions, one more than fits on a page of
    // five.
    for (int traps = 2; traps <= 6; ++traps) upload(traps);

    AccountRequests::CreativeLevelContent<Mission> first;
    Await([&](Ended& e) {
        AccountRequests::GetCreativeSpaceQuestionList<Mission>(Into(e, first), Fail(e), std::nullopt);
    });
    ASSERT_EQ(first.levelDatas.size(), 5u);
    EXPECT_EQ(first.levelDatas[0].uniqueId, "M00006") << "newest first";
    EXPECT_EQ(first.levelDatas[0].traps, 6);
    // This field is read from "total" and counts missions, not pages. The number of pages is
    // lastPage: six missions at five a page make 2.
    EXPECT_EQ(first.totalPageNum, 6);
    EXPECT_EQ(first.perPageNum, 5);
    EXPECT_EQ(first.currentPage, 1);
    EXPECT_EQ(first.lastPage, 2);
    EXPECT_EQ(first.currPageStart, 1);
    EXPECT_EQ(first.currPageEnd, 5);
    // The first page has no previous one, which the server sends as a JSON null and the wrapper
    // turns into the text "null".
    EXPECT_EQ(first.previousPageUrl, "null");
    // An assertion and not an expectation, because the next request is made with this URL.
    ASSERT_NE(first.nextPageUrl.find("missionList?page=2"), std::string::npos);

    AccountRequests::CreativeLevelContent<Mission> last;
    Await([&](Ended& e) {
        AccountRequests::GetCreativeSpaceQuestionList<Mission>(Into(e, last), Fail(e), first.nextPageUrl);
    });
    // The sixth mission alone, and as the list runs from newest to oldest, it is the first one
    // uploaded.
    ASSERT_EQ(last.levelDatas.size(), 1u);
    EXPECT_EQ(last.levelDatas[0].createdBy, "Maker1");
    EXPECT_EQ(last.currentPage, 2);
    EXPECT_EQ(last.nextPageUrl, "null");
    EXPECT_NE(last.previousPageUrl.find("missionList?page=1"), std::string::npos);

    AccountRequests::CreativeLevelContent<Mission> popular;
    // A value the wrapper would not produce here. Finding 0 afterwards proves that the callback
    // delivered a fresh object and that the old one did not simply survive.
    popular.totalPageNum = -1;
    Await([&](Ended& e) {
        AccountRequests::GetCreativeSpacePopularQuestionList<Mission>(Into(e, popular), Fail(e));
    });
    // All six come at once, as this list is not split into pages.
    EXPECT_EQ(popular.levelDatas.size(), 6u);
    EXPECT_EQ(popular.totalPageNum, 0);
    EXPECT_EQ(popular.currentPage, 0);
    // Empty and not "null": the wrapper does not read the URLs for this list, so they keep their
    // defaults.
    EXPECT_EQ(popular.previousPageUrl, "");
    EXPECT_EQ(popular.nextPageUrl, "");

    nlohmann::json detail;
    Await([&](Ended& e) {
        AccountRequests::GetCreativeSpaceQuestionDetail("M00003", Into(e, detail), Fail(e));
    });
    EXPECT_EQ(detail["uniqueId"], "M00003");
    EXPECT_TRUE(detail.contains("stageMap")) << "the map's members, as a game reads them";
    const Ended answered = Await([](Ended& e) {
        AccountRequests::SendCreativeSpaceQuestionResultToServer(
            "Ben", EntireTrial("M00003", "complete", kTrials, 1), Ok(e), Fail(e));
    });
    EXPECT_EQ(answered.successes, 1);
    EXPECT_EQ(Stored()["missionAnswers"][0]["name"], "Ben");
}

TEST_F(AccountRequestsTest, ClassroomAndReportRepliesBecomeTheCallersRecords) {
    std::vector<Student> students;
    Await([&](Ended& e) {
        AccountRequests::GetCollabClassroomStudentList<Student>(Into(e, students), Fail(e));
    });
    ASSERT_EQ(students.size(), 2u);
    EXPECT_EQ(students[1].name, "Ben");
    EXPECT_EQ(students[1].zebID, 7002);

    // Null until the callback runs, and the wrapper also passes null when "result" is not an
    // object, so it is asserted before use.
    std::shared_ptr<LessonList> lessons;
    Await([&](Ended& e) {
        AccountRequests::GetClassroomLevelAndChapterJson<LessonList>(Into(e, lessons), Fail(e));
    });
    ASSERT_TRUE(lessons);
    ASSERT_FALSE(lessons->lessonLists.empty());
    EXPECT_EQ(lessons->lessonLists[0].id, 68);

    std::vector<MaterialQuestion> questions;
    Await([&](Ended& e) {
        AccountRequests::GetClassroomQuestionList<MaterialQuestion>("book-68-1", Into(e, questions), Fail(e));
    });
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].uuid, "tq-68-1-1");
    EXPECT_EQ(questions[1].uuid, "tq-68-1-2");

    nlohmann::json questionMap, material;
    Await([&](Ended& e) {
        // Asks for the second question, so that a reply which ignored the uuid and returned the
        // first would be noticed.
        AccountRequests::GetClassroomQuestionDetail("tq-68-1-2", Into(e, questionMap), Fail(e));
    });
    EXPECT_EQ(questionMap["uuid"], "tq-68-1-2");
    Await([&](Ended& e) {
        AccountRequests::GetClassroomMaterialDetailJson("book-68-1", Into(e, material), Fail(e));
    });
    EXPECT_TRUE(material["contentLists"].is_array());

    Report report;
    Await([&](Ended& e) { AccountRequests::GetStudentGameReportList<Report>(Into(e, report), Fail(e)); });
    ASSERT_EQ(report.levelTabs.size(), 8u);  // two levels of each of four programs
    EXPECT_EQ(report.levelTabs[0].levelName, "Moon Base");
    EXPECT_EQ(report.levelTabs[1].levelId, 2);

    // A direct wrapper's error reply: its type, and no popup.
    const Ended missing = Await(
        [](Ended& e) { AccountRequests::GetClassroomQuestionDetail("no-such-question", Ok(e), Fail(e)); });
    // An unknown question is an ordinary error reply from the server, so it arrives as
    // GeneralError and not as NetworkError.
    EXPECT_EQ(missing.error, ErrorType::GeneralError);
    EXPECT_EQ(Popup(), nullptr);
}

// An edition without a converter refuses every call: a general error, not a network failure.
class AccountRequestsRefusedTest : public tw::testing::EngineFixture {};

TEST_F(AccountRequestsRefusedTest, ARefusedCallFailsOnceWithAGeneralError) {
    // This mode has no converter, so the call is refused before a request goes out and no server
    // is needed.
    APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::Brisklark);
    // Both callbacks raise the same counter, so a success followed by a failure, or the same
    // failure twice, would show as 2.
    int calls = 0;
    std::optional<ErrorType> error;
    AccountRequests::GetClassroomQuestionDetail(
        "tq-68-1-1", [&](const nlohmann::json&) { ++calls; },
        [&](ErrorType type) {
            ++calls;
            error = type;
        });
    // A few frames give a callback that is put off the time to run, and a wrong second one the
    // time to show up.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, ErrorType::GeneralError);
    EXPECT_TRUE(LoggedWarning("has no request converter"));
    // That text belongs to dropped connections. Its absence, along with GeneralError, shows that a
    // refusal is kept apart from a network failure.
    EXPECT_FALSE(LoggedWarning("Server error"));
}

}  // namespace

}  // namespace tw::account
