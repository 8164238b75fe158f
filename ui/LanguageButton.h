// The language button of the older settings panel: records the click, asks the panel (looked up in
// the scene when missing) to change the language, and shows the chosen language greyed out and not
// clickable. A component of the panel's scene; main thread only.
#pragma once

#include "core/LangType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "ui/Theme.h"

class LanguageChangeTarget;

namespace tw::ui {
class LocalizedLabel;
}

class LanguageButton : public tw::engine::Component {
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

    tw::core::LangType langType = tw::core::LangType::English;  // set in the scene
    tw::ui::LocalizedLabel* languageText = nullptr;             // the button's own label
    Clickable* languageButton = nullptr;                        // the button's own widget
    tw::engine::Colour transparentColor =
        tw::ui::theme::WithAlpha(tw::ui::theme::hue::White, 0.6f);  // the chosen language's label

private:
    tw::engine::Ref<tw::engine::Component> settingsPanel;  // the component that is the LanguageChangeTarget
};
