// Builds both generations of the settings panel in code, with the object names that scenes and
// tests look for, and binds every control to its handler: the current panel (SettingsPanelModel
// with LCSettingsPanelView, opened from "SettingsButton") and the older one (SettingsPanel with
// SettingsPanelLanguageManager, opened from "OpenSettingsButton"). Each goes on a canvas of its
// own under the current scene. Main thread only.
#pragma once

class SettingsPanel;
class SettingsPanelModel;

class SettingsPanelScreens {
public:
    SettingsPanelScreens() = delete;

    static SettingsPanelModel& BuildLCSettingsPanel();
    static SettingsPanel& BuildSettingsPanel();
};
