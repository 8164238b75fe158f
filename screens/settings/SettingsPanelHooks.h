// How the settings panels reach the subsystems above the UI shell: the analytics subsystem's
// usage records of settings clicks and its tracker events, the level menus that reload their
// server texts after a language change, and the account subsystem's terms panel and resend-e-mail
// countdown. Each owner fills its hooks at start-up; an unset hook is skipped. Tracker events with
// a parameter go through SettingsClickReporting (ui/SettingsLanguageHooks.h). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace tw::screens {

struct SettingsPanelHooks {
    // Usage records, one per click.
    std::function<void()> addClickSettingLog;          // settings opened
    std::function<void()> addClickSettingCrossBtnLog;  // settings closed
    std::function<void()> addClickSettingMusicLog;
    std::function<void()> addClickSettingSoundLog;
    std::function<void()> addClickSettingLogoutLog;
    // A tracker event without a parameter ("tap_settings_open", ...).
    std::function<void(std::string_view tracker)> logEvent;

    // The level menus: the level list re-requests its levels, the stage map its stage list with
    // its language-update flag set.
    std::function<void()> getAllLevels;
    std::function<void()> getStageLevelsForLanguage;

    // The terms-and-privacy panel, not forced: a close button only; onPanelClosed runs once.
    std::function<void(std::function<void()> onPanelClosed)> showTermsPanel;

    // The current engine's hooks; a new engine starts with none set.
    static SettingsPanelHooks& Hooks();
    // Runs the hook when set.
    static void Run(const std::function<void()>& hook) {
        if (hook) hook();
    }
    static void Track(std::string_view tracker);
    static void Track(std::string_view tracker, std::string_view parameter, std::string_view value);
};

// The resend-verification button's countdown, a component of the account subsystem on the panel.
class ResendEmailTimerBase : public engine::Component {
public:
    // Remembers the label's key, finds its button and labels it.
    virtual void Init(const std::string& textKey) = 0;
    // The button stays disabled, its label counting the seconds down.
    virtual void StartCounting() = 0;
};

}  // namespace tw::screens
