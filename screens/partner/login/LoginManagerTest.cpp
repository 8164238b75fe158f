// The partner login scene against the local game server, pressed by a finger: the sign-in with
// each gender the server may hold, the gender and nickname panel, the partner access refusal, the
// failures that are the server's and not the child's, the update offers and the retry of a failed
// version check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/Log.h"
#include "core/ServerResponse.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/engine/ui/InputField.h"
#include "screens/partner/login/LoginManager.h"
#include "screens/partner/login/LoginScene.h"
#include "screens/partner/login/testing/PartnerServerFixture.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using Gender = account::AccountStore::Gender;

// Scene paths of the panels. The reply table below compares these by pointer, so its rows must use
// the constants and not repeated literals.
constexpr const char* kError = "LoginCanvas/ErrorMessagePanel";
constexpr const char* kUpdate = "LoginCanvas/VersionCheckPanel";
constexpr const char* kAccess = "LoginCanvas/NoDunraAccessPanel";
constexpr const char* kIncorrect = "LoginCanvas/LoginUI/IncorrectLoginMessage";

// Drives the real scene through its fields and buttons, with helpers for opening it, typing and
// signing in. Tests say which screen they expect and wait for it, because replies arrive some
// frames after a click.
class LoginManagerTest : public testing::PartnerServerFixture {
protected:
    void SetUp() override {
        PartnerServerFixture::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // scene would be registered on a half-built fixture.
        if (HasFatalFailure()) return;
        LoginScene::Register(GetEngine().Scenes());
        RegisterStandIns();
    }

    // Loads the login scene and waits for its first screen after the version check.
    void Open() {
        GetEngine().Scenes().Load("Login");
        // Gives the scene time to wake and publish its instance. No reply is awaited here, so
        // callers wait for the screen they need.
        Frames(2);
        ASSERT_NE(LoginManager::Instance(), nullptr);
    }
    // Works only without a valid stored token, which would lead to the level map instead; tests
    // that have signed in clear the token first.
    void OpenToForm() {
        Open();
        ASSERT_TRUE(WaitFor([&] { return Shown(kForm); })) << "the form shows after the token check";
    }
    static std::string Path(const char* panel, const std::string& rest) {
        return std::string(panel) + "/" + rest;
    }
    void Type(const std::string& path, const std::string& text) {
        auto* field = GetEngine().Find(path)->GetComponent<engine::InputField>();
        ASSERT_NE(field, nullptr) << path;
        field->SetText(text);
    }
    void SignInThroughForm(const std::string& username, const std::string& password) {
        Type(Path(kForm, "UsernameField"), username);
        Type(Path(kForm, "PasswordField"), password);
        Click(Path(kForm, "LoginButton"));
    }
    // Valid only while the login scene is loaded, since the instance is cleared when the scene is
    // destroyed.
    LoginManager& Manager() { return *LoginManager::Instance(); }
};

TEST_F(LoginManagerTest, TheGenderTheServerHoldsDecidesBetweenTheLevelMapAndTheGenderPanel) {
    struct Case {
        std::string gender;
        bool reachesLevelMap;
        Gender stored;
    };
    // The last two rows hold neither "male" nor "female", one by being empty and one by being an
    // unknown word; both must lead to the gender panel with nothing stored.
    const Case cases[] = {{"female", true, Gender::Female},
                          {"male", true, Gender::Male},
                          {"", false, Gender::Undefined},
                          {"robot", false, Gender::Undefined}};
    int account = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        // A new account per row, pilot1 to pilot4, so no row meets a gender saved for an earlier
        // one.
        const std::string name = "pilot" + std::to_string(++account);
        MakeAccount(name, "secret-pw", c.gender);
        // Clears what the row before left: an old gender could satisfy the check below, and an old
        // token would skip the form.
        account::AccountStore::SetUserGender(Gender::Undefined);
        account::AccountStore::SetToken("");
        OpenToForm();
        SignInThroughForm(name, "secret-pw");
        if (c.reachesLevelMap) {
            ASSERT_TRUE(WaitForScene("LevelMap"));
            EXPECT_EQ(account::AccountStore::UserGender(), c.stored);
            EXPECT_EQ(account::AccountStore::DisplayName(), name);
            EXPECT_EQ(account::AccountStore::IsGuestAccount(), 0);
            EXPECT_FALSE(account::AccountStore::Token().empty());
            // Neither the reply's token nor the password reaches a log.
            std::vector<std::string> logged;
            for (const auto& entry : console.Entries()) logged.push_back(entry.message);
            for (const auto& message : Tamblewood::VextelLog::Log::Instance().GetAllLogs())
                logged.push_back(message.ToCSV());
            // Keeps the search below from passing on empty logs, where there would be no line to
            // look through.
            EXPECT_GT(logged.size(), 5u);
            for (const std::string& line : logged) {
                EXPECT_EQ(line.find(account::AccountStore::Token()), std::string::npos) << line;
                EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;
            }
        } else {
            ASSERT_TRUE(WaitFor([&] { return Shown(kGender); }));
            EXPECT_FALSE(Shown(kForm));
            EXPECT_EQ(account::AccountStore::UserGender(), Gender::Undefined);
        }
        EXPECT_EQ(Seen("api/user/login")->body["loginType"], "dunrapass");
    }
}

TEST_F(LoginManagerTest, AStoredTokenGoesStraightToTheLevelMap) {
    MakeAccount("pilot", "secret-pw", "female");
    SignIn("pilot", "secret-pw");
    // Open rather than OpenToForm, because with a stored token the form is not expected to appear.
    Open();
    ASSERT_TRUE(WaitForScene("LevelMap"));
    EXPECT_EQ(account::AccountStore::DisplayName(), "pilot");
    EXPECT_GT(account::AccountStore::ZebId(), 0);
    // Both values come from the version reply: the flag drops to 0, and the unique id is stored
    // just before that.
    EXPECT_EQ(account::AccountStore::IsFirstInstall(), 0);
    EXPECT_TRUE(account::AccountStore::UniqueId().has_value()) << "the first version reply names the install";
}

TEST_F(LoginManagerTest, TheNicknameIsAskedForAndTheGenderSentAsPicked) {
    // The first round presses no gender button, so it also checks that the manager's initial
    // choice, Male, is what gets sent.
    for (const bool picksGirl : {false, true}) {
        SCOPED_TRACE(picksGirl);
        const std::string name = picksGirl ? "newgirl" : "newboy";
        // Made without a gender, which is what brings up the gender panel after the sign-in.
        MakeAccount(name, "secret-pw");
        account::AccountStore::SetToken("");
        OpenToForm();
        SignInThroughForm(name, "secret-pw");
        ASSERT_TRUE(WaitFor([&] { return Shown(kGender); }));

        // Confirmed with the nickname still empty; the error shows at once because no request is
        // involved.
        Click(Path(kGender, "ConfirmButton"));
        ASSERT_TRUE(Shown("LoginCanvas/ChooseGenderUI/ErrorObject"));
        EXPECT_EQ(GetEngine()
                      .Find("LoginCanvas/ChooseGenderUI/ErrorObject/ErrorMessage")
                      ->GetComponent<ui::TextLabel>()
                      ->Value(),
                  ui::LanguageManager::Instance()->GetWord("NICKNAME_CANNOT_BE_BLANK"));
        // The token check uses the same address, so having seen a request there proves nothing;
        // the PUT method is what marks an update.
        EXPECT_FALSE(Seen("api/user/profile").has_value() && Seen("api/user/profile")->method == "PUT")
            << "an empty nickname sends nothing";

        if (picksGirl) Click(Path(kGender, "FemaleButton"));
        Type(Path(kGender, "NicknameField"), "Star " + name);
        Click(Path(kGender, "ConfirmButton"));
        ASSERT_TRUE(WaitForScene("LevelMap"));
        const auto sent = Seen("api/user/profile");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->method, "PUT");
        EXPECT_EQ(sent->body["gender"], picksGirl ? "female" : "male");
        EXPECT_EQ(sent->body["displayName"], "Star " + name);
        // The typed nickname must replace the name that the sign-in reply had stored.
        EXPECT_EQ(account::AccountStore::DisplayName(), "Star " + name);
        EXPECT_EQ(account::AccountStore::UserGender(), picksGirl ? Gender::Female : Gender::Male);
    }
}

TEST_F(LoginManagerTest, AnAccountWithoutPartnerAccessIsToldSoAndKeepsTheForm) {
    // The last argument withholds partner access. The password is right, so the refusal can only
    // be about access and the incorrect-login message must stay hidden.
    MakeAccount("outsider", "secret-pw", "male", false);
    OpenToForm();
    SignInThroughForm("outsider", "secret-pw");
    ASSERT_TRUE(WaitFor([&] { return Shown(kAccess); }));
    EXPECT_FALSE(Shown(kIncorrect));
    EXPECT_TRUE(Shown(kForm));
    Click(Path(kAccess, "Board/CloseButton"));
    EXPECT_FALSE(Shown(kAccess));
    EXPECT_EQ(ActiveScene(), "Login");
    // Start joins the version and the server address, here the local server's root.
    EXPECT_EQ(GetEngine().Find("LoginCanvas/ServerText")->GetComponent<ui::TextLabel>()->Value(),
              "version 2.3.4, " + root);
}

TEST_F(LoginManagerTest, AWrongPasswordOrABlankFieldIsTheChildsMistakeAServerFaultIsNot) {
    MakeAccount("pilot", "secret-pw", "male");
    OpenToForm();
    // Checked without waiting, since a blank field is refused inside the click itself.
    SignInThroughForm("pilot", "");
    EXPECT_TRUE(Shown(kIncorrect)) << "a blank password sends nothing";
    EXPECT_FALSE(Seen("api/user/login").has_value());

    SignInThroughForm("pilot", "wrong-pw");
    // The message from the blank try is hidden when the new sign-in starts, so this wait can be
    // met only by the server's refusal.
    ASSERT_TRUE(WaitFor([&] { return Shown(kIncorrect); }));
    EXPECT_FALSE(Shown(kError));

    // Two ways of failing with 503. IsServerFault looks at both the HTTP status and the body's
    // code, and either must lead to the error panel.
    for (const char* mode : {"status", "envelope"}) {
        SCOPED_TRACE(mode);
        Manager().HideLoginFailedMessage();
        FailNext("api/user/login", mode, 503);
        SignInThroughForm("pilot", "secret-pw");
        ASSERT_TRUE(WaitFor([&] { return Shown(kError); }));
        EXPECT_FALSE(Shown(kIncorrect)) << "the server broke, not the sign-in";
        // The failure was set for one request, and the fields still hold the name and password, so
        // the retry goes through without typing again.
        Click(Path(kError, "Board/RetryButton"));
        ASSERT_TRUE(WaitForScene("LevelMap")) << "the retry signs in again";
        // The successful retry stored a token; left in place, it would send the next round
        // straight to the level map.
        account::AccountStore::SetToken("");
        OpenToForm();
    }
}

// Hands made-up replies directly to LoginCallback, which allows pairs of status and body without
// staging them on the server. Of the codes sent with status 200, 502 lies between 500 and 599 and
// is a fault, 21001 lies above and is a refusal, and an empty errors list has no code and is a
// fault.
TEST_F(LoginManagerTest, SignInRepliesAreSortedByWhoseFaultTheyAre) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* shown;
    };
    const Case cases[] = {
        {"server status", 500, R"({"success": false, "errors": {"code": 500}})", kError},
        {"server code", 200, R"({"success": false, "errors": {"code": 502, "message": "x"}})", kError},
        {"no code", 200, R"({"success": false, "errors": []})", kError},
        {"not JSON", 200, "<html><body>Bad gateway</body></html>", kError},
        {"wrong password", 200, R"({"success": false, "errors": {"code": 21001}})", kIncorrect},
        {"no access", 200, R"({"success": false, "errors": {"code": 403}})", kAccess},
    };
    OpenToForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LoginCallback opens a panel but does not close those of an earlier reply, so they are
        // hidden here; otherwise a row could pass on its predecessor's panel.
        for (auto* panel : {&Manager().errorMessagePanel, &Manager().incorrectLoginMessage,
                            &Manager().noDunraAccessPanel}) {
            panel->Get()->SetActive(false);
        }
        Tamblewood::Networking::ServerResponse reply;
        reply.setServerResponse(c.body);
        reply.statusCode = c.status;
        Manager().LoginCallback(reply);
        // Checks all three panels, so a row fails both when its own panel is missing and when
        // another one opens beside it.
        for (const char* panel : {kError, kIncorrect, kAccess})
            EXPECT_EQ(Shown(panel), panel == c.shown) << panel;
    }
}

TEST_F(LoginManagerTest, AnOptionalUpdateIsSkippedOnceAForcedOneStays) {
    OfferUpdate(false, "https://store.example/dunra");
    Open();
    ASSERT_TRUE(WaitFor([&] { return Shown(kUpdate); }));
    ASSERT_TRUE(Shown("LoginCanvas/VersionCheckPanel/Board/SkipButton"));
    Click(Path(kUpdate, "Board/UpdateButton"));
    ASSERT_EQ(device::DeviceRecorder::OpenedUrls().size(), 1u);
    EXPECT_NE(device::DeviceRecorder::OpenedUrls()[0].find("store.example"), std::string::npos);

    // The first skip's token check is dropped; a second skip would send another, which would answer.
    FailNext("api/user/profile", "drop", 0);
    Click(Path(kUpdate, "Board/SkipButton"));
    ASSERT_TRUE(WaitFor([&] { return Shown(kError); }));
    // Called directly because the error panel has replaced the update offer, and its skip button
    // with it.
    Manager().OnVersionSkipBtnClick();
    // Time enough for a stray token check to be answered and bring up the form, which the checks
    // below would then notice.
    Frames(30);
    EXPECT_TRUE(Shown(kError));
    EXPECT_FALSE(Shown(kForm)) << "one token check only";

    GetEngine().Scenes().Load("Login");
    OfferUpdate(true, "");
    Open();
    ASSERT_TRUE(WaitFor([&] { return Shown(kUpdate); }));
    EXPECT_FALSE(Shown("LoginCanvas/VersionCheckPanel/Board/SkipButton"));
    Click(Path(kUpdate, "Board/UpdateButton"));
    Frames(10);
    EXPECT_TRUE(Shown(kUpdate)) << "an empty store address leaves the child on the offer";
    // Still the one address opened in the first half, so the press with an empty address opened
    // nothing.
    EXPECT_EQ(device::DeviceRecorder::OpenedUrls().size(), 1u);
}

TEST_F(LoginManagerTest, ARetriedVersionCheckIsAVersionCheckSoAForcedUpdateCannotBePassed) {
    OfferUpdate(true, "https://store.example/dunra");
    // Drops the first version check only; the forced offer stays set and is what the retry
    // receives.
    FailNext("api/version", "drop", 0);
    Open();
    ASSERT_TRUE(WaitFor([&] { return Shown(kError); }));
    // Were this VerifyToken, the retry would go on to the form and the forced update would never
    // be shown.
    EXPECT_EQ(Manager().CurrentAPIType(), LoginManager::APIType::VersionCheck);
    Click(Path(kError, "Board/RetryButton"));
    ASSERT_TRUE(WaitFor([&] { return Shown(kUpdate); }));
    EXPECT_FALSE(Shown(kForm));
    EXPECT_FALSE(Shown("LoginCanvas/VersionCheckPanel/Board/SkipButton"));
    EXPECT_EQ(Manager().AppUpdateURL(), "https://store.example/dunra");
}

TEST_F(LoginManagerTest, TheShippedStageImagesAndLogDatabaseArePreparedOnceBesideTheRequests) {
    namespace fs = std::filesystem;
    const fs::path data = core::GameDataConstant::LocalStageImagesAfterUnZipFolderPath();
    OpenToForm();
    // The copies run beside the requests, so the form can be up before they finish; both results
    // are waited for.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(data / "Resources/en/images"); }));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(core::GameDataConstant::LocalTWLogDBPath()); }));
    EXPECT_FALSE(fs::exists(core::GameDataConstant::LocalStageImagesZipPath()))
        << "the copy is unpacked and gone";
    // An empty file would also satisfy the wait above, so the size is checked as well.
    EXPECT_GT(fs::file_size(core::GameDataConstant::LocalTWLogDBPath()), 0u);

    // A second start keeps what the data folder holds: a log database already there is not replaced.
    std::ofstream(data / "Resources/en/images/kept.png") << "mine";
    // The write time is compared after the second start, because a replaced database would exist
    // just the same.
    const fs::file_time_type logWritten = fs::last_write_time(core::GameDataConstant::LocalTWLogDBPath());
    account::AccountStore::SetToken("");
    OpenToForm();
    // Lets the second start's routines run before checking that they changed nothing; looking at
    // once could pass too early.
    Frames(30);
    EXPECT_TRUE(fs::exists(data / "Resources/en/images/kept.png"));
    EXPECT_EQ(fs::last_write_time(core::GameDataConstant::LocalTWLogDBPath()), logWritten);
}

}  // namespace
}  // namespace tw::screens
