/*
 * Fills a panel's title from a language key or from plain text, and runs the callbacks registered
 * for the moment after hiding. Both init paths share one flag, so whichever runs first wins. A key
 * is stored with its label and parameters, and each language change looks the words up again from
 * that record. Visibility of the title goes through the subclass's SetTitleActive, and Hide in the
 * concrete panel ends by firing the callbacks.
 */
#include "ui/StandardPanelBase.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Tamblewood::UI::StandardUI {

void StandardPanelBase::InitPanel_LocalizedTitle(const std::string& titleStrKey,
                                                 const std::vector<std::string>& titleStrParams,
                                                 const AdditionalInfo& additionalInfo,
                                                 std::function<void()> onPanelRequestToHide) {
    if (isInitialized) return;
    isInitialized = true;
    SetLocalizedTitle(titleStrKey, titleStrParams);
    SetAdditionalInfo(additionalInfo);
    if (onPanelRequestToHide) AddAfterHidePanelListener(std::move(onPanelRequestToHide));
}

void StandardPanelBase::InitPanel(const std::optional<std::string>& titleStr,
                                  const AdditionalInfo& additionalInfo,
                                  std::function<void()> onPanelRequestToHide) {
    if (isInitialized) return;
    isInitialized = true;
    // A missing title becomes an empty string, which SetTitle turns into a hidden title.
    SetTitle(titleStr.value_or(""));
    SetAdditionalInfo(additionalInfo);
    if (onPanelRequestToHide) AddAfterHidePanelListener(std::move(onPanelRequestToHide));
}

void StandardPanelBase::ForgetTitleRegistration() {
    tw::ui::LocalizedLabel* label = titleText.Get();
    // The key list is only ever appended to, so without this a second SetLocalizedTitle would
    // leave two keys for one label.
    std::erase_if(labelToKeyDict, [label](const auto& entry) { return entry.first == label; });
    labelToParamsDict.erase(label);
}

void StandardPanelBase::SetLocalizedTitle(const std::string& key, const std::vector<std::string>& params) {
    tw::ui::TextLabel* label = titleText.Get();
    if (!label) return;
    ForgetTitleRegistration();
    if (key.empty()) {
        HideTitle();
        return;
    }
    ShowTitle();
    labelToKeyDict.emplace_back(label, key);
    labelToParamsDict[label] = params;
    if (!langChangedListener.Listening())
        langChangedListener.Listen(*this, &StandardPanelBase::OnLangChanged);
    // Looks the words up at once rather than at the next language change. With no language manager
    // the label keeps the text it had.
    OnLangChanged();
}

void StandardPanelBase::SetTitle(const std::string& text) {
    tw::ui::TextLabel* label = titleText.Get();
    if (!label) return;
    if (text.empty()) {
        HideTitle();
        return;
    }
    if (tw::ui::LanguageManager* languages = tw::ui::LanguageManager::Instance())
        label->SetFontName(languages->GetFont());
    label->SetText(text);
    ShowTitle();
}

void StandardPanelBase::HideTitle() {
    // Records what was asked for: LCGeneralPanel does nothing in SetTitleActive without a label,
    // yet GetIsTitleShown still changes.
    isTitleShown = false;
    SetTitleActive(false);
}

void StandardPanelBase::ShowTitle() {
    isTitleShown = true;
    SetTitleActive(true);
}

void StandardPanelBase::OnLangChanged() {
    if (tw::ui::LanguageManager* languages = tw::ui::LanguageManager::Instance())
        languages->SetWord(labelToKeyDict, &labelToParamsDict);
}

void StandardPanelBase::AfterHidePanelAction() { AfterHidePanelEvent.Invoke(); }

int StandardPanelBase::AddAfterHidePanelListener(std::function<void()> callback) {
    return AfterHidePanelEvent.AddListener(std::move(callback));
}

void StandardPanelBase::RemoveAfterHidePanelListener(int id) { AfterHidePanelEvent.RemoveListener(id); }

void LCGeneralPanel::SetTitleActive(bool isActive) {
    if (tw::ui::TextLabel* label = titleText.Get()) label->Owner().SetActive(isActive);
}

void LCGeneralPanel::Show() {
    isReadyToDestroy = false;
    Owner().SetActive(true);
}

void LCGeneralPanel::Hide() {
    Owner().SetActive(false);
    // Set before the callbacks run, so a callback that asks GetIsReadyToDestroy already gets true.
    isReadyToDestroy = true;
    AfterHidePanelAction();
}

}  // namespace Tamblewood::UI::StandardUI
