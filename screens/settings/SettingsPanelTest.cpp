// Both settings panels driven by a finger: the parental gate, the switches and their preferences,
// the account details, the language change with the relabelled screen and the menus' reload,
// logout through the account service with its failures, and the verification e-mail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/testing/ParentalGateStandIn.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/settings/LCSettingsPanelView.h"
#include "screens/settings/SettingsLogout.h"
#include "screens/settings/SettingsPanel.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "screens/settings/SettingsPanelModel.h"
#include "screens/settings/SettingsPanelScreens.h"
#include "screens/settings/StandInSettingsAccount.h"
#include "screens/start/PlaceholderScene.h"
#include "ui/GeneralLoadingCanvas.h"
#include "ui/LanguageManager.h"
#include "ui/SettingsLanguageHooks.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::screens {
namespace {

using ErrorType = SettingsAccountService::ErrorType;
using engine::GameObject;
using tw::testing::ParentalGateStandIn;

// Object paths run from the canvas down, split by slashes, and serve both the finger's taps and
// the lookups. A renamed object in the panel builders breaks the tests through these constants.
constexpr const char* kLC = "LCSettingsPanelCanvas/LCSettingsPanel";
// The page with the switches. It sits inside SettingsBasePanel, so it counts as hidden whenever
// that base panel is closed.
constexpr const char* kMain = "LCSettingsPanelCanvas/LCSettingsPanel/SettingsBasePanel/SettingsMainPanel";
// Root of the older panel, which has its own pages and button names and is opened by a separate
// button on its canvas.
constexpr const char* kOld = "SettingsPanelCanvas/SettingsPanel";
// Parent of the popup's buttons. Each button is named "GeneralYellowButton_" followed by the key
// of its word, for example "GeneralYellowButton_TRY_AGAIN".
constexpr const char* kPopupButtons =
    "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer";

// A countdown that only counts its calls.
class RecordingResendTimer : public ResendEmailTimerBase {
public:
    void Init(const std::string& textKey) override { initKey = textKey; }
    // No time passes and nothing is displayed. The resend test only reads this count to see that a
    // successful request started the countdown once.
    void StartCounting() override { ++started; }
    std::string initKey;
    int started = 0;
};

// The fixture records what the panels report in two lists. `events` holds tracking strings and is
// searched for single entries, while `usage` holds short words from the usage hooks and is mostly
// compared whole, so there the order and number of calls matter too.
class SettingsPanelTest : public ui::testing::UiShellFixture {
protected:
    SettingsPanelTest() {
        // The fixture keeps its own pointer to the installed service, so a test can change the
        // account's fields or its next answer while a panel is already open.
        account = std::make_shared<StandInSettingsAccount>();
        SettingsAccountService::Install(account);
        // This hook passes a tracker alone, which is stored as it stands, for example
        // "tap_settings_open". The lambdas capture the fixture, so they write into the lists of
        // the test that is running.
        SettingsPanelHooks::Hooks().logEvent = [this](std::string_view tracker) {
            events.emplace_back(tracker);
        };
        SettingsPanelHooks::Hooks().addClickSettingLog = [this] { usage.push_back("open"); };
        SettingsPanelHooks::Hooks().addClickSettingCrossBtnLog = [this] { usage.push_back("close"); };
        SettingsPanelHooks::Hooks().addClickSettingMusicLog = [this] { usage.push_back("music"); };
        SettingsPanelHooks::Hooks().addClickSettingSoundLog = [this] { usage.push_back("sound"); };
        SettingsPanelHooks::Hooks().addClickSettingLogoutLog = [this] { usage.push_back("logout"); };
        SettingsPanelHooks::Hooks().getAllLevels = [this] { usage.push_back("levels reloaded"); };
        SettingsPanelHooks::Hooks().getStageLevelsForLanguage = [this] {
            usage.push_back("stages reloaded");
        };
        // The click reports carry a name and a value as well and are joined into one string:
        // tracker "tap_settings_music", name "on_off" and value "off" become "tap_settings_music
        // on_off=off".
        ui::SettingsClickReporting::Hooks().logEvent = [this](std::string_view tracker, std::string_view name,
                                                              std::string_view value) {
            events.push_back(std::string(tracker) + " " + std::string(name) + "=" + std::string(value));
        };
        ParentalGateStandIn::RegisterTemplate();
        // The starting edition for each test. A test about another edition sets its mode again
        // before it loads a scene.
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        // Logout ends by loading scenes such as "Login" that these tests do not register
        // themselves, so the scene manager needs an entry for them.
        PlaceholderScene::RegisterMissing(engine->Scenes());
    }

    // The current panel in a scene of its own name, started.
    SettingsPanelModel& OpenScene(const std::string& sceneName) {
        // The scene name is a parameter because it decides what a language change reloads: the
        // stages in "StageMap", the levels in "LevelMap".
        engine->Scenes().Register(sceneName,
                                  [](engine::Engine&) { SettingsPanelScreens::BuildLCSettingsPanel(); });
        engine->Scenes().Load(sceneName);
        Frames(2);
        // The model is looked up only after the frames have run, and the result is dereferenced
        // directly, so the registered builder must have put a model into the scene.
        return *engine->FindObjectOfType<SettingsPanelModel>();
    }
    // Through the gate, answered correctly.
    void OpenPanel() {
        // A failed ASSERT leaves only this helper, not the test that called it. The tap records
        // "open" in `usage` before the gate is answered, so every call adds one entry.
        ASSERT_TRUE(finger.Click(std::string(kLC) + "/SettingsButton"));
        ASSERT_NE(ParentalGateStandIn::Shown(), nullptr);
        ParentalGateStandIn::Shown()->Answer(true);
        Frames(1);
    }
    void SignIn(std::string email) {
        account->hasToken = true;
        account->isGuestAccount = 0;
        account->displayName = "Mira";
        account->userId = 4711;
        account->userEmail = std::move(email);
    }
    // Find gives null for an object that is missing and also for one that is hidden, and the tests
    // count both as not shown.
    static bool Shown(const std::string& path) { return engine::Engine::Current().Find(path) != nullptr; }
    // Hidden objects answer "(not shown)", so a failed comparison tells a hidden label from a
    // wrong one. The search covers children because a button carries its caption on a child
    // object. The object at the path must have a Text somewhere below it.
    static std::string TextAt(const std::string& path) {
        GameObject* object = engine::Engine::Current().Find(path);
        if (!object) return "(not shown)";
        return object->GetComponentInChildren<engine::Text>(true)->text;
    }
    // Expected captions come from the same word table the panels use, so rewording a translation
    // does not break a test.
    static std::string Word(core::LangType lang, const char* key) {
        return ui::LanguageManager::Instance()->GetWord(lang, key);
    }
    // A scene without any loading canvas counts as having no overlay, just like one whose canvas
    // is disabled.
    bool OverlayShown() const {
        auto* overlay = engine->FindObjectOfType<ui::GeneralLoadingCanvas>();
        return overlay && overlay->IsCanvasEnabled();
    }
    // Matches the whole string at any position. How often an event came, and in what order, is not
    // looked at.
    bool Tracked(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    std::shared_ptr<StandInSettingsAccount> account;
    std::vector<std::string> events;
    std::vector<std::string> usage;
    tw::testing::PointerDriver finger{*engine};
};

// Walks through a declined gate, then a passed one, then the close button, and checks the main
// page as a guest sees it.
TEST_F(SettingsPanelTest, ThePanelOpensOnlyBehindThePassedParentalGate) {
    // One preference is on and the other off, so a single opening shows both halves of the button
    // pairs.
    Prefs().SetInt("useMusic", 1);
    Prefs().SetInt("useSound", 0);
    OpenScene("LevelMap");

    // The tap is tracked and logged before the gate has an answer, so a declined attempt is
    // counted as well.
    ASSERT_TRUE(finger.Click(std::string(kLC) + "/SettingsButton"));
    EXPECT_TRUE(Tracked("tap_settings_open"));
    EXPECT_EQ(usage, std::vector<std::string>{"open"});
    ASSERT_NE(ParentalGateStandIn::Shown(), nullptr);
    EXPECT_TRUE(ParentalGateStandIn::Shown()->shownWithDim);
    ParentalGateStandIn::Shown()->Answer(false);
    Frames(1);
    EXPECT_FALSE(Shown(std::string(kLC) + "/SettingsBasePanel"));

    OpenPanel();
    EXPECT_TRUE(Shown(kMain));
    EXPECT_TRUE(Shown(std::string(kMain) + "/BGMOnButton"));
    EXPECT_FALSE(Shown(std::string(kMain) + "/BGMOffButton"));
    EXPECT_TRUE(Shown(std::string(kMain) + "/SFXOffButton"));
    // A guest sees no account details and cannot log out.
    EXPECT_FALSE(Shown(std::string(kMain) + "/UserDetails"));
    EXPECT_FALSE(Shown(std::string(kMain) + "/LogoutButton"));
    // The line ends with the separating space. On the older panel the server address follows that
    // space, here nothing does.
    EXPECT_EQ(TextAt(std::string(kMain) + "/ServerText"),
              "v" + Tamblewood::Core::GameUtil::GetVersionNumberString(true) + " ");
    EXPECT_EQ(TextAt(std::string(kMain) + "/MainPanelTitleText"), Word(core::LangType::English, "SETTINGS"));

    ASSERT_TRUE(finger.Click(std::string(kMain) + "/CloseButton"));
    EXPECT_FALSE(Shown(std::string(kLC) + "/SettingsBasePanel"));
    EXPECT_TRUE(Tracked("tap_settings_close"));
    // The first "open" is the tap whose gate was declined, the second is the one that got through.
    EXPECT_EQ(usage, (std::vector<std::string>{"open", "open", "close"}));
}

// Flips each switch on the current panel, then opens the older panel in the same scene to show
// that both read and write the same two preferences.
TEST_F(SettingsPanelTest, TheSwitchesFlipTheStoredPreferences) {
    Prefs().SetInt("useMusic", 1);
    Prefs().SetInt("useSound", 1);
    OpenScene("LevelMap");
    OpenPanel();

    // The visible button names the present state, so tapping the "on" button switches off. The
    // preference goes from 1 to 0, the "off" button takes its place, and the event reports the new
    // state.
    ASSERT_TRUE(finger.Click(std::string(kMain) + "/BGMOnButton"));
    EXPECT_EQ(Prefs().GetInt("useMusic"), 0);
    EXPECT_TRUE(Shown(std::string(kMain) + "/BGMOffButton"));
    EXPECT_TRUE(Tracked("tap_settings_music on_off=off"));
    ASSERT_TRUE(finger.Click(std::string(kMain) + "/SFXOnButton"));
    EXPECT_EQ(Prefs().GetInt("useSound"), 0);
    EXPECT_TRUE(Tracked("tap_settings_sound on_off=off"));
    ASSERT_TRUE(finger.Click(std::string(kMain) + "/BGMOffButton"));
    EXPECT_EQ(Prefs().GetInt("useMusic"), 1);
    EXPECT_TRUE(Tracked("tap_settings_music on_off=on"));
    // Each flip logs one word whichever way it goes, so music appears twice and sound once.
    EXPECT_EQ(usage, (std::vector<std::string>{"open", "music", "sound", "music"}));

    // The older panel switches the same preferences.
    SettingsPanelScreens::BuildSettingsPanel();
    Frames(1);
    // No gate is answered here: the older panel is expected to show its page straight after the
    // tap.
    ASSERT_TRUE(finger.Click("SettingsPanelCanvas/OpenSettingsButton"));
    // The taps above left music at 1 and sound at 0, and the older panel must start from those
    // values.
    EXPECT_TRUE(Shown(std::string(kOld) + "/SettingsMainPanel/MusicOnButton"));
    EXPECT_TRUE(Shown(std::string(kOld) + "/SettingsMainPanel/SoundOffButton"));
    ASSERT_TRUE(finger.Click(std::string(kOld) + "/SettingsMainPanel/SoundOffButton"));
    EXPECT_EQ(Prefs().GetInt("useSound"), 1);
    ASSERT_TRUE(finger.Click(std::string(kOld) + "/SettingsMainPanel/MusicOnButton"));
    EXPECT_EQ(Prefs().GetInt("useMusic"), 0);
    EXPECT_TRUE(Shown(std::string(kOld) + "/SettingsMainPanel/MusicOffButton"));
}

// Covers the account rows twice, first with an unverified address and then with a verified account
// that has no address at all.
TEST_F(SettingsPanelTest, ASignedInAccountShowsItsDetailsWithTheEmailMasked) {
    SignIn("mirabelle@example.com");
    OpenScene("LevelMap");
    OpenPanel();
    EXPECT_EQ(TextAt(std::string(kMain) + "/UserDetails/UsernameText"), "Mira");
    EXPECT_EQ(TextAt(std::string(kMain) + "/UserDetails/UserIdText"), "4711");
    // The part before the @ sign has nine characters. The first three stay, and three asterisks
    // stand for the rest whatever its length.
    EXPECT_EQ(TextAt(std::string(kMain) + "/UserDetails/UserEmailText"), "mir***@example.com");
    EXPECT_TRUE(Shown(std::string(kMain) + "/LogoutButton"));
    EXPECT_TRUE(Shown(std::string(kMain) + "/EmailNotVerified"));

    account->hasVerifiedEmail = true;
    account->userEmail.clear();
    // The page takes its account details at the moment it is shown, so the changed fields need
    // this call. An empty address then appears as "-".
    engine->FindObjectOfType<SettingsPanelModel>()->ShowMainPanel();
    EXPECT_EQ(TextAt(std::string(kMain) + "/UserDetails/UserEmailText"), "-");
    EXPECT_FALSE(Shown(std::string(kMain) + "/EmailNotVerified"));
}

// A guest's rows move up into the room of the account's rows, and back under them once an account
// is signed in, with no band under the title and no row over another.
TEST_F(SettingsPanelTest, TheRowsStandUnderTheTitleForAGuestAndUnderTheAccountOnceSignedIn) {
    // The page is measured first as a guest, then signed in, then as a guest again, all on one
    // open panel.
    OpenScene("LevelMap");
    OpenPanel();
    // The top and bottom of an object's box on its page.
    const auto edges = [](const std::string& path) {
        // Half the height is added to and taken from the position, which suits boxes pivoted at
        // their centre. At y 100 with height 40 the pair is 120 and 80. The values can be compared
        // only between objects that share one parent and anchor.
        auto* rect = engine::Engine::Current().Find(path)->GetComponent<engine::RectTransform>();
        const float middle = rect->AnchoredPosition().y;
        return std::pair{middle + rect->SizeDelta().y / 2, middle - rect->SizeDelta().y / 2};
    };
    const std::string main = kMain;
    const float titleBottom = edges(main + "/MainPanelTitleText").second;
    const float guestMusicTop = edges(main + "/BGMTitleText").first;
    EXPECT_LT(guestMusicTop, titleBottom);
    // The distance from the title's lower edge to the first guest row must stay under 100 units,
    // less than an empty account block would leave.
    EXPECT_LT(titleBottom - guestMusicTop, 100) << "no empty band under the title";

    SignIn("mirabelle@example.com");
    auto& model = *engine->FindObjectOfType<SettingsPanelModel>();
    model.ShowMainPanel();
    ASSERT_TRUE(Shown(main + "/UserDetails"));
    ASSERT_TRUE(Shown(main + "/EmailNotVerified"));
    // Going down the page y falls, so a row is clear of the one above when its top is no higher
    // than that row's bottom. Equal values are allowed, since rows may touch.
    EXPECT_LE(edges(main + "/UserDetails").first, titleBottom);
    EXPECT_LE(edges(main + "/EmailNotVerified").first, edges(main + "/UserDetails").second);
    EXPECT_LE(edges(main + "/BGMTitleText").first, edges(main + "/EmailNotVerified").second);
    EXPECT_LE(edges(main + "/LogoutButton").first, edges(main + "/AboutUsParent").second);
    EXPECT_LE(edges(main + "/ServerText").first, edges(main + "/LogoutButton").second);

    // Shown again for a guest, and again, the rows come back to the same places.
    account->hasToken = false;
    // Clearing the token alone makes the account a guest again, although `isGuestAccount` is still
    // 0. The second call guards against drift: rows shifted from their current place instead of a
    // fixed one would move further each time.
    model.ShowMainPanel();
    model.ShowMainPanel();
    EXPECT_EQ(edges(main + "/BGMTitleText").first, guestMusicTop);
}

// Checks the masking rule on plain strings, without opening a panel. The text after the last @
// sign is kept in full.
TEST_F(SettingsPanelTest, EmailMaskingKeepsTheDomainAndAtMostThreeLeadingCharacters) {
    struct Case {
        const char* shown;
        const char* masked;
    };
    // Three or fewer characters before the @ sign leave nothing readable: "abc" becomes "***" but
    // "abcd" becomes "abc***". With two @ signs the last one divides, so "ab@cd" is the masked
    // part and gives "ab@***". Text without an @ sign passes unchanged. The last case counts
    // characters, not bytes: "ë" takes two bytes in UTF-8, yet "zoë" is kept whole.
    for (Case c : {Case{"jo@example.com", "***@example.com"}, Case{"abc@x.org", "***@x.org"},
                   Case{"abcd@x.org", "abc***@x.org"},
                   Case{"maria.lopez@school.example.org", "mar***@school.example.org"},
                   Case{"ab@cd@x.org", "ab@***@x.org"}, Case{"no address here", "no address here"},
                   Case{"-", "-"}, Case{"zoë.müller@x.org", "zoë***@x.org"}}) {
        EXPECT_EQ(LCSettingsPanelView::HideEmail(c.shown), c.masked) << c.shown;
    }
}

// One tap on a language has to do several things: store the choice, report it, return to the main
// page, relabel all pages and reload the list that belongs to the scene.
TEST_F(SettingsPanelTest, ALanguageChangeRelabelsTheOpenScreenAndReloadsTheStageList) {
    OpenScene("StageMap");
    OpenPanel();
    ASSERT_TRUE(finger.Click(std::string(kMain) + "/LanguageButton"));
    EXPECT_TRUE(Tracked("tap_settings_language_open"));
    const std::string languages = std::string(kLC) + "/SettingsBasePanel/SettingsLanguagePanel";
    ASSERT_TRUE(Shown(languages + "/Lang_Thai"));  // every language of the edition is offered
    // English is the language the test starts in, so it carries the mark of the current choice.
    EXPECT_TRUE(Shown(languages + "/Lang_English/Indicator"));

    ASSERT_TRUE(finger.Click(languages + "/Lang_Thai"));
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::Thai);
    EXPECT_TRUE(Tracked("tap_settings_select_language language=th"));
    EXPECT_TRUE(Shown(kMain));
    EXPECT_EQ(TextAt(std::string(kMain) + "/MainPanelTitleText"), Word(core::LangType::Thai, "SETTINGS"));
    EXPECT_EQ(TextAt(std::string(kMain) + "/BGMTitleText"), Word(core::LangType::Thai, "MUSIC"));
    // The language page is hidden again by now, so a full path through Find would give null. Going
    // through FindChild from the visible panel reaches it and shows that hidden pages are
    // relabelled as well.
    EXPECT_EQ(engine->Find(kLC)
                  ->FindChild("SettingsBasePanel/SettingsLanguagePanel/LanguagePanelTitleText")
                  ->GetComponent<engine::Text>()
                  ->text,
              Word(core::LangType::Thai, "LANGUAGE"));
    // The font must change along with the words, because a font for one script need not have the
    // glyphs of another.
    EXPECT_EQ(engine->Find(std::string(kMain) + "/BGMTitleText")->GetComponent<engine::Text>()->font,
              ui::LanguageManager::Instance()->GetFont(core::LangType::Thai));
    GameObject* languagePage = engine->Find(kLC)->FindChild("SettingsBasePanel/SettingsLanguagePanel");
    // ActiveSelf asks about the mark's own switch. The page around it is hidden, so a test of
    // visibility would say no for both languages.
    EXPECT_TRUE(languagePage->FindChild("Lang_Thai/Indicator")->ActiveSelf());
    EXPECT_FALSE(languagePage->FindChild("Lang_English/Indicator")->ActiveSelf());
    // Only the stages are fetched again in this scene; a reload of the levels would add an entry
    // and fail the comparison.
    EXPECT_EQ(usage, (std::vector<std::string>{"open", "stages reloaded"}));
}

// Runs the older panel in a second edition, from the offered languages to the relabelled pages and
// the reload.
TEST_F(SettingsPanelTest, ThePartnerEditionOffersItsThreeLanguagesAndTheOlderPanelRelabelsItsHelpPage) {
    // The mode is set before the scene is built, so that the panel starts with this edition's list
    // of languages.
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::DUNRA);
    engine->Scenes().Register("LevelMap",
                              [](engine::Engine&) { SettingsPanelScreens::BuildSettingsPanel(); });
    engine->Scenes().Load("LevelMap");
    Frames(2);
    ASSERT_TRUE(finger.Click("SettingsPanelCanvas/OpenSettingsButton"));
    ASSERT_TRUE(finger.Click(std::string(kOld) + "/SettingsMainPanel/OpenLanguageButton"));
    const std::string list = std::string(kOld) + "/LanguageListPanel";
    EXPECT_TRUE(Shown(list + "/Lang_SimplifiedChinese"));
    EXPECT_FALSE(Shown(list + "/Lang_Spanish"));  // Spanish is offered in the Rirudadi Zoriva edition only

    ASSERT_TRUE(finger.Click(list + "/Lang_SimplifiedChinese"));
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::SimplifiedChinese);
    // The button shows the language's own name in its own script, not a translated word from the
    // table.
    EXPECT_EQ(TextAt(std::string(kOld) + "/SettingsMainPanel/OpenLanguageButton"), "简体中文");
    EXPECT_EQ(TextAt(std::string(kOld) + "/SettingsMainPanel/TitleText"),
              Word(core::LangType::SimplifiedChinese, "SETTINGS"));
    // The help page was never opened in this test, yet its title must already be in the new
    // language.
    EXPECT_EQ(engine->Find(std::string(kOld))
                  ->FindChild("SettingsHelpPanel/HelpTitleText")
                  ->GetComponent<engine::Text>()
                  ->text,
              Word(core::LangType::SimplifiedChinese, "HELP_TITLE"));
    // The scene is "LevelMap", so the same language change that reloads stages elsewhere reloads
    // the levels here.
    EXPECT_EQ(usage, (std::vector<std::string>{"open", "levels reloaded"}));
}

TEST_F(SettingsPanelTest, TheOlderPanelNamesAGuestAndShowsTheServer) {
    account->displayName = "Pip";
    account->userGender = 1;
    engine->Scenes().Register("LevelMap",
                              [](engine::Engine&) { SettingsPanelScreens::BuildSettingsPanel(); });
    engine->Scenes().Load("LevelMap");
    Frames(2);
    ASSERT_TRUE(finger.Click("SettingsPanelCanvas/OpenSettingsButton"));
    Frames(1);
    // A guest's name gets the prefix "Guest_", so "Pip" is shown as "Guest_Pip".
    EXPECT_EQ(TextAt(std::string(kOld) + "/SettingsMainPanel/UsernameText"), "Guest_Pip");
    EXPECT_FALSE(Shown(std::string(kOld) + "/SettingsMainPanel/LogoutButton"));
    // Gender 1 selects the girl's picture.
    EXPECT_EQ(engine->Find(std::string(kOld) + "/SettingsMainPanel/AvatarImage")
                  ->GetComponent<engine::Image>()
                  ->sprite,
              "Images/Avatar_Girl");
    EXPECT_EQ(
        TextAt(std::string(kOld) + "/SettingsMainPanel/ServerText"),
        "v" + Tamblewood::Core::GameUtil::GetVersionNumberString(true) + " " + core::GameConfig::BaseURL());
    EXPECT_EQ(TextAt(std::string(kOld) + "/SettingsMainPanel/OpenLanguageButton"), "English");
}

// One round of the logout test: the edition to run and the scene that must be active once the
// logout is done.
struct LogoutCase {
    core::GameConfigEnum::GameMode mode;
    const char* sceneAfter;
};

// The same taps are repeated for three editions, which differ only in where the logout leads.
// Classroom comes back to "LevelMap", the scene it started from.
TEST_F(SettingsPanelTest, LogoutGoesToTheAccountServiceAndThenToTheEditionsScene) {
    for (LogoutCase c : {LogoutCase{core::GameConfigEnum::GameMode::LearningCenter, "VerifyAppData"},
                         LogoutCase{core::GameConfigEnum::GameMode::DUNRA, "Login"},
                         LogoutCase{core::GameConfigEnum::GameMode::Classroom, "LevelMap"}}) {
        // The three rounds share their assertions, so the expected scene is added to each failure
        // message to tell which round it came from.
        SCOPED_TRACE(c.sceneAfter);
        core::GameConfig::SetGameMode(c.mode);
        // The logout of the round before cleared the token, and without one the page has no logout
        // button to tap.
        SignIn("mira@example.com");
        events.clear();
        usage.clear();
        OpenScene("LevelMap");
        OpenPanel();
        // This tap only opens the confirmation page. The account service is called by the confirm
        // button on that page.
        ASSERT_TRUE(finger.Click(std::string(kMain) + "/LogoutButton"));
        EXPECT_TRUE(Tracked("tap_settings_logout"));
        const std::string page = std::string(kLC) + "/SettingsBasePanel/SettingsLogoutPanel";
        ASSERT_TRUE(finger.Click(page + "/LogoutConfirmButton"));
        Frames(1);
        EXPECT_EQ(account->logoutCalls, 1);
        EXPECT_FALSE(account->lastLogoutWasSilent);
        EXPECT_TRUE(Tracked("tap_settings_logout_confirm"));
        // Only the last entry is compared, because opening the panel has already put "open" into
        // the list.
        EXPECT_EQ(usage.back(), "logout");
        EXPECT_EQ(engine->Scenes().ActiveScene(), c.sceneAfter);
        EXPECT_FALSE(OverlayShown()) << "no overlay left over the screen";
        // Signing in does not reset the counter, so without this line the second round would count
        // 2 calls.
        account->logoutCalls = 0;
    }
}

// An expired token must bring up no popup from the settings panel, while a network error asks
// whether to log out locally. The end of the test checks this division for the error types one by
// one.
TEST_F(SettingsPanelTest, AFailedLogoutOffersALocalLogoutUnlessTheAccountPopupsAnswerIt) {
    SignIn("mira@example.com");
    OpenScene("LevelMap");
    OpenPanel();
    account->nextLogoutError = ErrorType::TokenExpired;
    // The handler is called directly, so the test needs no trip through the confirmation page for
    // each attempt.
    engine->FindObjectOfType<SettingsPanelModel>()->OnLogoutConfirmBtnClick();
    Frames(1);
    EXPECT_FALSE(Shown("LCGeneralPopupCanvas"));
    EXPECT_EQ(engine->Scenes().ActiveScene(), "LevelMap");

    account->nextLogoutError = ErrorType::NetworkError;
    engine->FindObjectOfType<SettingsPanelModel>()->OnLogoutConfirmBtnClick();
    Frames(1);
    ASSERT_TRUE(Shown("LCGeneralPopupCanvas"));
    EXPECT_EQ(
        TextAt("LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ContentText"),
        Word(core::LangType::English, "ASK_FOR_FORCE_LOGOUT"));
    ASSERT_TRUE(Shown(std::string(kPopupButtons) + "/GeneralYellowButton_BACK"));
    ASSERT_TRUE(finger.Click(std::string(kPopupButtons) + "/GeneralYellowButton_COMFIRM_FORCE_LOGOUT"));
    Frames(1);
    // The popup's confirm button uses the local logout, which has no failure answer, and then goes
    // to the same scene as a normal logout in this edition.
    EXPECT_EQ(account->forceLogoutCalls, 1);
    EXPECT_EQ(engine->Scenes().ActiveScene(), "VerifyAppData");

    // Besides the three token and device errors this includes None, since a logout without an
    // error has nothing to force.
    for (ErrorType type : {ErrorType::None, ErrorType::TokenExpired, ErrorType::OtherDeviceLoggedIn,
                           ErrorType::TokenInvalid}) {
        EXPECT_FALSE(SettingsLogout::OffersForceLogout(type)) << static_cast<int>(type);
    }
    for (ErrorType type :
         {ErrorType::NetworkError, ErrorType::EdmodoStudentLoginBlocked, ErrorType::GeneralError}) {
        EXPECT_TRUE(SettingsLogout::OffersForceLogout(type)) << static_cast<int>(type);
    }
}

// Three requests in a row are answered differently: success, a network error followed by a retry,
// and an expired token.
TEST_F(SettingsPanelTest, ResendingTheEmailShowsTheSentPanelOrOffersARetry) {
    SignIn("mira@example.com");
    SettingsPanelModel& model = OpenScene("LevelMap");
    auto& timer = engine->Find(kLC)->AddComponent<RecordingResendTimer>();
    // The recording timer has to be in place before the first tap on the resend button, since its
    // count is checked right after that tap.
    model.resendEmailTimer = engine::Ref<ResendEmailTimerBase>(&timer);
    OpenPanel();

    ASSERT_TRUE(finger.Click(std::string(kMain) + "/EmailNotVerified/ResendEmailButton"));
    EXPECT_EQ(account->verifyEmailCalls, 1);
    EXPECT_EQ(timer.started, 1);
    // The confirmation replaces the settings page instead of lying on top of it, so the base panel
    // must be closed.
    EXPECT_FALSE(Shown(std::string(kLC) + "/SettingsBasePanel"));
    ASSERT_TRUE(Shown(std::string(kLC) + "/SentEmailPanel"));
    ASSERT_TRUE(finger.Click(std::string(kLC) + "/SentEmailPanel/SentEmailOKButton"));
    EXPECT_FALSE(Shown(std::string(kLC) + "/SentEmailPanel"));
    EXPECT_TRUE(Tracked("tap_settings_resend_email_ok"));

    // This error is used up by the next request, so the popup's retry succeeds. The count reaches
    // 3: the first success, this failure and the retry.
    account->nextVerifyEmailError = ErrorType::NetworkError;
    model.OnResendEmailBtnClick();
    Frames(1);
    ASSERT_TRUE(Shown(std::string(kPopupButtons) + "/GeneralYellowButton_TRY_AGAIN"));
    ASSERT_TRUE(finger.Click(std::string(kPopupButtons) + "/GeneralYellowButton_TRY_AGAIN"));
    Frames(1);
    EXPECT_EQ(account->verifyEmailCalls, 3);
    EXPECT_TRUE(Shown(std::string(kLC) + "/SentEmailPanel"));

    // As with logout, an expired token is not answered by a popup of the settings panel.
    account->nextVerifyEmailError = ErrorType::TokenExpired;
    model.OnResendEmailBtnClick();
    Frames(1);
    EXPECT_FALSE(Shown("LCGeneralPopupCanvas"));
}

}  // namespace

}  // namespace tw::screens
