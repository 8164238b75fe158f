// Against the local game server playing the teacher's application (its session "default", the
// server root, is the classroom): its announcement heard on the home screen, a row's join signing
// the device out of its cloud account (even when the server's logout fails) before the device
// reaches the classroom, the name list with the connected students, the sign-in as a student, and
// the teacher stopping the classroom.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountManager.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/ServerResponse.h"
#include "net/APICallHandler.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/classroom/intranet/testing/IntranetClassroomFixture.h"
#include "screens/home/VerifyAppDataUIManager.h"

namespace tw::screens {
namespace {

using IntranetClassroomTest = testing::IntranetClassroomFixture;

TEST_F(IntranetClassroomTest, AnnouncementShowsTheButtonAndJoinSignsOutBeforeTheClassroom) {
    for (const bool isLogoutFailing : {false, true}) {
        SCOPED_TRACE(isLogoutFailing ? "the server's logout fails" : "the server's logout succeeds");
        SignUp(isLogoutFailing ? "intranetfail" : "intranetok");
        ASSERT_TRUE(account::AccountStore::GetHasToken());
        loadedScenes.clear();
        ASSERT_EQ(StartHome(), Outcome::MainPanel);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_FALSE(IsShown(Home().uiManager->intranetCollabButton));

        Announce();
        ASSERT_TRUE(WaitFor([] { return Panel()->GetControllerDict().size() == 1; }));
        Frames(2);
        EXPECT_TRUE(IsShown(Home().uiManager->intranetCollabButton));
        EXPECT_TRUE(IsShown(Home().uiManager->intranetCollabButtonBadge));
        Home().OnIntranetCollabBtnClick();
        EXPECT_TRUE(Panel()->GetPanelActive());
        EXPECT_FALSE(IsShown(Home().uiManager->intranetCollabButtonBadge));

        if (isLogoutFailing) FailNext("api/user/logout", "status", 500);
        CollaborationCourseController* row = Panel()->GetControllerDict().begin()->second.Get();
        const std::string classroom = row->GetCourseDetails().baseUrl;
        row->OnJoinBtnClick();
        ASSERT_TRUE(WaitFor([&] { return !loadedScenes.empty(); }));
        EXPECT_EQ(loadedScenes.back(), "CollaborativeClassroom");
        EXPECT_FALSE(account::AccountStore::GetHasToken()) << "the cloud token is still on the device";
        EXPECT_TRUE(account::AccountStore::IsUseIntranetLogin());
        EXPECT_EQ(core::GameDataConstant::APIBaseURL(), classroom + "/api/");
        const auto logout = Seen("api/user/logout");
        ASSERT_TRUE(logout.has_value()) << "the logout went to the cloud server's session";

        // Back home for the next round, out of intranet mode.
        account::AccountStore::SetIsUseIntranetLogin(false);
        core::GameDataCtx::Current().selectedCollaborationCourseDetails.reset();
    }
}

TEST_F(IntranetClassroomTest, NameListSignInAndTheTeacherStoppingTheClassroom) {
    UseClassroomScene();
    SignUp("intranetstudent");
    const std::string cloudToken = account::AccountStore::Token();
    ASSERT_FALSE(cloudToken.empty());

    JoinFromHome();
    ASSERT_TRUE(WaitFor([] {
        auto* scene = CollaborativeClassroomSceneManager::Instance();
        return scene && scene->IsSceneInited();
    }));
    ASSERT_NE(NameButton(7001), nullptr);
    ASSERT_NE(NameButton(7002), nullptr);
    EXPECT_EQ(NameButton(7001)->studentNameTxt->GetText().text, "Ana");
    EXPECT_FALSE(NameButton(7001)->IsSelected());
    EXPECT_TRUE(NameButton(7002)->IsSelected()) << "online in the student list";

    // The teacher's list of connected devices replaces what the student list said.
    SendConnectedStudents({{7001, "ana"}});
    ASSERT_TRUE(WaitFor([] { return NameButton(7001)->IsSelected(); }));
    EXPECT_FALSE(NameButton(7002)->IsSelected()) << "missing from the list: not connected";

    // A connected student: the popup names the other device, and nobody signs in.
    tw::testing::PointerDriver& finger = Finger();
    NameButton(7001)->OnStudentNameBtnClick();
    Frames(2);
    std::vector<engine::GameObject*> buttons = PopupButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->Name(), "GeneralBlueButton_OK");
    NameButton(7002)->OnStudentNameBtnClick();  // ignored while the popup stands
    ASSERT_TRUE(finger.Click(buttons[0]->PathName()));
    Frames(3);
    EXPECT_FALSE(CollaborativeClassroomSceneManager::Instance()->GetIsAnyStudentClicked());

    // Ben, not connected now: "NO" lets the child choose again, "YES" signs in.
    SendConnectedStudents({});
    ASSERT_TRUE(WaitFor([] { return !NameButton(7001)->IsSelected(); }));
    NameButton(7002)->OnStudentNameBtnClick();
    Frames(2);
    buttons = PopupButtons();
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_TRUE(finger.Click(buttons[0]->PathName()));  // NO
    Frames(3);
    EXPECT_FALSE(CollaborativeClassroomSceneManager::Instance()->GetIsAnyStudentClicked());
    NameButton(7002)->OnStudentNameBtnClick();
    Frames(2);
    buttons = PopupButtons();
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_TRUE(finger.Click(buttons[1]->PathName()));  // YES
    ASSERT_TRUE(
        WaitFor([&] { return !loadedScenes.empty() && loadedScenes.back() == "LearningCenterLevel"; }));
    EXPECT_TRUE(account::AccountStore::GetHasToken());
    const std::string classroomToken = account::AccountStore::Token();
    EXPECT_NE(classroomToken, cloudToken);
    ASSERT_TRUE(core::GameDataCtx::Current().selectedCollaborativeStudent);
    EXPECT_EQ(core::GameDataCtx::Current().selectedCollaborativeStudent->name, "Ben");
    EXPECT_EQ(account::AccountStore::LCSelectedProgramType(), core::LCEnum::ProgramType::FullVersion);

    // What the classroom received carried no cloud token.
    EXPECT_EQ(ClassroomLast("api/user/login")["body"].value("username", ""), "student-ben");
    for (const char* path : {"api/getStudentList", "api/user/login"}) {
        const std::string seen = ClassroomLast(path).dump();
        EXPECT_NE(seen, "null") << path << " never reached the classroom";
        EXPECT_EQ(seen.find(cloudToken), std::string::npos) << path;
    }

    // A mission's result, sent as the game's result panel sends it, is stored by the teacher's
    // application for the signed-in student.
    int replies = 0;
    bool isStored = false;
    const std::string trials =
        R"({"trialsList":[{"answer":[],"starCollected":3,"collectablesCollected":1,"timeSpend":5000,"order":1}]})";
    Tamblewood::Networking::APICallHandler::Instance()->SendResultToServer(
        1, "complete", trials, "easy",
        [&](const Tamblewood::Networking::ServerResponse& reply) {
            ++replies;
            isStored = reply.success;
        },
        [&](const Tamblewood::Networking::ErrorResponse&) { ++replies; });
    ASSERT_TRUE(WaitFor([&] { return replies > 0; }));
    EXPECT_TRUE(isStored);
    const nlohmann::ordered_json stored =
        TestRouteAt("GET", tw::testing::DevServerUrl() + "/s/default/test/api/stored")["result"];
    EXPECT_NE(stored.dump().find("\"starCollected\":3"), std::string::npos) << stored.dump();
    EXPECT_EQ(ClassroomLast("api/result/entireRoundAnswer").dump().find(cloudToken), std::string::npos);

    // The teacher stops the classroom: home, signed out, out of intranet mode.
    loadedScenes.clear();
    ClassroomRoute("broadcast", {{"event", "classroom_stopped"}, {"args", nlohmann::json::array()}});
    ASSERT_TRUE(WaitFor([] { return VerifyAppData::Instance() != nullptr; }));
    EXPECT_FALSE(account::AccountStore::IsUseIntranetLogin());
    EXPECT_FALSE(account::AccountStore::GetHasToken())
        << "the classroom's token would reach the cloud server";
}

TEST_F(IntranetClassroomTest, FailedListAndLoginOfferRetriesAndAnEarlyConnectedListWaitsForTheNames) {
    UseClassroomScene();
    ClassroomFailNext("api/getStudentList", "status");
    JoinFromHome();
    ASSERT_TRUE(WaitFor([] { return PopupOffers("_TRY_AGAIN"); }));
    EXPECT_EQ(account::testing::PopupView::Content(),
              account::testing::PopupView::Word("CONNECT_TEACHER_APP_FAIL"));
    EXPECT_TRUE(LoggedError("Get student list error"));

    // The retry's list comes late; the teacher's connected list arriving first waits for it.
    ClassroomFailNext("api/getStudentList", "slow", 1, 1500);
    ASSERT_TRUE(PressPopupButton("_TRY_AGAIN"));
    SendConnectedStudents({{7001, "ana"}});
    ASSERT_FALSE(CollaborativeClassroomSceneManager::Instance()->IsSceneInited()) << "the list came too soon";
    ASSERT_TRUE(WaitFor([] { return NameButton(7001) && NameButton(7001)->IsSelected(); }));
    EXPECT_FALSE(NameButton(7002)->IsSelected());

    // A login that fails on the network offers a retry, which signs in as the same student.
    ClassroomFailNext("api/user/login", "status");
    NameButton(7002)->OnStudentNameBtnClick();
    Frames(2);
    ASSERT_EQ(PopupButtons().size(), 2u);
    ASSERT_TRUE(Finger().Click(PopupButtons()[1]->PathName()));  // YES
    ASSERT_TRUE(WaitFor([] { return PopupOffers("_TRY_AGAIN"); }));
    EXPECT_FALSE(CollaborativeClassroomSceneManager::Instance()->GetIsAnyStudentClicked());
    ASSERT_TRUE(PressPopupButton("_TRY_AGAIN"));
    ASSERT_TRUE(
        WaitFor([&] { return !loadedScenes.empty() && loadedScenes.back() == "LearningCenterLevel"; }));
    const nlohmann::ordered_json login = ClassroomLast("api/user/login");
    EXPECT_EQ(login["body"].value("username", ""), "student-ben");
    for (const auto severity : {engine::Console::Severity::Info, engine::Console::Severity::Warning,
                                engine::Console::Severity::Error}) {
        EXPECT_FALSE(console.Contains(severity, "plumtree")) << "the student password in a log line";
    }
}

TEST_F(IntranetClassroomTest, LeavingAfterASignInSignsTheStudentOut) {
    UseClassroomScene();
    JoinFromHome();
    ASSERT_TRUE(WaitFor([] {
        auto* scene = CollaborativeClassroomSceneManager::Instance();
        return scene && scene->IsSceneInited();
    }));
    // As after a student's sign-in and the level screen's way back to the names.
    account::AccountManager::SetToken("classroom-session");
    CollaborativeClassroomSceneManager::Instance()->OnQuitBtnClick();
    Frames(2);
    ASSERT_EQ(PopupButtons().size(), 2u) << "CANCEL and LEAVE";
    ASSERT_TRUE(Finger().Click(PopupButtons()[0]->PathName()));  // CANCEL
    Frames(3);
    EXPECT_TRUE(account::AccountStore::IsUseIntranetLogin());
    CollaborativeClassroomSceneManager::Instance()->OnQuitBtnClick();
    Frames(2);
    ASSERT_TRUE(Finger().Click(PopupButtons()[1]->PathName()));  // LEAVE
    ASSERT_TRUE(WaitFor([] { return VerifyAppData::Instance() != nullptr; }));
    EXPECT_FALSE(account::AccountStore::IsUseIntranetLogin());
    EXPECT_FALSE(account::AccountStore::GetHasToken())
        << "the classroom's token would reach the cloud server";
    EXPECT_FALSE(core::GameDataCtx::Current().selectedCollaborationCourseDetails.has_value());
}

}  // namespace
}  // namespace tw::screens
