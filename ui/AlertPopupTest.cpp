/*
 * Opens popups through GameManager's helpers or GameUtil::CreateAlertPopupInstance, then reads the
 * resulting object tree by path and clicks buttons with a pointer driver. The expected button
 * names combine the template's name with the label's key, so a name check covers style, label and
 * order together. The GameManager helpers return a popup that is already shown, while
 * CreateAlertPopupInstance leaves showing to the caller, which decides whether a test can use the
 * global Find or has to search from the popup's owner.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/AlertPopupViewControllerBase.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/Theme.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::ui {
namespace {

using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Tamblewood::UI::AlertPopup::AlertPopupTextDetails;
using Tamblewood::UI::AlertPopup::AlertPopupViewControllerBase;
using Style = AlertPopupButtonDetails::StandardButtonStyle;
using engine::GameObject;
using engine::Ref;

// Holds for the default popup template alone; the Type2 template has another root name, so its
// test spells out its own path.
constexpr const char* kButtons =
    "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer";

class AlertPopupTest : public testing::UiShellFixture {
protected:
    // The base fixture is constructed first, so Prefs() is usable here, and the setting is in
    // place before each test body runs.
    AlertPopupTest() { Prefs().SetInt("useSound", 1); }

    static GameObject* Find(const std::string& path) { return engine::Engine::Current().Find(path); }
    // The object must carry a Text somewhere below it, as the result is dereferenced unchecked.
    static std::string LabelOf(const GameObject& object) {
        return object.GetComponentInChildren<engine::Text>(true)->text;
    }
    // Names come in child order, so comparing the whole list also checks the order in which the
    // buttons were inserted. The default popup must be open, since the container is dereferenced
    // unchecked.
    static std::vector<std::string> ButtonNames() {
        std::vector<std::string> names;
        for (GameObject* child : Find(kButtons)->Children()) names.push_back(child->Name());
        return names;
    }
    static std::string ContentText(const std::string& root = "LCGeneralPopupCanvas") {
        return Find(root + "/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ContentText")
            ->GetComponent<engine::Text>()
            ->text;
    }
    // Starts from the active root and descends with FindChild, because the title may be inactive:
    // one test reads ActiveSelf() as false on the result, whereas Find gives nothing for a hidden
    // ContentText.
    static GameObject* PanelTitle(const std::string& root = "LCGeneralPopupCanvas") {
        return engine::Engine::Current().Find(root)->FindChild("PanelBase/LCGeneralPanel/TitleText");
    }
};

TEST_F(AlertPopupTest, NetworkErrorPopupClickPlaysTheSoundRunsTheActionThenHidesAndGoes) {
    tw::testing::PointerDriver pointer(GetEngine());
    std::vector<std::string> seen;
    bool closed = false;
    Ref<GameObject> popupRoot;
    // Records what is true at the moment the action runs. Both locals are captured by reference,
    // so popupRoot can be filled in after the popup has been made and still be seen here.
    auto retry = [&] {
        seen.push_back(TimesPlayed("Audio/SFX04") == 1 ? "sound before action" : "no sound yet");
        seen.push_back(popupRoot && popupRoot.Get()->ActiveInHierarchy() ? "still shown" : "already hidden");
    };

    // The empty message selects the default text, checked below as SERVER_CONNECTION_FAILED.
    auto* popup = core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "", [&] { closed = true; }, retry);
    ASSERT_NE(popup, nullptr);
    // The Ref turns empty once the object is destroyed, so it can be tested later where the raw
    // popup pointer could not.
    popupRoot = Ref(&popup->Owner());
    EXPECT_TRUE(popup->Owner().ActiveInHierarchy()) << "returned already shown";
    Frames(1);

    EXPECT_EQ(ContentText(), LanguageManager::Instance()->GetWord("SERVER_CONNECTION_FAILED"));
    EXPECT_FALSE(PanelTitle()->ActiveSelf()) << "no title";
    EXPECT_EQ(ButtonNames(),
              (std::vector<std::string>{"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}));
    EXPECT_EQ(LabelOf(*Find(std::string(kButtons) + "/GeneralYellowButton_CLOSE")), "Close");
    GameObject* tryAgain = Find(std::string(kButtons) + "/GeneralYellowButton_TRY_AGAIN");
    EXPECT_EQ(LabelOf(*tryAgain), "Try Again");
    EXPECT_EQ(tryAgain->GetComponent<engine::Image>()->colour, theme::hue::Yellow);

    ASSERT_TRUE(pointer.Click(std::string(kButtons) + "/GeneralYellowButton_TRY_AGAIN"));
    // Follows the order in which SetButton adds its listeners: sound, action, hide. Were the hide
    // added before the action, the second entry would read "already hidden".
    EXPECT_EQ(seen, (std::vector<std::string>{"sound before action", "still shown"}));
    // The close callback belongs to the other button, so retrying must not run it.
    EXPECT_FALSE(closed);
    EXPECT_FALSE(popupRoot) << "hidden and destroyed after the action";
    EXPECT_EQ(Find("LCGeneralPopupCanvas"), nullptr);
}

// With both flags false the popup still gets a close button, so the user is not left with a popup
// that cannot be dismissed.
TEST_F(AlertPopupTest, NetworkErrorPopupWithNeitherButtonStillClosesAndTheCancelHookIsSilent) {
    tw::testing::PointerDriver pointer(GetEngine());
    bool closed = false;
    core::GameManager::PopupGeneralNetworkErrorPanel(false, false, "UPDATE_VERSION_TEXT",
                                                     [&] { closed = true; }, {});
    Frames(1);
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"GeneralYellowButton_CLOSE"});
    EXPECT_EQ(ContentText(), LanguageManager::Instance()->GetWord("UPDATE_VERSION_TEXT"));

    ASSERT_TRUE(pointer.Click(std::string(kButtons) + "/GeneralYellowButton_CLOSE"));
    EXPECT_TRUE(closed);
    // The close button uses the cancel hook, which has an empty body in the base class and no
    // override in the general popup, so nothing at all is played.
    EXPECT_TRUE(Audio().History().empty());
    EXPECT_EQ(Find("LCGeneralPopupCanvas"), nullptr);
}

// This button is made without hide on click, so SetButton adds just the sound and the action.
TEST_F(AlertPopupTest, UpdateButtonRunsItsActionAndLeavesThePopupOpen) {
    tw::testing::PointerDriver pointer(GetEngine());
    int updates = 0;
    core::GameManager::PopupVersionUpdatePanel(false, [&] { ++updates; }, {});
    Frames(1);
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"GeneralYellowButton_UPDATE"});
    EXPECT_EQ(PanelTitle()->GetComponent<engine::Text>()->text, "New Version Available");

    ASSERT_TRUE(pointer.Click(std::string(kButtons) + "/GeneralYellowButton_UPDATE"));
    // A further frame gives a delayed removal time to happen before the popup is looked up again.
    Frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(TimesPlayed("Audio/SFX04"), 1);
    ASSERT_NE(Find("LCGeneralPopupCanvas"), nullptr) << "the update popup stays up";
}

TEST_F(AlertPopupTest, PermissionPopupNamesTheAppAndOffersCancelBeforeConfirm) {
    core::GameManager::ShowNoPermissionAlertPopup({}, {});
    Frames(1);
    EXPECT_EQ(PanelTitle()->GetComponent<engine::Text>()->text, "Camera Needed");
    EXPECT_EQ(ContentText(), "Please turn on the camera for Rirudadi Zoriva in your device settings.");
    // The list order is the check: white cancel comes first, yellow confirm second.
    EXPECT_EQ(ButtonNames(),
              (std::vector<std::string>{"GeneralWhiteButton_CANCEL", "GeneralYellowButton_CONFIRM"}));
    EXPECT_EQ(
        Find(std::string(kButtons) + "/GeneralWhiteButton_CANCEL")->GetComponent<engine::Image>()->colour,
        theme::hue::White);
}

// For non-localized text the key field holds the words themselves, and the font comes from the
// language given with them, not from the current one.
TEST_F(AlertPopupTest, PlainContentShowsInTheFontOfItsOwnLanguage) {
    AlertPopupDetails details(
        std::nullopt,
        AlertPopupTextDetails::CreateAlertPopupTextDetails_NonLocalized("สวัสดี", core::LangType::Thai),
        {AlertPopupButtonDetails("CLOSE", Style::GeneralRed_LC, false, true)});
    auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(details, UiShell::PopupType2Path);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->Owner().ActiveSelf()) << "not shown until the caller shows it";
    popup->Show();
    Frames(1);
    const auto* content =
        Find("LCGeneralPopupCanvas_Type2/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ContentText")
            ->GetComponent<engine::Text>();
    EXPECT_EQ(content->text, "สวัสดี");
    EXPECT_EQ(content->font, "NotoSansThai-Regular");
    // Empty plain text yields no details at all, which SetText treats as a label to hide.
    EXPECT_EQ(AlertPopupTextDetails::CreateAlertPopupTextDetails_NonLocalized("", core::LangType::Thai),
              std::nullopt);
    // An undefined language falls back to the current one, so a font can still be picked.
    EXPECT_EQ(AlertPopupTextDetails::CreateAlertPopupTextDetails_NonLocalized("x", core::LangType::Undefined)
                  ->langType,
              LanguageManager::Instance()->Lang());
}

// The four styles ending in _VYX have no template of their own here and take the default branch;
// GeneralRed_VYX, for example, gives a yellow button and not the red one.
TEST_F(AlertPopupTest, EveryStyleButWhiteBlueAndRedMakesAYellowButton) {
    const std::pair<Style, const char*> cases[] = {
        {Style::GeneralYellow_LC, "GeneralYellowButton_OK"},
        {Style::GeneralWhite_LC, "GeneralWhiteButton_OK"},
        {Style::GeneralBlue_LC, "GeneralBlueButton_OK"},
        {Style::GeneralRed_LC, "GeneralRedButton_OK"},
        {Style::GeneralBlack_VYX, "GeneralYellowButton_OK"},
        {Style::GeneralRed_VYX, "GeneralYellowButton_OK"},
        {Style::GeneralGreen_VYX, "GeneralYellowButton_OK"},
        {Style::GeneralBrown_VYX, "GeneralYellowButton_OK"},
    };
    for (const auto& [style, name] : cases) {
        auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(
            AlertPopupDetails::CreateLocalizedAlertPopupDetails(
                "", "CLOSE", {AlertPopupButtonDetails("OK", style, true, true)}));
        ASSERT_NE(popup, nullptr);
        // The popup is never shown in this test, so the container is reached from its owner and
        // not through Find.
        EXPECT_EQ(popup->Owner()
                      .FindChild("PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer")
                      ->Children()
                      .front()
                      ->Name(),
                  name);
        // Each round makes a popup with the same root name, so the old one is removed and a frame
        // passes before the next is made.
        popup->Owner().Destroy();
        Frames(1);
    }
}

// Creating the popup has already initialised the panel with "CLOSE", so the second InitPanel call
// must leave the title alone.
TEST_F(AlertPopupTest, PanelTitleKeepsItsFirstInitAndFollowsLanguageChanges) {
    auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(
        AlertPopupDetails::CreateLocalizedAlertPopupDetails("CLOSE", "", {}));
    ASSERT_NE(popup, nullptr);
    // The cast is unchecked and relies on the template's controller deriving from
    // AlertPopupViewControllerBase, which is where GetStandardPanel is declared.
    auto* panel = static_cast<AlertPopupViewControllerBase*>(popup)->GetStandardPanel();
    panel->InitPanel(std::string("Another title"), {}, {});
    popup->Show();
    const auto* title = PanelTitle()->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Close");
    EXPECT_FALSE(
        Find("LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ContentText"))
        << "no content: hidden";

    // The title was given as a key, so the same Text object must take both the new word and the
    // font of the new language.
    LanguageManager::Instance()->SetLang(core::LangType::TraditionalChinese);
    EXPECT_EQ(title->text, LanguageManager::Instance()->GetWord(core::LangType::TraditionalChinese, "CLOSE"));
    EXPECT_EQ(title->font, "NotoSansTC-Regular");
    // Other checks expect English words such as "Close", so the language is put back.
    LanguageManager::Instance()->SetLang(core::LangType::English);
}

}  // namespace

}  // namespace tw::ui
