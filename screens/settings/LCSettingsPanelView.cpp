/*
 * Fills the settings panels with text and account details and decides which of them show. InitUI
 * comes first: it sets the version text, picks the language buttons and subscribes to language
 * changes, which refill the labels. ShowMainPanel then brings the switches, account rows and
 * buttons up to date and opens the base panel on its main page, from where SwitchPanel moves
 * between pages. Objects are reached through handles, and an empty one is skipped, so a layout may
 * leave parts out.
 */
#include "screens/settings/LCSettingsPanelView.h"

#include <algorithm>
#include <regex>

#include "core/GameUtilConversions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/text/Utf8.h"
#include "screens/settings/SettingsAccountService.h"
#include "ui/LanguageButtonBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void SetLabel(const engine::Ref<ui::TextLabel>& label, std::string_view text) {
    if (ui::TextLabel* target = label.Get()) target->SetText(text);
}

}  // namespace

void LCSettingsPanelView::InitUI(const std::string& versionString, const std::string&,
                                 const std::vector<core::LangType>& supportedLangTypes) {
    SetLabel(serverText, Tamblewood::Core::GameUtilConversions::TWStringReplace(
                             VersionAndBaseURLDisplayFormat, {versionString, std::string()}));
    for (const auto& handle : languageButtonList) {
        ui::LanguageButtonBase* button = handle.Get();
        if (!button) continue;
        // The button is switched both ways, so a later call with a longer list brings a hidden
        // language back.
        bool supported = std::find(supportedLangTypes.begin(), supportedLangTypes.end(), button->langType) !=
                         supportedLangTypes.end();
        button->Owner().SetActive(supported);
    }
    // InitUI may run again; without this check each run would add another subscription.
    if (!langChangeListener.Listening())
        langChangeListener.Listen(*this, &LCSettingsPanelView::OnLangChanged);
    // The listener only hears later changes, so the labels get their first words here.
    OnLangChanged();
}

// Gathers label and key pairs and hands them over in one SetWord call. Labels the layout lacks are
// left out of the list, so SetWord gets no null pointers from here.
void LCSettingsPanelView::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    const auto add = [&labels](const Label& label, const char* key) {
        if (ui::TextLabel* target = label.Get()) labels.emplace_back(target, key);
    };
    add(mainPanelTitleText, "SETTINGS");
    add(usernameTitleText, "USERNAME");
    add(userIdTitleText, "USER_ID");
    add(userEmailTitleText, "EMAIL");
    add(bgmTitleText, "MUSIC");
    add(sfxTitleText, "SOUND");
    add(languageTitleText, "LANGUAGE");
    add(languageBtnText, "LANG_TITLE");
    add(aboutUsBtnText, "ABOUT_US");
    add(getSupportBtnText, "GET_SUPPORT");
    add(languagePanelTitleText, "LANGUAGE");
    add(logoutPanelTitleText, "SETTINGS");
    add(logoutPanelContentText, "ARE_YOU_SURE_LOGOUT");
    add(logoutPanelComfirmBtnText, "LOGOUT");
    add(logoutPanelCancelBtnText, "CANCEL");
    add(emailNotVerifiedText, "EMAIL_NOT_VERIFIED");
    add(tncBtnText, "TNC_TITLE");
    add(sentEmailTitleText, "LK_HAVE_SENT_EMAIL");
    add(sentEmailContentText, "LK_PLEASE_VERIFY_ACCOUNT");
    add(sentEmailBtnText, "OK");
    language->SetWord(labels);
    // The user's name is not a translated word, so it has no key; only its font follows the
    // language.
    if (ui::TextLabel* name = usernameText.Get()) name->SetFontName(language->GetFont());
}

// The contents are set before the base panel is shown, so it opens with current values. Calling
// this again on an open panel refreshes it and returns it to the main page.
void LCSettingsPanelView::ShowMainPanel(bool isBGMOn, bool isSFXOn, core::LangType currentLang,
                                        bool isShowLogout, bool isShowEmailNotVerified,
                                        const std::vector<std::any>&) {
    SetBGMDisplay(isBGMOn);
    SetSFXDisplay(isSFXOn);
    SetLanguageDisplay(currentLang);
    const SettingsAccountService& account = SettingsAccountService::Current();
    // A token alone is not enough, since guests can hold one too; any guest value other than 1
    // counts as a full account.
    const bool signedIn = account.GetHasToken() && account.IsGuestAccount() != 1;
    if (signedIn) {
        const std::string email = account.UserEmail();
        SetUserDetailsDisplay(account.DisplayName(), std::to_string(account.UserId()),
                              email.empty() ? "-" : email);
    }
    SetShown(userDetailsObject, signedIn);
    // Without the account details the rows below move up into the space they leave.
    RaiseRowsUnderAccount(!signedIn);
    SetShown(logoutButtonObject, isShowLogout);
    SwitchPanel(PanelType::Main, false);
    SetShown(settingsBasePanel, true);
    // The notice needs an address to refer to, so it stays hidden when there is none, whatever the
    // caller asks.
    SetShown(emailNotVerifiedObject, isShowEmailNotVerified && !account.UserEmail().empty());
}

// The move is relative to where the rows stand, so rowsRaised must always match their real
// position. Returning early when nothing changes keeps repeated openings from adding up: three
// signed-out openings in a row raise the rows once, and signing in lowers them by the same amount.
void LCSettingsPanelView::RaiseRowsUnderAccount(bool raised) {
    if (raised == rowsRaised) return;
    rowsRaised = raised;
    const float by = raised ? kRaiseWithoutAccount : -kRaiseWithoutAccount;
    for (const auto& handle : rowsUnderAccount) {
        if (engine::RectTransform* rect = handle.Get()) {
            engine::Vec2 place = rect->AnchoredPosition();
            place.y += by;
            rect->SetAnchoredPosition(place);
        }
    }
}

// Changes pages only and leaves the base panel alone. Main and None set all three pages, while
// Language and Logout hide just the main one. They are therefore entered from Main; going straight
// from one to the other would leave both on.
void LCSettingsPanelView::SwitchPanel(PanelType targetPanel, bool) {
    switch (targetPanel) {
        case PanelType::None:
            SetShown(settingsMainPanel, false);
            SetShown(settingsLanguagePanel, false);
            SetShown(settingsLogoutPanel, false);
            break;
        case PanelType::Main:
            SetShown(settingsMainPanel, true);
            SetShown(settingsLanguagePanel, false);
            SetShown(settingsLogoutPanel, false);
            break;
        case PanelType::Language:
            SetShown(settingsMainPanel, false);
            SetShown(settingsLanguagePanel, true);
            break;
        case PanelType::Logout:
            SetShown(settingsMainPanel, false);
            SetShown(settingsLogoutPanel, true);
            break;
    }
}

// The pages keep their own active state; the next ShowMainPanel puts them back to Main.
void LCSettingsPanelView::HideAll() { SetShown(settingsBasePanel, false); }

// On and off are two separate buttons in the same role, so exactly one is shown for either state.
void LCSettingsPanelView::SetBGMDisplay(bool isCurrentOn) {
    SetShown(bgmOnButton, isCurrentOn);
    SetShown(bgmOffButton, !isCurrentOn);
}

void LCSettingsPanelView::SetSFXDisplay(bool isCurrentOn) {
    SetShown(sfxOnButton, isCurrentOn);
    SetShown(sfxOffButton, !isCurrentOn);
}

// Every button is set, not just the chosen one, which clears the earlier selection.
void LCSettingsPanelView::SetLanguageDisplay(core::LangType selectedLangType) {
    for (const auto& handle : languageButtonList) {
        if (ui::LanguageButtonBase* button = handle.Get())
            button->SetSelected(button->langType == selectedLangType);
    }
}

// Takes the full address and masks it here, so callers must not mask it themselves.
void LCSettingsPanelView::SetUserDetailsDisplay(const std::string& username, const std::string& userId,
                                                const std::string& userEmail) {
    SetLabel(usernameText, username);
    SetLabel(userIdText, userId);
    SetLabel(userEmailText, HideEmail(userEmail));
}

void LCSettingsPanelView::ShowSentEmailPanel() {
    engine::GameObject* panel = sentEmailPanelObj.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
        // Done after activation, so the layout is worked out at once with the panel showing
        // instead of waiting for a later pass.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void LCSettingsPanelView::HideSentEmailPanel() { SetShown(sentEmailPanelObj, false); }

void LCSettingsPanelView::SetExternalLinkBtnActive(bool isActive) { SetShown(aboutUsParentObj, isActive); }

// Keeps the first three characters before the at sign and the whole domain: a local part "abcde"
// becomes "abc***", while "abc" becomes "***", since showing three would reveal it all. The number
// of stars is fixed, so it does not give away the length. Text without an address in it comes back
// unchanged.
std::string LCSettingsPanelView::HideEmail(const std::string& email) {
    static const std::regex kEmailPattern(R"(\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
    if (!std::regex_search(email, kEmailPattern)) return email;
    // The pattern requires an at sign, so the search cannot fail here.
    const std::size_t at = email.rfind('@');
    // Decoded so that the count and the cut go by code points; cutting bytes could split a
    // character in two.
    const std::u32string local = text::DecodeUtf8(std::string_view(email).substr(0, at));
    const std::string rest = email.substr(at);
    if (local.size() < 4) return "***" + rest;
    return text::EncodeUtf8(local.substr(0, 3)) + "***" + rest;
}

}  // namespace tw::screens
