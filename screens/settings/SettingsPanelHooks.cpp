/*
 * Gives each engine its own hooks and routes tracker events: the plain form goes to this struct's
 * logEvent, the form with a parameter to the one in SettingsClickReporting.
 */
#include "screens/settings/SettingsPanelHooks.h"

#include "platform/engine/PerEngine.h"
#include "ui/SettingsLanguageHooks.h"

namespace tw::screens {

SettingsPanelHooks& SettingsPanelHooks::Hooks() {
    return engine::PerEngine<SettingsPanelHooks>::Get("SettingsPanelHooks");
}

void SettingsPanelHooks::Track(std::string_view tracker) {
    if (Hooks().logEvent) Hooks().logEvent(tracker);
}

void SettingsPanelHooks::Track(std::string_view tracker, std::string_view parameter, std::string_view value) {
    const auto& logEvent = ui::SettingsClickReporting::Hooks().logEvent;
    if (logEvent) logEvent(tracker, parameter, value);
}

}  // namespace tw::screens
