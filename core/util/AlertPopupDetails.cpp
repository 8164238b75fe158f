/*
 * Builds the values that describe an alert popup's texts and buttons. The popup factories pass
 * each key through the localized text factory, which gives none for an empty key, so a missing
 * title or content travels as an empty optional. The shorter popup factory forwards to the longer
 * one, which keeps the rule in one place.
 */
#include "core/util/AlertPopupDetails.h"

#include "core/GameSetting.h"

namespace Tamblewood::UI::AlertPopup {

std::optional<AlertPopupTextDetails> AlertPopupTextDetails::CreateAlertPopupTextDetails_Localized(
    const std::string& key, std::vector<std::string> strParams) {
    if (key.empty()) return std::nullopt;
    AlertPopupTextDetails details;
    details.isNeedLocalization = true;
    details.strKey = key;
    details.strParams = std::move(strParams);
    return details;
}

std::optional<AlertPopupTextDetails> AlertPopupTextDetails::CreateAlertPopupTextDetails_NonLocalized(
    const std::string& text, tw::core::LangType langType) {
    if (text.empty()) return std::nullopt;
    AlertPopupTextDetails details;
    // The finished text shares the field used for keys; isNeedLocalization stays false, which
    // tells the two apart.
    details.strKey = text;
    // The localization service keeps its current language in the user settings.
    details.langType =
        langType == tw::core::LangType::Undefined ? tw::core::GameSetting::Language() : langType;
    return details;
}

// Overwrites every field, so it serves the constructor and can also reset an existing button
// completely.
void AlertPopupButtonDetails::Init(std::string key, StandardButtonStyle style, bool confirmSFX,
                                   bool hideOnClick, std::function<void()> click) {
    textKey = std::move(key);
    buttonStyle = style;
    isConfirmSFX = confirmSFX;
    isHideOnClick = hideOnClick;
    ButtonClick = std::move(click);
}

AlertPopupDetails AlertPopupDetails::CreateLocalizedAlertPopupDetails(
    const std::string& titleKey, const std::string& contentKey, std::vector<AlertPopupButtonDetails> buttons,
    std::vector<std::any> panelAdditionalInfo, std::vector<std::any> otherAdditionalInfo) {
    // The two empty lists are the placeholder values of title and content.
    return CreateLocalizedAlertPopupDetails(titleKey, {}, contentKey, {}, std::move(buttons),
                                            std::move(panelAdditionalInfo), std::move(otherAdditionalInfo));
}

AlertPopupDetails AlertPopupDetails::CreateLocalizedAlertPopupDetails(
    const std::string& titleKey, std::vector<std::string> titleStrParams, const std::string& contentKey,
    std::vector<std::string> contentStrParams, std::vector<AlertPopupButtonDetails> buttons,
    std::vector<std::any> panelAdditionalInfo, std::vector<std::any> otherAdditionalInfo) {
    // Title and content are decided separately: an empty title key with a filled content key gives
    // a popup with content only.
    return AlertPopupDetails(
        AlertPopupTextDetails::CreateAlertPopupTextDetails_Localized(titleKey, std::move(titleStrParams)),
        AlertPopupTextDetails::CreateAlertPopupTextDetails_Localized(contentKey, std::move(contentStrParams)),
        std::move(buttons), std::move(panelAdditionalInfo), std::move(otherAdditionalInfo));
}

}  // namespace Tamblewood::UI::AlertPopup
