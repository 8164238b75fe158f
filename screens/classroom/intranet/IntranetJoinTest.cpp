// Against the local game server playing the teacher's application: its announcement heard on the
// home screen, and a row's join signing the device out of its cloud account (even when the
// server's logout fails) before the device reaches the classroom.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountManager.h"
#include "classroom/discovery/UDPReceive.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "platform/engine/GameObject.h"
#include "screens/classroom/intranet/IntranetClassroomList.h"
#include "screens/classroom/intranet/SelectCollaborativeClassroomPanelController.h"
#include "screens/home/VerifyAppDataUIManager.h"
#include "screens/home/testing/HomeSceneFixture.h"

namespace tw::screens {
namespace {

// Runs the home scene with the classroom panel installed, but puts a recorder in place of the
// classroom scene, so a join shows up as a name in loadedScenes. The helpers reach the panel
// through the home's own link to it.
class IntranetJoinTest : public testing::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this check the
        // lines below would go on with a half-built scene.
        if (HasFatalFailure()) return;
        // Installed before a test calls StartHome, because the hook takes effect while a home
        // scene is being built.
        IntranetClassroomList::InstallIntoHome();
        GetEngine().Scenes().Register("CollaborativeClassroom",
                                      [this](engine::Engine&) { loadedScenes.push_back("CollaborativeClassroom"); });
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() && object->ActiveSelf();
    }
    static SelectCollaborativeClassroomPanelController* Panel() {
        return dynamic_cast<SelectCollaborativeClassroomPanelController*>(
            Home().selectCollaborativeClassroomPanelController.Get());
    }
    // The local game server announces itself to the home's listener.
    void Announce() {
        // The listener sits on the same object as the panel. The server is told the port it really
        // bound, and 0 would mean there is nowhere to send to.
        classroom::UDPReceive* listener = Panel()->Owner().GetComponent<classroom::UDPReceive>();
        ASSERT_NE(listener, nullptr);
        ASSERT_NE(listener->BoundPort(), 0);
        const nlohmann::json body{{"udpPort", listener->BoundPort()}, {"teacher", "Ms Vale"}, {"course", "Owls"}};
        ASSERT_TRUE(TestRoute("POST", "/test/intranet/announce", body.dump()).value("success", false));
    }
};

TEST_F(IntranetJoinTest, AnnouncementShowsTheButtonAndJoinSignsOutBeforeTheClassroom) {
    // Both rounds share one fixture, so each signs up under its own name and whatever the first
    // leaves behind has to be undone.
    for (const bool isLogoutFailing : {false, true}) {
        SCOPED_TRACE(isLogoutFailing ? "the server's logout fails" : "the server's logout succeeds");
        SignUp(isLogoutFailing ? "intranetfail" : "intranetok");
        ASSERT_TRUE(account::AccountStore::GetHasToken());
        // The wait after the join ends as soon as this list is not empty, so an entry left from
        // the first round would end it at once.
        loadedScenes.clear();
        ASSERT_EQ(StartHome(), Outcome::MainPanel);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_FALSE(Shown(Home().uiManager->intranetCollabButton));

        Announce();
        ASSERT_TRUE(WaitFor([] { return Panel()->GetControllerDict().size() == 1; }, 30));
        Frames(2);
        EXPECT_TRUE(Shown(Home().uiManager->intranetCollabButton));
        EXPECT_TRUE(Shown(Home().uiManager->intranetCollabButtonBadge));
        Home().OnIntranetCollabBtnClick();
        EXPECT_TRUE(Panel()->GetPanelActive());
        EXPECT_FALSE(Shown(Home().uiManager->intranetCollabButtonBadge));

        // Set up only now, so that the failure meets the join's logout and not a request made
        // during sign-up or home start.
        if (isLogoutFailing) FailNext("api/user/logout", "status", 500);
        CollaborationCourseController* row = Panel()->GetControllerDict().begin()->second.Get();
        // Copied before the join, so the check on the API address does not depend on the row still
        // being there.
        const std::string classroom = row->GetCourseDetails().baseUrl;
        row->OnJoinBtnClick();
        ASSERT_TRUE(WaitFor([&] { return !loadedScenes.empty(); }, 30));
        EXPECT_EQ(loadedScenes.back(), "CollaborativeClassroom");
        EXPECT_FALSE(account::AccountStore::GetHasToken()) << "the cloud token is still on the device";
        EXPECT_TRUE(account::AccountStore::IsUseIntranetLogin());
        EXPECT_EQ(core::GameDataConstant::APIBaseURL(), classroom + "/api/");
        const auto logout = Seen("api/user/logout");
        ASSERT_TRUE(logout.has_value()) << "the logout went to the cloud server's session";

        // Back home for the next round, out of intranet mode.
        account::AccountStore::SetIsUseIntranetLogin(false);
        // While this is set, UpdateContent marks the row with the same base URL as already joined,
        // and the next round would start with its join button off.
        core::GameDataCtx::Current().selectedCollaborationCourseDetails.reset();
    }
}

}  // namespace
}  // namespace tw::screens
