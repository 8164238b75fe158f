// The common failure action of a call and the session popups it raises.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/AccountSession.h"
#include "account/testing/PopupView.h"
#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::account {
namespace {

using ErrorType = AccountSession::ErrorType;
using engine::GameObject;

using account::testing::PopupView;

// Tests look this path up with Find; a null result is their proof that no popup is on screen.
constexpr const char* kPopup = PopupView::Canvas;
const std::string kConfirm = PopupView::YellowButton("CONFIRM");

// Shared base for the popup tests. It seeds a signed-in account in the store, offers short forms
// for reading the popup, and tells through SessionEnded whether the store has been reset.
class AccountSessionPopupTest : public ui::testing::UiShellFixture {
protected:
    // The seeded values all differ from what SessionEnded looks for: a token, a name, guest 0 and
    // stage 57. A reset therefore shows up as a change in each of the four.
    AccountSessionPopupTest() {
        Prefs().SetInt("useSound", 1);
        AccountStore::SetToken("tok-1");
        AccountStore::SetDisplayName("Mia");
        AccountStore::SetIsGuestAccount(0);
        AccountStore::SetChosenStageId(57);
    }

    static AccountSession& Session() { return *AccountSession::Instance(); }
    // The first scenes of the editions, empty here.
    void RegisterFirstScenes() {
        // These names cover every firstScene in the table of session cases. The builders are
        // empty, so a load only has to change the active scene.
        for (const char* scene : {"VerifyAppData", "Login", "Classroom"}) {
            GetEngine().Scenes().Register(scene, [](engine::Engine&) {});
        }
    }
    static GameObject* Find(const std::string& path) { return PopupView::Find(path); }
    static std::string Word(const std::string& key) { return PopupView::Word(key); }
    static std::string Title() { return PopupView::Title(); }
    static std::string Content() { return PopupView::Content(); }
    static std::vector<std::string> Buttons() { return PopupView::Buttons(); }
    // All four values must have been reset, so a partial logout does not pass. Stage 0 has to be
    // written by the logout, because the store answers 1 for a stage that was never stored; an
    // untouched store would fail here too.
    bool SessionEnded() const {
        return AccountStore::Token().empty() && AccountStore::DisplayName().empty() &&
               AccountStore::IsGuestAccount() == 1 && AccountStore::ChosenStageId() == 0;
    }
};

// One row of the parameter table: the error to raise, the edition to raise it in, and the popup
// texts and scene expected from that pair.
struct SessionCase {
    ErrorType errorType;
    core::GameConfigEnum::GameMode edition;
    std::string titleKey;
    std::string contentKey;
    std::string firstScene;  // where the confirm returns to in that edition
};

class AccountSessionCodeTest : public AccountSessionPopupTest,
                               public ::testing::WithParamInterface<SessionCase> {};

TEST_P(AccountSessionCodeTest, ShowsItsPopupBeforeTheCallbackAndEndsTheSessionOnConfirm) {
    const SessionCase& c = GetParam();
    // The edition is set before the error is raised, because the scene expected after the confirm
    // depends on it.
    core::GameConfig::SetGameMode(c.edition);
    RegisterFirstScenes();
    tw::testing::PointerDriver pointer(GetEngine());
    std::vector<std::string> seen;

    // The callback notes whether the popup can already be found while it runs. A callback that
    // came before the popup would record " alone" instead of " with popup".
    Session().GeneralErrorAction(c.errorType, [&](ErrorType received) {
        seen.push_back(AccountReplies::ErrorTypeName(received) + (Find(kPopup) ? " with popup" : " alone"));
    });
    Frames(1);

    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(seen, std::vector<std::string>{AccountReplies::ErrorTypeName(c.errorType) + " with popup"});
    EXPECT_TRUE(LoggedWarning("Account Manager Error : " + AccountReplies::ErrorTypeName(c.errorType)));
    EXPECT_EQ(Title(), Word(c.titleKey));
    EXPECT_EQ(Content(), Word(c.contentKey));
    EXPECT_EQ(Buttons(), std::vector<std::string>{"GeneralYellowButton_CONFIRM"});
    EXPECT_FALSE(SessionEnded()) << "nothing changes before the player confirms";

    // A failed click stops the test here, since every check below describes the result of the
    // confirm.
    ASSERT_TRUE(pointer.Click(kConfirm));
    Frames(1);
    EXPECT_EQ(TimesPlayed("Audio/SFX04"), 1) << "the confirm sound";
    EXPECT_TRUE(SessionEnded());
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), c.firstScene);
    EXPECT_EQ(Find(kPopup), nullptr) << "gone with the old scene";
}

// Each row pairs an error with a different edition, so three first scenes are covered as well. The
// expired and the invalid token share their title and content, while the login on another device
// has its own.
INSTANTIATE_TEST_SUITE_P(
    SessionCodes, AccountSessionCodeTest,
    ::testing::Values(SessionCase{ErrorType::TokenExpired, core::GameConfigEnum::GameMode::LearningCenter,
                                  "TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", "VerifyAppData"},
                      SessionCase{ErrorType::OtherDeviceLoggedIn, core::GameConfigEnum::GameMode::DUNRA,
                                  "OTHER_DEVICE_LOGGED_IN_TITLE", "OTHER_DEVICE_LOGGED_IN", "Login"},
                      SessionCase{ErrorType::TokenInvalid, core::GameConfigEnum::GameMode::Classroom,
                                  "TOKEN_INVALID", "PLEASE_LOGIN_AGAIN", "Classroom"}),
    [](const ::testing::TestParamInfo<SessionCase>& info) {
        // GoogleTest needs a unique name for each instance, so a second row with the same error
        // type would clash unless the edition joined the name.
        return AccountReplies::ErrorTypeName(info.param.errorType);
    });

TEST_F(AccountSessionPopupTest, ASessionPopupDoesNotCloseItselfOnConfirm) {
    // A first scene that cannot load shows what the button does on its own.
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Brisklark);
    tw::testing::PointerDriver pointer(GetEngine());
    Session().ShowTokenExpiredAlertPopup();
    Frames(1);
    ASSERT_TRUE(pointer.Click(kConfirm));
    Frames(2);
    // RegisterFirstScenes is left out in this test, so the load fails and the error names the
    // scene this edition returns to.
    EXPECT_TRUE(LoggedError("no scene named 'VerifyAppData'"));
    EXPECT_TRUE(SessionEnded());
    // With no scene change to remove it, the popup is still there although the session has ended.
    EXPECT_NE(Find(kPopup), nullptr);
}

TEST_F(AccountSessionPopupTest, BlockedStudentPopupClosesAndKeepsTheSession) {
    // The scenes are registered although none should load. An unwanted return to the first scene
    // would then succeed and show up in the ActiveScene check at the end.
    RegisterFirstScenes();
    tw::testing::PointerDriver pointer(GetEngine());
    // The empty optional tells a callback that never ran from one that received a code.
    std::optional<ErrorType> received;
    Session().GeneralErrorAction(ErrorType::EdmodoStudentLoginBlocked,
                                 [&](ErrorType type) { received = type; });
    Frames(1);
    EXPECT_EQ(received, ErrorType::EdmodoStudentLoginBlocked);
    EXPECT_EQ(Title(), Word("OTHER_DEVICE_LOGGED_IN_TITLE"));
    EXPECT_EQ(Content(), Word("EDMODO_LOGIN_REJECT_STUDENT"));

    ASSERT_TRUE(pointer.Click(kConfirm));
    Frames(1);
    EXPECT_EQ(Find(kPopup), nullptr);
    EXPECT_EQ(AccountStore::Token(), "tok-1");
    EXPECT_EQ(AccountStore::ChosenStageId(), 57);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "");
}

TEST_F(AccountSessionPopupTest, OtherCodesShowNoPopupAndACallbackIsOptional) {
    std::optional<ErrorType> received;
    Session().GeneralErrorAction(ErrorType::IncorrectUsernameOrPassword,
                                 [&](ErrorType type) { received = type; });
    Frames(1);
    EXPECT_EQ(received, ErrorType::IncorrectUsernameOrPassword);
    // This code reaches the caller through the callback, and no session popup is raised for it.
    EXPECT_EQ(Find(kPopup), nullptr);

    // The empty callback has to be skipped rather than invoked, and the popup must still appear
    // without it.
    Session().GeneralErrorAction(ErrorType::TokenExpired, {});
    Frames(1);
    EXPECT_NE(Find(kPopup), nullptr);
}

TEST_F(AccountSessionPopupTest, APopupTypeOutsideTheTableShowsNothing) {
    // The cast makes a value with no popup texts behind it. The expected result is a logged error
    // and no popup, not one with blank texts.
    Session().ShowGeneralAlertPopup(static_cast<AccountSession::AlertPopupType>(9));
    Frames(1);
    EXPECT_TRUE(LoggedError("contentStrKey = null. Do not show popup."));
    EXPECT_EQ(Find(kPopup), nullptr);
}

}  // namespace

}  // namespace tw::account
