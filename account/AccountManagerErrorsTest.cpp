/*
 * Checks how a server reply becomes one ErrorType and what the player then sees and loses. The
 * first tests need no engine: they feed reply texts to the static functions and compare the
 * results. The later ones share a fixture that starts from a signed-in session, raise an error or
 * a popup on the live manager, run frames and click the confirm button. They then look at the
 * stored account values, the active scene and whether the popup still exists, so the order of
 * raise, frame, click and frame matters in them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/testing/PopupView.h"
#include "core/GameConfig.h"
#include "core/ServerResponse.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "ui/testing/UiShellFixture.h"

namespace {

using ErrorType = AccountManager::ErrorType;
using Tamblewood::Networking::ServerResponse;
using tw::engine::GameObject;

using tw::account::testing::PopupView;

// The path that is looked up to decide whether a popup is up: a null result from Find means that
// there is none.
constexpr const char* kPopup = PopupView::Canvas;
const std::string kConfirm = PopupView::YellowButton("CONFIRM");

// An envelope as the HTTP front fills it, whose body may be anything, JSON or not.
ServerResponse Reply(const std::string& body) {
    ServerResponse response;
    response.setServerResponse(body);
    // Assigned after the setter so that the field holds the exact text given, whatever
    // setServerResponse made of it. Bodies that are not JSON depend on this.
    response.serverResponseCode = body;
    return response;
}

TEST(AccountManagerCheckError, MapsEveryReplyToOneErrorType) {
    // Besides one row for each known code, the table holds near misses such as 402, 404 and 405, a
    // code as text that reads as a number and one that does not, and errors as an array. A reply
    // without a success member still has its code read.
    const struct {
        std::string body;
        ErrorType expected;
    } cases[] = {
        {R"({"success": true, "errors": {"code": 401}})", ErrorType::None},
        {R"({"success": false, "errors": {"code": 101}})", ErrorType::OtherDeviceLoggedIn},
        {R"({"success": false, "errors": {"code": 401}})", ErrorType::TokenExpired},
        {R"({"success": false, "errors": {"code": "401"}})", ErrorType::TokenExpired},
        {R"({"success": false, "errors": {"code": 403}})", ErrorType::TokenInvalid},
        {R"({"success": false, "errors": {"code": 406}})", ErrorType::EdmodoStudentLoginBlocked},
        {R"({"success": false, "errors": {"code": 21001}})", ErrorType::IncorrectUsernameOrPassword},
        {R"({"success": false, "errors": {"code": 20002}})", ErrorType::EmailAlreadyUsed},
        {R"({"success": false, "errors": {"code": 20003}})", ErrorType::UsernameAlreadyUsed},
        {R"({"success": false, "errors": {"code": 20004}})", ErrorType::UsernameContainsSpaceSpecial},
        {R"({"success": false, "errors": {"code": 20006}})", ErrorType::UsernameStartWithNumAndSpecial},
        {R"({"success": false, "errors": {"code": 20005}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": 402}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": 404}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": 405}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": {"code": "expired"}})", ErrorType::GeneralError},
        {R"({"success": false, "errors": ["no route"]})", ErrorType::GeneralError},
        {R"({"success": false})", ErrorType::GeneralError},
        {R"({"success": "true"})", ErrorType::GeneralError},
        {R"({"errors": {"code": 401}})", ErrorType::TokenExpired},
        {R"([true])", ErrorType::GeneralError},
        {"<html>Bad Gateway</html>", ErrorType::GeneralError},
        {"", ErrorType::GeneralError},
    };
    for (const auto& c : cases) {
        const ServerResponse reply = Reply(c.body);
        // EXPECT lets the loop go on after a mismatch, and the printed body tells which row
        // failed.
        EXPECT_EQ(AccountManager::CheckError(&reply), c.expected) << c.body;
    }
    EXPECT_EQ(AccountManager::CheckError(nullptr), ErrorType::GeneralError);
    // An envelope that was never filled has no body, which differs from the row with the empty
    // text: that one has a body, but it does not parse.
    const ServerResponse empty;
    EXPECT_EQ(AccountManager::CheckError(&empty), ErrorType::GeneralError) << "no body at all";
}

TEST(AccountManagerCheckError, ReadsTheServerCodeAndMessageForTheSignUpScreen) {
    const ServerResponse shortPassword =
        Reply(R"({"success": false, "errors": {"code": 20005, "message": "At least 8 characters"}})");
    EXPECT_EQ(AccountManager::GetErrorCodeAndMessage(&shortPassword),
              (std::array<std::string, 2>{"20005", "At least 8 characters"}));
    // A code given as text comes back unchanged, and a missing message gives an empty string
    // without losing the code.
    const ServerResponse noMessage = Reply(R"({"success": false, "errors": {"code": "20003"}})");
    EXPECT_EQ(AccountManager::GetErrorCodeAndMessage(&noMessage), (std::array<std::string, 2>{"20003", ""}));
    // The reply carries a code and a message, yet both results must be empty, because success is
    // tested before they are read.
    const ServerResponse good = Reply(R"({"success": true, "errors": {"code": 1, "message": "x"}})");
    EXPECT_EQ(AccountManager::GetErrorCodeAndMessage(&good), (std::array<std::string, 2>{}));
    const ServerResponse notJson = Reply("oops");
    EXPECT_EQ(AccountManager::GetErrorCodeAndMessage(&notJson), (std::array<std::string, 2>{}));
}

TEST(AccountManagerCheckError, NamesEveryErrorType) {
    EXPECT_EQ(AccountManager::ErrorTypeName(ErrorType::TokenExpired), "TokenExpired");
    EXPECT_EQ(AccountManager::ErrorTypeName(ErrorType::GeneralError), "GeneralError");
    // 7 is cast in as a value without a name, to reach the numeric fallback behind the switch.
    EXPECT_EQ(AccountManager::ErrorTypeName(static_cast<ErrorType>(7)), "7");
}

class AccountSessionPopupTest : public tw::ui::testing::UiShellFixture {
protected:
    // Each account value starts different from what SessionEnded looks for: a token, a name, guest
    // 0 and stage 57. A value that was not reset can therefore be noticed.
    AccountSessionPopupTest() {
        Prefs().SetInt("useSound", 1);
        AccountManager::SetToken("tok-1");
        AccountManager::SetDisplayName("Mia");
        AccountManager::SetIsGuestAccount(0);
        AccountManager::SetChosenStageId(57);
    }

    AccountManager& Manager() { return *AccountManager::Instance(); }
    // The first scenes of the editions, empty here.
    void RegisterFirstScenes() {
        // Empty loaders are enough, since the tests look only at the name of the active scene and
        // at whether the popup went with the old one.
        for (const char* scene : {"VerifyAppData", "Login", "Classroom"}) {
            GetEngine().Scenes().Register(scene, [](tw::engine::Engine&) {});
        }
    }
    static GameObject* Find(const std::string& path) { return PopupView::Find(path); }
    static std::string Word(const std::string& key) { return PopupView::Word(key); }
    static std::string Title() { return PopupView::Title(); }
    static std::string Content() { return PopupView::Content(); }
    static std::vector<std::string> Buttons() { return PopupView::Buttons(); }
    // True only when all four values are reset, with the guest flag back at 1. False therefore
    // means that at least one value is left, not that the whole session is untouched.
    bool SessionEnded() const {
        return AccountManager::Token().empty() && AccountManager::DisplayName().empty() &&
               AccountManager::IsGuestAccount() == 1 && AccountManager::ChosenStageId() == 0;
    }
};

// One session error with the edition it is raised in. The titles and contents are word keys, which
// the test turns into the shown text through Word.
struct SessionCase {
    ErrorType errorType;
    GameConfigEnum::GameMode edition;
    std::string titleKey;
    std::string contentKey;
    std::string firstScene;  // where the confirm returns to in that edition
};

class AccountSessionCodeTest : public AccountSessionPopupTest,
                               public ::testing::WithParamInterface<SessionCase> {};

TEST_P(AccountSessionCodeTest, ShowsItsPopupBeforeTheCallbackAndEndsTheSessionOnConfirm) {
    const SessionCase& c = GetParam();
    // The edition is set before the error is raised because it decides which scene the confirm
    // returns to. All three first scenes are registered, so a wrong choice would load and show up
    // by name.
    GameConfig::SetGameMode(c.edition);
    RegisterFirstScenes();
    tw::testing::PointerDriver pointer(GetEngine());
    std::vector<std::string> seen;

    Manager().GeneralErrorAction(c.errorType, [&](ErrorType received) {
        // Looks for the popup at the very moment of the callback, so "TokenExpired with popup"
        // proves the order. As each call adds an entry, the comparison with a one-element vector
        // also proves that the callback ran once.
        seen.push_back(AccountManager::ErrorTypeName(received) + (Find(kPopup) ? " with popup" : " alone"));
    });
    Frames(1);

    EXPECT_EQ(seen, std::vector<std::string>{AccountManager::ErrorTypeName(c.errorType) + " with popup"});
    EXPECT_TRUE(LoggedWarning("Account Manager Error : " + AccountManager::ErrorTypeName(c.errorType)));
    EXPECT_EQ(Title(), Word(c.titleKey));
    EXPECT_EQ(Content(), Word(c.contentKey));
    EXPECT_EQ(Buttons(), std::vector<std::string>{"GeneralYellowButton_CONFIRM"});
    EXPECT_FALSE(SessionEnded()) << "nothing changes before the player confirms";

    // ASSERT stops the test here, since the checks below mean nothing when the button was not hit.
    ASSERT_TRUE(pointer.Click(kConfirm));
    Frames(1);
    EXPECT_EQ(TimesPlayed("Audio/SFX04"), 1) << "the confirm sound";
    EXPECT_TRUE(SessionEnded());
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), c.firstScene);
    EXPECT_EQ(Find(kPopup), nullptr) << "gone with the old scene";
}

// Each session error is paired with a different edition, so three rows cover three errors and
// three first scenes without running every combination. TokenExpired and TokenInvalid expect the
// same words.
INSTANTIATE_TEST_SUITE_P(
    SessionCodes, AccountSessionCodeTest,
    ::testing::Values(SessionCase{ErrorType::TokenExpired, GameConfigEnum::GameMode::LearningCenter,
                                  "TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", "VerifyAppData"},
                      SessionCase{ErrorType::OtherDeviceLoggedIn, GameConfigEnum::GameMode::DUNRA,
                                  "OTHER_DEVICE_LOGGED_IN_TITLE", "OTHER_DEVICE_LOGGED_IN", "Login"},
                      SessionCase{ErrorType::TokenInvalid, GameConfigEnum::GameMode::Classroom,
                                  "TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", "Classroom"}),
    [](const ::testing::TestParamInfo<SessionCase>& info) {
        // The error name becomes part of the test's name. GoogleTest wants these unique and made
        // of letters, digits or underscores, so a second row with the same error type would need
        // another naming.
        return AccountManager::ErrorTypeName(info.param.errorType);
    });

TEST_F(AccountSessionPopupTest, ASessionPopupDoesNotCloseItselfOnConfirm) {
    // A first scene that cannot load shows what the button does on its own.
    GameConfig::SetGameMode(GameConfigEnum::GameMode::Brisklark);
    tw::testing::PointerDriver pointer(GetEngine());
    // RegisterFirstScenes was not called, so the scene change after the confirm fails and cannot
    // take the popup away with the old scene.
    Manager().ShowTokenExpiredAlertPopup();
    Frames(1);
    ASSERT_TRUE(pointer.Click(kConfirm));
    Frames(2);
    EXPECT_TRUE(LoggedError("no scene named 'VerifyAppData'"));
    // The session ends even though the scene could not be loaded, so the reset does not depend on
    // the scene change.
    EXPECT_TRUE(SessionEnded());
    EXPECT_NE(Find(kPopup), nullptr);
}

TEST_F(AccountSessionPopupTest, BlockedStudentPopupClosesAndKeepsTheSession) {
    // The scenes are registered although none should load. If the confirm did change scene, the
    // change would succeed and the check of the active scene would catch it.
    RegisterFirstScenes();
    tw::testing::PointerDriver pointer(GetEngine());
    std::optional<ErrorType> received;
    Manager().GeneralErrorAction(ErrorType::EdmodoStudentLoginBlocked,
                                 [&](ErrorType type) { received = type; });
    Frames(1);
    EXPECT_EQ(received, ErrorType::EdmodoStudentLoginBlocked);
    // The title is the one the other-device popup uses, so it is the content that tells the two
    // apart.
    EXPECT_EQ(Title(), Word("OTHER_DEVICE_LOGGED_IN_TITLE"));
    EXPECT_EQ(Content(), Word("EDMODO_LOGIN_REJECT_STUDENT"));

    ASSERT_TRUE(pointer.Click(kConfirm));
    Frames(1);
    EXPECT_EQ(Find(kPopup), nullptr);
    EXPECT_EQ(AccountManager::Token(), "tok-1");
    EXPECT_EQ(AccountManager::ChosenStageId(), 57);
    // The empty name shows that no first scene was entered, so this popup closed itself and was
    // not removed by a scene change.
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "");
}

TEST_F(AccountSessionPopupTest, OtherCodesShowNoPopupAndACallbackIsOptional) {
    std::optional<ErrorType> received;
    Manager().GeneralErrorAction(ErrorType::IncorrectUsernameOrPassword,
                                 [&](ErrorType type) { received = type; });
    Frames(1);
    EXPECT_EQ(received, ErrorType::IncorrectUsernameOrPassword);
    EXPECT_EQ(Find(kPopup), nullptr);

    // An empty callback must not keep the popup from showing. This runs after the check that the
    // earlier error left none, so the popup found below belongs to this call.
    Manager().GeneralErrorAction(ErrorType::TokenExpired, {});
    Frames(1);
    EXPECT_NE(Find(kPopup), nullptr);
}

TEST_F(AccountSessionPopupTest, APopupTypeOutsideTheTableShowsNothing) {
    // 9 is cast in as a type without an entry. The expected outcome is a logged error and no
    // popup, not a popup with empty text.
    Manager().ShowGeneralAlertPopup(static_cast<AccountManager::AlertPopupType>(9));
    Frames(1);
    EXPECT_TRUE(LoggedError("contentStrKey = null. Do not show popup."));
    EXPECT_EQ(Find(kPopup), nullptr);
}

}  // namespace
