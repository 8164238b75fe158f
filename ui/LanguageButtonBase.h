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

class LanguageChangeTarget;

namespace tw::ui {
class LocalizedLabel;
}

class LanguageButtonBase : public tw::engine::Component {
public:
    void OnButtonClick();
    virtual void SetSelected(bool isSelected);
    LanguageChangeTarget* GetSettingsPanel();

    // "English", "TradChinese", "SimChinese", "Spanish", "Thai", "Korean", "Arab"; "" otherwise.
    static std::string GetTWLogLanguageLabel(tw::core::LangType lang);

    tw::core::LangType langType = tw::core::LangType::English;  // set in the scene

private:
    tw::engine::Ref<tw::engine::Component> settingsPanel;  // the component that is the LanguageChangeTarget
};

class LCLanguageButton : public LanguageButtonBase {
public:
    void SetSelected(bool isSelected) override;

    tw::engine::Ref<tw::engine::GameObject> indicator;  // the selection mark
    bool isArab = false;
    tw::ui::LocalizedLabel* label = nullptr;  // the rich-text label under the button, on the same object tree

protected:
    void Start() override;
};
