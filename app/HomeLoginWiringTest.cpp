// The game's own wiring of the home scene to the login panel, against the local game server.
#include <gtest/gtest.h>

#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/gates/GateScreens.h"
#include "screens/home/testing/HomeSceneFixture.h"
#include "screens/login/LCLoginManager.h"
#include "screens/login/LoginScreens.h"

namespace tw::app {
namespace {

// Adds the game's real services to the home scene fixture. The base set-up comes first, then the
// services, and only then does the fixture go online.
class HomeLoginWiringTest : public screens::testing::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        GameStartup::InstallServices(GetEngine(), options);
        Online();
    }
    LaunchOptions options;
};

// Accepts and hides the terms panel first, then clicks the real button through the pointer, so
// that the path from the click to the age gate is covered as well.
TEST_F(HomeLoginWiringTest, TheHomesButtonOpensTheAgeGateAndASignInReachesTheHome) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    screens::TNCPanelManager::ConfirmAccept();
    Home().tncPanelManager->Hide();
    Frames(2);
    ASSERT_NE(GetEngine().Find(screens::LoginScreens::LoginPanelRootName), nullptr);
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click("HomeCanvas/MainPanel/LoginButton"));
    Frames(3);
    EXPECT_TRUE(Shown(screens::GateScreens::AgeGateRootName));
    // Counts log lines, because the panel is already showing and its visibility would not reveal
    // another call.
    const auto mainPanelsShown = [&] {
        int n = 0;
        for (auto& e : console.Entries()) n += e.message.find("the main panel is shown") != std::string::npos;
        return n;
    };
    // The panel was logged before this point, so only the difference counts: one sign-in must add
    // exactly one line.
    const int before = mainPanelsShown();
    // Raises the panel's success event directly, in place of a whole sign-in.
    screens::LCLoginManager::LoginSuccessEvent().Invoke();
    EXPECT_EQ(mainPanelsShown(), before + 1) << "the panel's sign-in reaches the home";

    // A guest login through the panel enters the Hour of Code.
    Home().OnProgramBtnClick(core::LCEnum::ProgramType::HourOfCode);
    RunUntil([&] { return !loadedScenes.empty(); });
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"LearningCenterLevel"});
}

}  // namespace
}  // namespace tw::app
