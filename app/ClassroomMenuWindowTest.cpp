// The classroom edition's menu in a real window, by the pointer and the window's keyboard, through
// the scenes the game registers and against the local game server: the edition's configuration
// set starting on the menu behind the demo gate, the gate passed, each entry reaching its scene or
// panel; the QR-code sign-in, whose code a QR reader decodes from the screenshot to the server's
// pairing code, the name on the pair-account button after the teacher's scan, the profile popup
// and a logout that ends the session on the server; and a failed version check's network popup.
// A screenshot of every screen passed goes to the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "account/AccountStore.h"
#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/testing/CoreFixture.h"
#include "platform/desktop/testing/QrReader.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/classroom/menu/ClassroomLoginPanelController.h"
#include "screens/classroom/menu/ClassroomManager.h"
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"
#include "screens/creative/missions/testing/MissionsServerFixture.h"
#include "ui/LanguageManager.h"
#include "ui/Theme.h"

namespace tw::app {
namespace {

constexpr const char* kScreen = "ClassroomCanvas/Screen";
// The popup lives on a canvas of its own, outside kScreen, so Path and Click cannot reach it; its
// buttons are clicked through the pointer with the full path.
constexpr const char* kPopupButtons =
    "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer";

std::string Path(const std::string& rest) { return std::string(kScreen) + "/" + rest; }

class ClassroomMenuWindowTest
    : public tw::testing::WindowTestOf<screens::testing::MissionsServerFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 10;
    // Both variables are set while the fixture is being constructed, before SetUp installs the
    // services, so the gate's expected login is there from the start.
    tw::testing::ScopedEnvironment gateName{"TW_ZORV_LOGIN_USERNAME", "TEST1234"};
    tw::testing::ScopedEnvironment gatePassword{"TW_ZORV_LOGIN_PASSWORD", "PLAINCHALK"};

    void SetUp() override {
        WindowTestOf::SetUp();
        // A fatal failure or a skip in the base's SetUp returns only from that function, so it is
        // checked here before the engine is used. In that case pointer stays null, and the test
        // body does not run.
        if (HasFatalFailure() || IsSkipped()) return;
        GameStartup::InstallServices(GetEngine(), options);
        GameStartup::RegisterScenes(GetEngine(), options);
        pointer = std::make_unique<tw::testing::PointerDriver>(GetEngine());
    }

    static screens::ClassroomManager* Menu() { return screens::ClassroomManager::Instance(); }
    bool MenuReady() {
        // Menu() can be null while the scene is loading, hence the check before IsReady. The three
        // extra frames run only once the wait has succeeded; on a timeout the result is false at
        // once.
        return WaitFor([this] { return ActiveScene() == "Classroom" && Menu() && Menu()->IsReady(); }) &&
               (Frames(3), true);
    }
    // The menu as a child finds it once the gate was passed in this run.
    void OpenMenuPastTheGate() {
        // Set before the load so that the menu comes up with the gate already passed. The first
        // test leaves the flag alone and goes through the gate itself.
        core::GameDataCtx::Current().CRIsZorvLogin = true;
        ASSERT_TRUE(GetEngine().Scenes().Load("Classroom"));
        ASSERT_TRUE(MenuReady());
    }
    void Click(const std::string& rest) {
        // A failed ASSERT ends only this helper, not the test that called it, so the path is
        // printed to show which click was missed.
        ASSERT_TRUE(pointer->Click(Path(rest))) << rest;
        Frames(2);
    }
    static screens::ClassroomLoginPanelController* SignIn() {
        return screens::ClassroomLoginPanelController::Instance();
    }
    // Has to be called before the sign-in panel is opened, so that its socket goes to the local
    // server under this test's session. Both sign-in tests do so before they load the menu.
    void PointSocketAtThisSession() {
        core::GameConfig::SetSocketURL(server + "/socket.io/?session=" + session);
        core::GameConfig::SetSocketTransportType(core::GameConfigEnum::SocketTransportType::WebSocket);
    }

    LaunchOptions options;
    std::unique_ptr<tw::testing::PointerDriver> pointer;
};

TEST_F(ClassroomMenuWindowTest, TheEditionStartsOnItsMenuAndEachEntryLeadsOn) {
    options.configSet = 12;
    // SetUp registered the scenes with the default options, before configSet was changed, so they
    // are registered again with the new set.
    GameStartup::RegisterScenes(GetEngine(), options);
    // Another language is chosen first, so that the English found later must come from the menu
    // and not from a default.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    ASSERT_TRUE(GetEngine().Scenes().Load("GameConfig"));
    ASSERT_TRUE(MenuReady());
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::English) << "the menu speaks English";
    ASSERT_TRUE(Shown(Path("DemoGate")));
    Click("DemoGate/Board/UsernameField");
    TypeText("TEST1234", 2);
    Click("DemoGate/Board/PasswordField");
    // The right letters in the wrong case: the gate must warn and stay, which shows that the
    // password is compared case by case.
    TypeText("plainchalk", 2);
    Click("DemoGate/Board/LoginButton");
    EXPECT_TRUE(Shown(Path("DemoGate/Board/Warning")));
    Screenshot("ClassroomDemoGate", kSettle);
    Click("DemoGate/Board/PasswordField");
    // Ten presses for the ten characters typed before; any left over would spoil the second
    // attempt.
    for (int i = 0; i < 10; ++i) PressBackspace();
    TypeText("PLAINCHALK", 2);
    Click("DemoGate/Board/LoginButton");
    ASSERT_FALSE(Shown(Path("DemoGate")));
    Screenshot("ClassroomMenu", kSettle);
    // A node can be shown with no text drawn in it, so the screen itself is checked for ink in the
    // title and the description.
    EXPECT_GT(InkIn(Path("Entries/Entry_Lesson/Title")), 20);
    EXPECT_GT(InkIn(Path("Entries/Entry_Assignment/Description")), 20);

    Click("Entries/Entry_Assignment");
    ASSERT_TRUE(Shown(Path("AssignmentPanel")));
    Screenshot("ClassroomAssignmentPanel", kSettle);
    EXPECT_GT(InkIn(Path("AssignmentPanel/Board/Objective3/Text")), 20);
    Click("AssignmentPanel/Board/CloseButton");
    EXPECT_FALSE(Shown(Path("AssignmentPanel")));
    Click("Entries/Entry_Collaboration");
    ASSERT_TRUE(Shown(Path("CollabQuestionSelectPanel")));
    Click("CollabQuestionSelectPanel/Board/CloseButton");
    EXPECT_FALSE(Shown(Path("CollabQuestionSelectPanel")));

    // Cleared first, so that the true checked after the scene change can only have been set on the
    // way to the lessons.
    core::GameDataCtx::Current().isILNeedToCallApi = false;
    Click("Entries/Entry_Lesson");
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "InteractiveLessons"; }));
    EXPECT_TRUE(core::GameDataCtx::Current().isILNeedToCallApi) << "the lessons are fetched again";

    // Back on the menu in the same run: no gate, and English again whatever was chosen meanwhile.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Thai);
    // This test never sets the login flag by hand, so the missing gate shows that passing it once
    // is remembered for the run.
    ASSERT_TRUE(GetEngine().Scenes().Load("Classroom"));
    ASSERT_TRUE(MenuReady());
    EXPECT_FALSE(Shown(Path("DemoGate")));
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::English);
    Click("Entries/Entry_CreativeSpace");
    EXPECT_TRUE(WaitFor([&] { return ActiveScene() == "ClassroomSelectLevel"; }));
}

TEST_F(ClassroomMenuWindowTest, TheTeachersScanOfTheCodeSignsTheChildInAndLogoutEndsTheSession) {
    PointSocketAtThisSession();
    OpenMenuPastTheGate();
    EXPECT_TRUE(Shown(Path("PairAccountButton/RedDot")));
    Click("PairAccountButton");
    ASSERT_TRUE(Shown(Path("LoginPanel")));
    ASSERT_TRUE(WaitFor([] { return SignIn() && SignIn()->IsCodeShown(); })) << "no code picture came";
    EXPECT_FALSE(SignIn()->IsWaiting()) << "the spinner stops with the code";
    Screenshot("ClassroomSignInPanel", kSettle);
    const nlohmann::ordered_json waiting = TestRoute("GET", "/test/pairing")["result"];
    // Exactly one pairing may be waiting; with more, the first entry need not be the one on the
    // screen.
    ASSERT_EQ(waiting.size(), 1u) << waiting.dump();
    const std::string code = waiting[0]["code"];
    // Reads the file the Screenshot call above wrote, so the name must stay the same in both
    // places and the picture must be taken before the scan closes the panel.
    EXPECT_EQ(tw::testing::ReadQRCode(std::filesystem::path(TW_BINARY_DIR) / "ClassroomSignInPanel.png"),
              code)
        << "the code on the screen is the pairing's";

    // Plays the teacher's part on the server. Nothing is clicked in the game between this and the
    // token's arrival, so the sign-in has to reach the child's side through the pairing.
    const nlohmann::ordered_json scanned = TestRoute(
        "POST", "/test/pairing/scan", nlohmann::json{{"code", code}, {"displayName", "Ada Lovelace"}}.dump());
    ASSERT_TRUE(scanned.value("success", false)) << scanned.dump();
    const int userId = scanned["result"]["userId"];
    ASSERT_TRUE(WaitFor([] { return account::AccountStore::GetHasToken(); }));
    // The token is in the store before the screen has necessarily followed, so a few frames pass
    // before the panels are looked at.
    Frames(3);
    EXPECT_FALSE(Shown(Path("LoginPanel")));
    EXPECT_FALSE(Shown(Path("Overlay")));
    EXPECT_EQ(account::AccountStore::DisplayName(), "Ada Lovelace");
    EXPECT_TRUE(Shown(Path("PairAccountButton/NameMask")));
    EXPECT_FALSE(Shown(Path("PairAccountButton/RedDot")));
    Screenshot("ClassroomSignedIn", kSettle);
    // More than 2 percent of the name's area must be cobalt, which an empty or hidden label would
    // not reach.
    EXPECT_GT(ShareOf(Path("PairAccountButton/NameMask/Name"), ui::theme::hue::Cobalt, 40), 0.02f)
        << "the name is drawn on the button";

    Click("PairAccountButton");
    ASSERT_TRUE(Shown(Path("ProfilePopup")));
    Screenshot("ClassroomProfilePopup", kSettle);
    const std::string signedInPath = "/test/pairing/token/" + std::to_string(userId);
    // Checked as true before the logout; without this, the false expected afterwards would also
    // fit a session that never existed.
    EXPECT_TRUE(TestRoute("GET", signedInPath)["result"]["signedIn"]);
    Click("ProfilePopup/Board/LogoutButton");
    ASSERT_TRUE(WaitFor([] { return !account::AccountStore::GetHasToken(); }));
    Frames(3);
    EXPECT_FALSE(TestRoute("GET", signedInPath)["result"]["signedIn"]) << "the server ended the session";
    EXPECT_EQ(account::AccountStore::DisplayName(), "");
    EXPECT_FALSE(Shown(Path("PairAccountButton/NameMask")));
    // The same button opened the profile popup while the child was signed in, so this click shows
    // that it follows the account's state.
    Click("PairAccountButton");
    EXPECT_TRUE(Shown(Path("LoginPanel"))) << "signed out, the button opens the sign-in panel";
    EXPECT_FALSE(Shown(Path("ProfilePopup")));
    Click("LoginPanel/BackButton");
    EXPECT_FALSE(Shown(Path("LoginPanel")));
}

TEST_F(ClassroomMenuWindowTest, AFailedVersionCheckShowsTheNetworkPopupWhoseCloseLeavesThePanel) {
    PointSocketAtThisSession();
    OpenMenuPastTheGate();
    // The count of 2 covers the check made by the first click and the one made by the retry, so
    // the check after the last click gets its answer.
    FailNext("api/version", "drop", 0, 2);
    Click("PairAccountButton");
    ASSERT_TRUE(
        WaitFor([&] { return Shown(std::string(kPopupButtons) + "/GeneralYellowButton_TRY_AGAIN"); }));
    Screenshot("ClassroomSignInOffline", kSettle);
    ASSERT_TRUE(pointer->Click(std::string(kPopupButtons) + "/GeneralYellowButton_TRY_AGAIN"));
    // The first popup offers TRY_AGAIN and the second CLOSE, so waiting for CLOSE proves that the
    // retry was made and failed, and that this is not the old popup still on screen.
    ASSERT_TRUE(WaitFor([&] { return Shown(std::string(kPopupButtons) + "/GeneralYellowButton_CLOSE"); }))
        << "the retry failed again";
    ASSERT_TRUE(pointer->Click(std::string(kPopupButtons) + "/GeneralYellowButton_CLOSE"));
    Frames(3);
    EXPECT_FALSE(Shown(Path("LoginPanel")));
    EXPECT_FALSE(Shown(Path("Overlay")));

    Click("PairAccountButton");  // the server answers now
    // Opening the panel once more up to its code shows that the failed attempt left nothing behind
    // that blocks a later sign-in.
    ASSERT_TRUE(WaitFor([] { return SignIn() && SignIn()->IsCodeShown(); }));
}

}  // namespace
}  // namespace tw::app
