// The controller on the root of a popup template: builds its standard panel from the panel
// template, moves its content into it, fills title, content and buttons from the details, labels
// them in the current language, and destroys the popup once the panel has been hidden. A subclass
// makes the buttons of each style and plays the sounds. Owned by the popup's root object; main
// thread only.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/util/AlertPopupDetails.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageManager.h"
#include "ui/StandardPanelBase.h"
#include "ui/TextLabel.h"

namespace tw::engine {
class GameObject;
}

namespace Tamblewood::UI::AlertPopup {

class AlertPopupViewControllerBase : public Core::AlertPopupController {
public:
    using Template = Core::ScreenTemplates::Factory;

    // isBlockAndroidBackBtn is accepted for the callers' sake; there is no back button to block.
    void Init(const AlertPopupDetails& details, bool isBlockAndroidBackBtn) override;

    virtual tw::engine::GameObject* CreateButtonInstance(const AlertPopupButtonDetails& buttonDetails) = 0;
    virtual void InitAdditionalInfo(const std::vector<std::any>& additionalInfo) = 0;
    // Activates the popup object.
    void Show() override;
    // Hides and destroys the popup; the panel calls it once it has been hidden.
    virtual void AfterHidePanelAction();
    virtual void HidePanel();
    virtual void PlayConfirmSFX() {}
    virtual void PlayCancelSFX() {}
    // Labels the button and wires its click: the sound hook, the caller's action, then the hide.
    virtual void SetButton(tw::engine::GameObject& buttonObject,
                           const AlertPopupButtonDetails& buttonDetails);

    // Older entry points kept for screens that describe a popup by keys alone.
    void CreatePanelInstance(const std::string& titleKey, const std::vector<std::string>& titleStrParams,
                             const std::vector<std::any>& panelInfo);
    void SetTitleAndContent(const std::string& titleKey, const std::string& contentKey,
                            const std::vector<std::string>& titleStrParams,
                            const std::vector<std::string>& contentStrParams);

    StandardUI::StandardPanelBase* GetStandardPanel() const { return standardPanelInstance.Get(); }
    const std::vector<AlertPopupButtonDetails>& GetButtonDetails() const { return buttonDetailsList; }

    // Set in the template.
    tw::engine::Ref<tw::engine::GameObject> panelBaseTransform;  // where the panel goes
    Template standardPanelTemplate;                              // makes the panel's root object
    tw::engine::Ref<tw::engine::GameObject> wholeContentObject;  // moved into the panel
    tw::engine::Ref<tw::ui::TextLabel> titleText;
    tw::engine::Ref<tw::ui::TextLabel> contentText;
    tw::engine::Ref<tw::engine::GameObject> buttonsContainerTransform;
    tw::engine::Vec3 buttonLocalScale{1, 1, 1};

protected:
    void SetLocalizationText();

private:
    void MakePanel(const AlertPopupDetails& details);
    void SetText(tw::ui::TextLabel* label, const std::optional<AlertPopupTextDetails>& text);
    void SetButtons(const std::vector<AlertPopupButtonDetails>& buttons);
    void Register(tw::ui::TextLabel& label, const std::string& key, const std::vector<std::string>& params);

    tw::ui::LanguageManager::LabelKeyList labelToKeyDict;
    tw::ui::LanguageManager::LabelParamsMap labelToParamsDict;
    std::vector<AlertPopupButtonDetails> buttonDetailsList;
    tw::engine::Ref<StandardUI::StandardPanelBase> standardPanelInstance;
    tw::engine::Ref<tw::engine::GameObject> standardPanelContentAreaTransform;
};

// The Rirudadi Zoriva popup: yellow, white, blue and red buttons; the general confirm sound on
// confirming buttons.
class LCGeneralAlertPopupViewController : public AlertPopupViewControllerBase {
public:
    using StandardButtonStyle = StandardUI::StandardUIEnum::StandardButtonStyle;

    // White, blue and red have their own templates; every other style is yellow.
    tw::engine::GameObject* CreateButtonInstance(const AlertPopupButtonDetails& buttonDetails) override;
    void InitAdditionalInfo(const std::vector<std::any>&) override {}
    void PlayConfirmSFX() override;
    // For the template's closing animation: destroys the popup once its panel is ready to go.
    void ActionAfterBlurToClear();

    Template generalYellowButtonTemplate;
    Template generalWhiteButtonTemplate;
    Template generalBlueButtonTemplate;
    Template generalRedButtonTemplate;

private:
    tw::engine::Routine DestroyWhenPanelIsReady();
};

}  // namespace Tamblewood::UI::AlertPopup
