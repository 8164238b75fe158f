// How a language button reaches the settings panel that shows it and the analytics subsystem.
// The settings panels (the newer model and the older panel) implement LanguageChangeTarget; the
// analytics subsystem fills SettingsClickReporting at start-up, and an unset hook is skipped.
// Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "core/LangType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::ui {

class LanguageChangeTarget {
public:
    virtual ~LanguageChangeTarget() = default;
    // Sets the current language and shows it as chosen.
    virtual void ChangeLanguage(core::LangType lang) = 0;

    // The kept panel while it lives; else the first one in the scene, which is then kept.
    static LanguageChangeTarget* FindInScene(engine::Ref<engine::Component>& kept);
};

struct SettingsClickReporting {
    std::function<void()> addClickSettingLanguageLog;  // usage record of a language button click
    // A tracker event with its one parameter.
    std::function<void(std::string_view tracker, std::string_view parameter, std::string_view value)>
        logEvent;

    // The current engine's hooks; a new engine starts with none set.
    static SettingsClickReporting& Hooks();
};

}  // namespace tw::ui
