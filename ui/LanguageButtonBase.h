// The language buttons of the newer settings panel: the base records the click, reports the tracker
// event, asks the settings panel to change the language and marks itself selected. LCLanguageButton
// shows a selection mark and keeps the Arabic button's label right-to-left. Components of the
// panel's scene; the panel is looked up on first use and then kept as a weak handle. Main thread only.
#pragma once

#include <string>

#include "core/LangType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}

namespace tw::ui {

class LanguageChangeTarget;

}  // namespace tw::ui

namespace tw::ui {
class LocalizedLabel;
}

namespace tw::ui {

class LanguageButtonBase : public engine::Component {
public:
    void OnButtonClick();
    virtual void SetSelected(bool isSelected);
    LanguageChangeTarget* GetSettingsPanel();

    // "English", "TradChinese", "SimChinese", "Spanish", "Thai", "Korean", "Arab"; "" otherwise.
    static std::string GetTWLogLanguageLabel(core::LangType lang);

    core::LangType langType = core::LangType::English;  // set in the scene

private:
    engine::Ref<engine::Component> settingsPanel;  // the component that is the LanguageChangeTarget
};

class LCLanguageButton : public LanguageButtonBase {
public:
    void SetSelected(bool isSelected) override;

    engine::Ref<engine::GameObject> indicator;  // the selection mark
    bool isArab = false;
    LocalizedLabel* label = nullptr;  // the rich-text label under the button, on the same object tree

protected:
    void Start() override;
};

}  // namespace tw::ui
