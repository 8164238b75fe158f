// The language button of the older settings panel: records the click, asks the panel (looked up in
// the scene when missing) to change the language, and shows the chosen language greyed out and not
// clickable. A component of the panel's scene; main thread only.
#pragma once

#include "core/LangType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "ui/Theme.h"

namespace tw::ui {

class LanguageChangeTarget;

}  // namespace tw::ui

namespace tw::ui {
class LocalizedLabel;
}

namespace tw::ui {

class LanguageButton : public engine::Component {
public:
    // What the button needs of the clickable widget it sits on.
    class Clickable {
    public:
        virtual ~Clickable() = default;
        virtual void SetInteractable(bool interactable) = 0;
    };

    void OnButtonClick();
    void SetAsSelected(bool isHighlight);
    LanguageChangeTarget* GetSettingsPanel();

    core::LangType langType = core::LangType::English;  // set in the scene
    LocalizedLabel* languageText = nullptr;             // the button's own label
    Clickable* languageButton = nullptr;                // the button's own widget
    engine::Colour transparentColor =
        theme::WithAlpha(theme::hue::White, 0.6f);  // the chosen language's label

private:
    engine::Ref<engine::Component> settingsPanel;  // the component that is the LanguageChangeTarget
};

}  // namespace tw::ui
