// The three records a caller describes an alert popup with (its texts, its buttons, the popup),
// and the styles of the standard buttons. Plain values, copied freely; main thread only (the button
// actions run on it). The UI shell's popup controllers read them; the core only builds and passes
// them on, which is why they live here.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LangType.h"
#include "platform/engine/render/Colour.h"

namespace Tamblewood::UI::StandardUI {

struct StandardUIEnum {
    enum class StandardButtonStyle {
        GeneralYellow_LC = 0,
        GeneralWhite_LC = 1,
        GeneralBlue_LC = 2,
        GeneralRed_LC = 3,
        GeneralBlack_VYX = 4,
        GeneralRed_VYX = 5,
        GeneralGreen_VYX = 6,
        GeneralBrown_VYX = 7,
    };
    // A pair of colours kept with the button templates; nothing reads it.
    struct StateColour {
        tw::engine::Colour normal;
        tw::engine::Colour selected;
    };
};

}  // namespace Tamblewood::UI::StandardUI

namespace Tamblewood::UI::AlertPopup {

// One text of a popup: a string-table key with its placeholder values, or a finished text shown in
// the font of its language.
class AlertPopupTextDetails {
public:
    // None when the key is empty.
    static std::optional<AlertPopupTextDetails> CreateAlertPopupTextDetails_Localized(
        const std::string& key, std::vector<std::string> strParams = {});
    // None when the text is empty; Undefined becomes the current language now.
    static std::optional<AlertPopupTextDetails> CreateAlertPopupTextDetails_NonLocalized(
        const std::string& text, tw::core::LangType langType);

    bool isNeedLocalization = false;
    std::string strKey;                  // the key, or the text itself
    std::vector<std::string> strParams;  // values of "{1}", "{2}" ... in order
    tw::core::LangType langType = tw::core::LangType::Undefined;
};

class AlertPopupButtonDetails {
public:
    using StandardButtonStyle = StandardUI::StandardUIEnum::StandardButtonStyle;

    AlertPopupButtonDetails(std::string textKey, StandardButtonStyle buttonStyle, bool isConfirmSFX,
                            bool isHideOnClick, std::function<void()> buttonClick = {}) {
        Init(std::move(textKey), buttonStyle, isConfirmSFX, isHideOnClick, std::move(buttonClick));
    }
    void Init(std::string key, StandardButtonStyle style, bool confirmSFX, bool hideOnClick,
              std::function<void()> click);

    std::string textKey;  // empty keeps the template's label
    StandardButtonStyle buttonStyle = StandardButtonStyle::GeneralYellow_LC;
    bool isConfirmSFX = false;   // the confirm sound hook on click, else the cancel one
    bool isHideOnClick = false;  // a click hides the popup, which then destroys itself
    std::function<void()> ButtonClick;
};

class AlertPopupDetails {
public:
    AlertPopupDetails() = default;
    AlertPopupDetails(std::optional<AlertPopupTextDetails> title,
                      std::optional<AlertPopupTextDetails> content,
                      std::vector<AlertPopupButtonDetails> buttonDetailsList,
                      std::vector<std::any> panelAdditionalInfo = {},
                      std::vector<std::any> otherAdditionalInfo = {})
        : title(std::move(title)),
          content(std::move(content)),
          buttonDetailsList(std::move(buttonDetailsList)),
          panelAdditionalInfo(std::move(panelAdditionalInfo)),
          otherAdditionalInfo(std::move(otherAdditionalInfo)) {}

    // Localized title and content; an empty key gives no text.
    static AlertPopupDetails CreateLocalizedAlertPopupDetails(const std::string& titleKey,
                                                              const std::string& contentKey,
                                                              std::vector<AlertPopupButtonDetails> buttons,
                                                              std::vector<std::any> panelAdditionalInfo = {},
                                                              std::vector<std::any> otherAdditionalInfo = {});
    static AlertPopupDetails CreateLocalizedAlertPopupDetails(
        const std::string& titleKey, std::vector<std::string> titleStrParams, const std::string& contentKey,
        std::vector<std::string> contentStrParams, std::vector<AlertPopupButtonDetails> buttons,
        std::vector<std::any> panelAdditionalInfo = {}, std::vector<std::any> otherAdditionalInfo = {});

    std::optional<AlertPopupTextDetails> title;              // none hides the title
    std::optional<AlertPopupTextDetails> content;            // none hides the content
    std::vector<AlertPopupButtonDetails> buttonDetailsList;  // display order
    std::vector<std::any> panelAdditionalInfo;               // for the standard panel's SetAdditionalInfo
    std::vector<std::any> otherAdditionalInfo;               // for the controller's InitAdditionalInfo
};

}  // namespace Tamblewood::UI::AlertPopup
