// Builds both generations of the settings panel in code, with the object names that scenes and
// tests look for, and binds every control to its handler: the current panel (SettingsPanelModel
// with LCSettingsPanelView, opened from "SettingsButton") and the older one (SettingsPanel with
// SettingsPanelLanguageManager, opened from "OpenSettingsButton"). Each goes on a canvas of its
// own under the current scene, with the game's web panel over it. Main thread only.
#pragma once

#include "platform/engine/Math.h"

namespace tw::screens {

class SettingsPanel;
class SettingsPanelModel;

class SettingsPanelScreens {
public:
    SettingsPanelScreens() = delete;

    // The current panel with its gear button at `buttonPosition` on the 1280 x 720 design screen,
    // where the menu scene has room for it.
    static SettingsPanelModel& BuildLCSettingsPanel(engine::Vec2 buttonPosition = {590, 305});
    static SettingsPanel& BuildSettingsPanel();
};

}  // namespace tw::screens
