// The binding panel's rules without a server: the sign-up checks, shown all at once on the form,
// the answer to each server code of a refused sign-up, and the resend countdown on the fixed clock.
#include <gtest/gtest.h>

#include <string>

#include "account/AccountReplies.h"
#include "account/AccountStore.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "screens/kit/LKAccountBindingController.h"
#include "screens/kit/LKBindingScreens.h"
#include "screens/kit/ResendEmailTimerController.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::screens {
namespace {

using Controller = LKAccountBindingController;
using ErrorType = account::AccountReplies::ErrorType;
using Answer = Controller::SignUpFailureAnswer;

// Shared helpers for driving the panels by object path. Every test builds its own scene on the
// fixture's engine, then acts through clicks, typing and counted frames.
class LKBindingRulesTest : public ui::testing::UiShellFixture {
protected:
    // Looks the key up in the language current at the call, so a result kept in a string stays in
    // the old language after SetLang. An empty key gives an empty string without asking the
    // manager.
    static std::string Word(const std::string& key) {
        return key.empty() ? "" : ui::LanguageManager::Instance()->GetWord(key);
    }
    static engine::GameObject* Find(const std::string& path) { return engine::Engine::Current().Find(path); }
    // A path that finds nothing counts as not shown, so a false answer does not prove that the
    // object exists; true needs the object and its parents active.
    static bool IsShown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Gives an empty string both for a missing object and for one without a text component, so
    // compare it with a word that is not empty.
    static std::string TextAt(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : std::string();
    }
    // The click must land first, because TypeText names no field and relies on the one the click
    // chose. Clearing makes the new text replace the old, which matters when a test fills the same
    // form twice. A failed ASSERT leaves only this helper; the calling test runs on.
    void TypeInto(const std::string& field, const std::string& text) {
        ASSERT_TRUE(finger.Click(field)) << field;
        Find(field)->GetComponent<engine::InputField>()->SetText("");
        engine::EventSystem::Get().TypeText(text);
        Frames(1);
    }

    // The scene's screen that the bind button goes on.
    static engine::GameObject& KitScreen() { return engine::Canvas::Create("KitCanvas", 0).Owner(); }
    // Depends on the canvas name given in KitScreen; change both together.
    static constexpr const char* kBindButton = "KitCanvas/BindAccountButton";

    // Initialised while the fixture is being constructed, before SetUp runs, so the base class
    // must already hold its engine by then.
    tw::testing::PointerDriver finger{*engine};
};

// Lengths count code points: the last Thai name has eight, vowel signs included, and passes
// although it takes 24 bytes. "mia_kat" with seven fails and "password" with eight passes, which
// pins the limit from both sides. Two empty passwords match, so that row has a length error but no
// mismatch.
TEST_F(LKBindingRulesTest, SignUpChecksAreAllEvaluated) {
    const struct {
        const char* username;
        const char* password;
        const char* confirm;
        const char* usernameError;
        const char* passwordError;
        const char* confirmError;
    } cases[] = {
        {"mia_kato", "password1", "password1", "", "", ""},
        // An address has no length rule here; its form is checked later.
        {"a@b.c", "pass123", "pass123", "", "PASSWORD_LENGHT_AT_LEAST", ""},
        {"mia_kat", "password", "password", "USERNAME_LENGTH_AT_LEAST", "", ""},
        {"mia", "short", "other", "USERNAME_LENGTH_AT_LEAST", "PASSWORD_LENGHT_AT_LEAST",
         "PASSWORD_NOT_MATCH"},
        {"mia_kato", "Password1", "password1", "", "", "PASSWORD_NOT_MATCH"},
        {"", "", "", "USERNAME_LENGTH_AT_LEAST", "PASSWORD_LENGHT_AT_LEAST", ""},
        // Characters are counted, not bytes: three Thai letters are nine bytes but three letters.
        {"\u0e21\u0e35\u0e22", "\u0e23\u0e2b\u0e31", "\u0e23\u0e2b\u0e31", "USERNAME_LENGTH_AT_LEAST",
         "PASSWORD_LENGHT_AT_LEAST", ""},
        {"\u0e21\u0e35\u0e22\u0e21\u0e35\u0e22\u0e21\u0e35",
         "\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801",
         "\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801\u5bc6\u7801", "", "", ""},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message; the EXPECT checks let the remaining rows run.
        SCOPED_TRACE(std::string(c.username) + " / " + c.password + " / " + c.confirm);
        const Controller::NewAccountCheck check =
            Controller::CheckNewAccount(c.username, c.password, c.confirm);
        EXPECT_EQ(check.usernameError, c.usernameError);
        EXPECT_EQ(check.passwordError, c.passwordError);
        EXPECT_EQ(check.confirmPasswordError, c.confirmError);
        // Dereferencing an expected key reads its first character, which is zero just for an empty
        // string, so the right side is true when at least one warning is expected.
        EXPECT_EQ(check.AnyFailed(), *c.usernameError || *c.passwordError || *c.confirmError);
    }
}

// GeneralError is the one code whose answer depends on the server's text: a message without a code
// is enough for the error popup, while two empty strings fall back to the network popup.
TEST_F(LKBindingRulesTest, EachRefusedSignUpGetsItsAnswer) {
    const struct {
        ErrorType error;
        Controller::CodeAndMessage codeAndMessage;
        Answer answer;
        const char* warning;
    } cases[] = {
        {ErrorType::None, {}, Answer::Nothing, ""},
        {ErrorType::TokenExpired, {}, Answer::Nothing, ""},
        {ErrorType::OtherDeviceLoggedIn, {}, Answer::Nothing, ""},
        {ErrorType::TokenInvalid, {}, Answer::Nothing, ""},
        {ErrorType::EmailAlreadyUsed, {}, Answer::UsernameWarning, "EMAIL_ADDRESS_USED"},
        {ErrorType::UsernameAlreadyUsed, {}, Answer::UsernameWarning, "USERNAME_ALREADY_USED"},
        {ErrorType::UsernameContainsSpaceSpecial,
         {},
         Answer::UsernameWarning,
         "USERNAME_CONTAINS_SPACE_OR_SPECIAL"},
        {ErrorType::UsernameStartWithNumAndSpecial,
         {},
         Answer::UsernameWarning,
         "USERNAME_CANT_START_WITH_NUM_OR_SPECIAL"},
        {ErrorType::GeneralError, {"20005", "password too short"}, Answer::ErrorPopup, ""},
        {ErrorType::GeneralError, {"", "a message alone"}, Answer::ErrorPopup, ""},
        // Without code and message nothing can be worded: the network popup.
        {ErrorType::GeneralError, {}, Answer::NetworkPopup, ""},
        {ErrorType::NetworkError, {}, Answer::NetworkPopup, ""},
        {ErrorType::IncorrectUsernameOrPassword, {}, Answer::NetworkPopup, ""},
    };
    for (const auto& c : cases) {
        // The trace holds only the error number, so the three GeneralError rows look alike in it;
        // tell them apart by the expected answer.
        SCOPED_TRACE(static_cast<int>(c.error));
        EXPECT_EQ(Controller::AnswerToSignUpFailure(c.error, c.codeAndMessage), c.answer);
        // Checked for every row, so a warning key comes back exactly where the answer is
        // UsernameWarning and is empty for all the others.
        EXPECT_EQ(Controller::UsernameWarningKeyOf(c.error), c.warning);
    }
}

TEST_F(LKBindingRulesTest, TheSignUpFormShowsEveryFailedCheckAtOnce) {
    LKBindingScreens::BuildBindingPanels(KitScreen());
    account::AccountStore::SetIsGuestAccount(1);
    // The guest flag is stored before this first frame, and the bind button is looked at only
    // after it.
    Frames(1);
    // The panels hang under their own root object, while the bind button sits on the kit's canvas,
    // hence the two kinds of path.
    const std::string root = LKBindingScreens::RootName;
    ASSERT_TRUE(IsShown(kBindButton)) << "a guest is offered the binding";
    ASSERT_TRUE(finger.Click(kBindButton));
    ASSERT_TRUE(finger.Click(root + "/BindingAccountPanel/AccountButtons/NewAccountButton"));
    const std::string form = root + "/NewAccountPanel/";
    ASSERT_TRUE(IsShown(form));
    // Three and five characters are both under eight, and "Short" differs from "short" only in its
    // capital, so each check has its own reason to fail.
    TypeInto(form + "UsernameField", "mia");
    TypeInto(form + "PasswordField", "short");
    TypeInto(form + "ConfirmPasswordField", "Short");
    ASSERT_TRUE(finger.Click(form + "SignUpButton"));
    EXPECT_TRUE(IsShown(form + "UsernameWarning"));
    EXPECT_TRUE(IsShown(form + "PasswordWarning"));
    EXPECT_TRUE(IsShown(form + "ConfirmPasswordWarning"));
    EXPECT_EQ(TextAt(form + "UsernameWarning"), Word("USERNAME_LENGTH_AT_LEAST"));
    EXPECT_EQ(TextAt(form + "PasswordWarning"), Word("PASSWORD_LENGHT_AT_LEAST"));
    EXPECT_EQ(TextAt(form + "ConfirmPasswordWarning"), Word("PASSWORD_NOT_MATCH"));

    // An address of a bad form is refused only once the three checks pass, and alone.
    TypeInto(form + "UsernameField", "mia@");
    // "mia@" has only four characters but escapes the length rule because of its at sign. With two
    // equal nine-character passwords all three checks pass, and the address form is the one thing
    // left to refuse.
    TypeInto(form + "PasswordField", "password1");
    TypeInto(form + "ConfirmPasswordField", "password1");
    ASSERT_TRUE(finger.Click(form + "SignUpButton"));
    EXPECT_TRUE(IsShown(form + "UsernameWarning"));
    // Both warnings were up after the first attempt, so this also proves that a new attempt takes
    // old ones down.
    EXPECT_FALSE(IsShown(form + "PasswordWarning"));
    EXPECT_FALSE(IsShown(form + "ConfirmPasswordWarning"));
    EXPECT_EQ(TextAt(form + "UsernameWarning"), Word("EMAIL_ADDRESS_INVALID"));
    EXPECT_TRUE(IsShown(form)) << "nothing was sent";

    // Closing empties the form; opening it again shows no warning.
    ASSERT_TRUE(finger.Click(form + "CloseButton"));
    // Closing the form leaves the whole flow instead of returning to the chooser, so the next
    // opening starts from the bind button again.
    EXPECT_FALSE(IsShown(root + "/BackgroundOverlay"));
    ASSERT_TRUE(finger.Click(kBindButton));
    ASSERT_TRUE(finger.Click(root + "/BindingAccountPanel/AccountButtons/NewAccountButton"));
    EXPECT_EQ(Find(form + "UsernameField")->GetComponent<engine::InputField>()->GetText(), "");
    EXPECT_FALSE(IsShown(form + "UsernameWarning"));
}

TEST_F(LKBindingRulesTest, OnlyAGuestSeesTheBindButtonInTheChildsLanguage) {
    account::AccountStore::SetIsGuestAccount(0);
    LKBindingScreens::BuildBindingPanels(KitScreen());
    Frames(1);
    EXPECT_FALSE(IsShown(kBindButton));
    // Goes down from the root because this test never opens the panel; its labels must be filled
    // in while it is closed. Each call reads the text afresh, so a relabelling shows.
    auto label = [&](const std::string& rest) {
        return Find(LKBindingScreens::RootName)
            ->FindChild("BindingAccountPanel/" + rest)
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    };
    EXPECT_EQ(label("BindWithText"), Word("LK_BIND_WITH"));
    EXPECT_EQ(label("AccountButtons/NewAccountButton"), Word("LK_NEW_ACCOUNT"));
    // Kept before the switch, since Word answers in Spanish afterwards.
    const std::string english = Word("LK_NEW_ACCOUNT");
    // No frame runs before the next check, so the labels must change within this call.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    EXPECT_EQ(label("AccountButtons/NewAccountButton"), Word("LK_NEW_ACCOUNT"));
    // Without this, the check above would also pass on an untouched label if both languages had
    // the same word.
    EXPECT_NE(label("AccountButtons/NewAccountButton"), english);
}

TEST_F(LKBindingRulesTest, TheResendButtonCountsDownOnTheSharedCounter) {
    // Two timers, as when the settings panel is open over the kit's e-mail panel.
    LKBindingScreens::BuildBindingPanels(KitScreen());
    Frames(1);
    engine::GameObject* resend =
        Find(LKBindingScreens::RootName)->FindChild("SentEmailPanel/ResendEmailButton");
    // The lines below dereference the button, so the test has to stop here when it is missing.
    ASSERT_NE(resend, nullptr);
    auto* kitTimer = resend->GetComponent<ResendEmailTimerController>();
    auto* kitButton = resend->GetComponent<ui::CustomBtnBase>();
    engine::GameObject& settings = engine::GameObject::Create("SettingsResend");
    // A plain engine button here and a CustomBtnBase in the kit's panel: the timer must be able to
    // disable both kinds.
    auto& settingsButton = settings.AddComponent<engine::Button>();
    auto& settingsLabel = ui::TextLabel::Add(settings);
    auto& settingsTimer = settings.AddComponent<ResendEmailTimerController>();
    settingsTimer.resendEmailBtnObject = engine::Ref(&settings);
    settingsTimer.resendEmailText = engine::Ref(&settingsLabel);
    settingsTimer.Init("RESEND_EMAIL");

    const std::string again = Word("LK_SEND_AGAIN");
    // -1 means that no countdown has started and 0 that one has ended; both leave the button
    // enabled and its label without seconds.
    EXPECT_EQ(kitTimer->CurrentCountdown(), -1);
    EXPECT_EQ(resend->GetComponentInChildren<engine::Text>(true)->text, again) << "before any countdown";
    EXPECT_TRUE(kitButton->GetIsInteractable());

    // Started on one timer only, yet the kit's button must follow at once, with no frame in
    // between. Each timer puts the shared seconds behind its own word.
    settingsTimer.StartCounting();
    EXPECT_EQ(resend->GetComponentInChildren<engine::Text>(true)->text, again + " (60)");
    EXPECT_FALSE(kitButton->GetIsInteractable());
    EXPECT_EQ(settingsLabel.Value(), Word("RESEND_EMAIL") + " (60)");
    EXPECT_FALSE(settingsButton.Interactable());
    Frames(31);  // a second of the fixed clock
    EXPECT_EQ(kitTimer->CurrentCountdown(), 59);
    EXPECT_EQ(resend->GetComponentInChildren<engine::Text>(true)->text, again + " (59)");
    // Thirty frames make a second: 58 more seconds take the count from 59 to 1. The extra frame in
    // the 31 above keeps each later reading one frame past the step, 1801 frames in all for the 60
    // seconds.
    Frames(30 * 58);
    EXPECT_EQ(kitTimer->CurrentCountdown(), 1);
    EXPECT_FALSE(kitButton->GetIsInteractable());
    Frames(30);
    EXPECT_EQ(kitTimer->CurrentCountdown(), 0);
    EXPECT_EQ(resend->GetComponentInChildren<engine::Text>(true)->text, again);
    EXPECT_TRUE(kitButton->GetIsInteractable());
    EXPECT_EQ(settingsLabel.Value(), Word("RESEND_EMAIL"));
    EXPECT_TRUE(settingsButton.Interactable());

    // A language change relabels with the seconds kept.
    settingsTimer.StartCounting();
    // The second start begins at 60 again, so these frames bring it to 59 before the language
    // changes.
    Frames(31);
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    EXPECT_EQ(resend->GetComponentInChildren<engine::Text>(true)->text, Word("LK_SEND_AGAIN") + " (59)");
    EXPECT_NE(Word("LK_SEND_AGAIN"), again);
}

// A timer on a button that was never shown (the settings' resend row of a verified account) still
// stops hearing the counter when its button goes.
TEST_F(LKBindingRulesTest, ATimerThatNeverWokeStopsListeningWhenDestroyed) {
    auto& listeners = core::GameManager::CounterCountdownEvent();
    // Counted relative to what is there already, so other listeners do not disturb the test.
    const int before = listeners.ListenerCount();
    engine::GameObject& hidden = engine::GameObject::Create("HiddenRow");
    // Hidden before the button is created under it, so the timer's object is never active.
    hidden.SetActive(false);
    engine::GameObject& button = engine::GameObject::Create("ResendButton", &hidden);
    auto& timer = button.AddComponent<ResendEmailTimerController>();
    timer.resendEmailBtnObject = engine::Ref(&button);
    timer.Init("RESEND_EMAIL");
    // Init itself subscribes, even on an inactive object and with no label set.
    EXPECT_EQ(listeners.ListenerCount(), before + 1);
    // Destroying the row takes the button and its timer along. The count is read a frame later,
    // and the references to them must not be used after that.
    hidden.Destroy();
    Frames(1);
    EXPECT_EQ(listeners.ListenerCount(), before);
}

}  // namespace

}  // namespace tw::screens
