/*
 * Assembles a popup in one pass and tears it down through its panel. Init makes the panel, moves
 * the content into it, then fills texts and buttons; localized labels are merely noted in two
 * shared tables until SetLocalizationText hands them to the language manager together. A click
 * runs sound, action and hide in that order. Hiding goes to the panel, whose callback then
 * destroys the popup; if no panel could be made, the popup is destroyed directly.
 */
#include "ui/AlertPopupViewControllerBase.h"

#include <algorithm>

#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "ui/AudioManager.h"

namespace Tamblewood::UI::AlertPopup {
namespace {

using tw::engine::GameObject;

// Depth 0, after the existing children, local values kept.
void MoveUnder(GameObject& parent, GameObject& child) {
    Core::GameUtil::InsertChildrenListToParentTransform(parent, {&child}, true, -1, false);
}

}  // namespace

// The order matters: the content needs a panel to move into, and the text and button steps
// register the labels that the last call translates. A label registered after that call stays
// untranslated until it is made again.
void AlertPopupViewControllerBase::Init(const AlertPopupDetails& details, bool /*isBlockAndroidBackBtn*/) {
    MakePanel(details);
    // A template may leave titleText unset, since MakePanel also passes the title to the panel
    // itself.
    if (titleText) SetText(titleText.Get(), details.title);
    SetText(contentText.Get(), details.content);
    SetButtons(details.buttonDetailsList);
    if (!details.otherAdditionalInfo.empty()) InitAdditionalInfo(details.otherAdditionalInfo);
    SetLocalizationText();
}

// On failure it logs, destroys a half-useful object and leaves standardPanelInstance unset. Init
// still carries on, filling the content where it stands, and HidePanel copes with the absent
// panel.
void AlertPopupViewControllerBase::MakePanel(const AlertPopupDetails& details) {
    GameObject* panelObject = standardPanelTemplate ? standardPanelTemplate() : nullptr;
    auto* panel = panelObject ? panelObject->GetComponent<StandardUI::StandardPanelBase>() : nullptr;
    if (!panel) {
        if (panelObject) panelObject->Destroy();
        tw::engine::Console::Error(
            "AlertPopup Init: the popup template's panel template makes no standard panel.");
        return;
    }
    standardPanelInstance = tw::engine::Ref(panel);
    // Captures this, so the controller has to be alive when the panel reports that it has been
    // hidden.
    auto onHidden = [this] { AfterHidePanelAction(); };
    // A localized title goes over as key and parameters so that the panel can translate it again;
    // a plain one goes over as finished text held in strKey, and a missing one as nullopt.
    if (details.title && details.title->isNeedLocalization) {
        panel->InitPanel_LocalizedTitle(details.title->strKey, details.title->strParams,
                                        details.panelAdditionalInfo, onHidden);
    } else {
        panel->InitPanel(details.title ? std::optional(details.title->strKey) : std::nullopt,
                         details.panelAdditionalInfo, onHidden);
    }
    // Concerns the panel alone; the popup's root is activated separately by Show.
    panel->Show();
    if (GameObject* base = panelBaseTransform.Get()) MoveUnder(*base, *panelObject);
    GameObject* contentArea = panel->GetContentContainerTransform();
    standardPanelContentAreaTransform = tw::engine::Ref(contentArea);
    // The content moves only when both ends exist. The references to its labels and button
    // container stay valid, because the objects are moved and not copied.
    if (GameObject* content = wholeContentObject.Get(); content && contentArea) {
        MoveUnder(*contentArea, *content);
        content->SetActive(true);
    }
}

// Absent or empty text hides the label. Localized text is just registered here and appears with
// SetLocalizationText, while plain text is written at once.
void AlertPopupViewControllerBase::SetText(tw::ui::TextLabel* label,
                                           const std::optional<AlertPopupTextDetails>& text) {
    if (!label) return;
    if (!text || text->strKey.empty()) {
        label->Owner().SetActive(false);
        return;
    }
    if (text->isNeedLocalization) {
        Register(*label, text->strKey, text->strParams);
        return;
    }
    label->SetFontName(tw::ui::LanguageManager::FontName(text->langType));
    label->SetText(text->strKey);
}

// Keeps one entry per label: registering a label with "CLOSE" and then "OK" leaves a single entry
// with "OK", and the parameters are replaced as well. Labels are keyed by address, so they must
// outlive the tables' use.
void AlertPopupViewControllerBase::Register(tw::ui::TextLabel& label, const std::string& key,
                                            const std::vector<std::string>& params) {
    auto entry = std::find_if(labelToKeyDict.begin(), labelToKeyDict.end(),
                              [&](const auto& pair) { return pair.first == &label; });
    if (entry != labelToKeyDict.end()) {
        entry->second = key;
    } else {
        labelToKeyDict.emplace_back(&label, key);
    }
    labelToParamsDict[&label] = params;
}

void AlertPopupViewControllerBase::SetButtons(const std::vector<AlertPopupButtonDetails>& buttons) {
    buttonDetailsList = buttons;
    std::vector<GameObject*> made;
    // Buttons are collected first and inserted in one call, which keeps the order of the details.
    // A style that yields no object is skipped without stopping the rest.
    for (const AlertPopupButtonDetails& details : buttonDetailsList) {
        GameObject* button = CreateButtonInstance(details);
        if (!button) continue;
        // Named after its label's key, so that screens and tests can tell equal-looking buttons apart.
        if (!details.textKey.empty()) button->SetName(button->Name() + "_" + details.textKey);
        // Comes after the renaming, so the warning about a missing button component carries the
        // label's key.
        SetButton(*button, details);
        button->SetActive(true);
        made.push_back(button);
    }
    if (GameObject* container = buttonsContainerTransform.Get()) {
        Core::GameUtil::InsertChildrenListToParentTransform(*container, made, true, -1, false);
    }
}

// Listeners are added in the order they should run. The label is registered before the button
// check, so an object without a button component still gets its text.
void AlertPopupViewControllerBase::SetButton(GameObject& buttonObject,
                                             const AlertPopupButtonDetails& buttonDetails) {
    auto* button = buttonObject.GetComponentInChildren<tw::engine::Button>(true);
    auto* label = buttonObject.GetComponentInChildren<tw::ui::TextLabel>(true);
    if (label && !buttonDetails.textKey.empty()) Register(*label, buttonDetails.textKey, {});
    if (!button) {
        tw::engine::Console::Warning("AlertPopup SetButton: '" + buttonObject.Name() +
                                     "' has no button to wire.");
        return;
    }
    if (buttonDetails.isConfirmSFX) {
        button->onClick.AddListener([this] { PlayConfirmSFX(); });
    } else {
        button->onClick.AddListener([this] { PlayCancelSFX(); });
    }
    // An empty std::function would throw when called, so it is not added.
    if (buttonDetails.ButtonClick) button->onClick.AddListener(buttonDetails.ButtonClick);
    // Added last so that the caller's action runs while the popup still exists; hiding may end in
    // its destruction.
    if (buttonDetails.isHideOnClick) button->onClick.AddListener([this] { HidePanel(); });
}

void AlertPopupViewControllerBase::SetLocalizationText() {
    if (tw::ui::LanguageManager* languages = tw::ui::LanguageManager::Instance()) {
        languages->SetWord(labelToKeyDict, &labelToParamsDict, tw::ui::LanguageManager::ParamKind::PlainText);
    }
}

void AlertPopupViewControllerBase::Show() { Owner().SetActive(true); }

// Normally just asks the panel to hide; the destruction follows when the panel calls the callback
// given to it in MakePanel.
void AlertPopupViewControllerBase::HidePanel() {
    if (StandardUI::StandardPanelBase* panel = standardPanelInstance.Get()) {
        panel->Hide();
        return;
    }
    AfterHidePanelAction();  // a popup whose panel failed still goes away
}

void AlertPopupViewControllerBase::AfterHidePanelAction() {
    Owner().SetActive(false);
    Owner().Destroy();
}

// Builds the panel and nothing else: texts and buttons of the popup itself are left to other
// calls.
void AlertPopupViewControllerBase::CreatePanelInstance(const std::string& titleKey,
                                                       const std::vector<std::string>& titleStrParams,
                                                       const std::vector<std::any>& panelInfo) {
    AlertPopupDetails details;
    details.title = AlertPopupTextDetails::CreateAlertPopupTextDetails_Localized(titleKey, titleStrParams);
    details.panelAdditionalInfo = panelInfo;
    if (!details.title) {
        // The older entry point always localizes its title, even an empty one.
        AlertPopupTextDetails empty;
        // Sends MakePanel down its localized branch with an empty key, where an absent title would
        // be passed as nullopt.
        empty.isNeedLocalization = true;
        details.title = empty;
    }
    MakePanel(details);
}

// Registers the keys without translating them; the words arrive with SetLocalizationText. An empty
// key hides its label.
void AlertPopupViewControllerBase::SetTitleAndContent(const std::string& titleKey,
                                                      const std::string& contentKey,
                                                      const std::vector<std::string>& titleStrParams,
                                                      const std::vector<std::string>& contentStrParams) {
    SetText(titleText.Get(),
            AlertPopupTextDetails::CreateAlertPopupTextDetails_Localized(titleKey, titleStrParams));
    SetText(contentText.Get(),
            AlertPopupTextDetails::CreateAlertPopupTextDetails_Localized(contentKey, contentStrParams));
}

GameObject* LCGeneralAlertPopupViewController::CreateButtonInstance(
    const AlertPopupButtonDetails& buttonDetails) {
    // Points at the member, so the factory is not copied. If the chosen template is unset the
    // result is null, which SetButtons skips.
    const Template* chosen = &generalYellowButtonTemplate;
    switch (buttonDetails.buttonStyle) {
        case StandardButtonStyle::GeneralWhite_LC:
            chosen = &generalWhiteButtonTemplate;
            break;
        case StandardButtonStyle::GeneralBlue_LC:
            chosen = &generalBlueButtonTemplate;
            break;
        case StandardButtonStyle::GeneralRed_LC:
            chosen = &generalRedButtonTemplate;
            break;
        default:
            break;
    }
    return *chosen ? (*chosen)() : nullptr;
}

// Without an audio manager the click stays silent but its other listeners still run.
void LCGeneralAlertPopupViewController::PlayConfirmSFX() {
    if (tw::ui::AudioManager* audio = tw::ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

void LCGeneralAlertPopupViewController::ActionAfterBlurToClear() { StartRoutine(DestroyWhenPanelIsReady()); }

// Checks once per frame, and finishes without waiting if the panel is ready at the start. The
// panel is fetched anew each round because its Ref can turn empty meanwhile, which also ends the
// wait.
tw::engine::Routine LCGeneralAlertPopupViewController::DestroyWhenPanelIsReady() {
    while (true) {
        StandardUI::StandardPanelBase* panel = GetStandardPanel();
        if (!panel || panel->GetIsReadyToDestroy()) break;
        co_await tw::engine::NextFrame{};
    }
    Owner().Destroy();
}

}  // namespace Tamblewood::UI::AlertPopup
