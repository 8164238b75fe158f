/*
 * Builds the table that ties label positions to text keys, with four extra entries in DUNRA mode.
 */
#include "screens/settings/SettingsPanelLanguageManager.h"

#include "core/GameConfig.h"

namespace tw::screens {

ui::LabelArrayLanguageManager::Positions SettingsPanelLanguageManager::KeyedPositions() const {
    Positions positions = {{0, "SETTINGS"}, {1, "MUSIC"}, {2, "SOUND"}, {3, "LANGUAGE"}, {4, "LOGOUT"}};
    // Other modes skip 5 to 8 without renumbering what follows, so 9 is "SETTINGS" in every mode.
    // The table then has 15 entries instead of 19, and an entry's place in it no longer equals its
    // position.
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::DUNRA) {
        positions.insert(
            positions.end(),
            {{5, "SETTINGS"}, {6, "HELP_TITLE"}, {7, "HELP_DESCRIPTION1"}, {8, "HELP_DESCRIPTION2"}});
    }
    positions.insert(positions.end(), {{9, "SETTINGS"},
                                       {10, "ARE_YOU_SURE_LOGOUT"},
                                       {11, "CONFIRM"},
                                       {12, "CANCEL"},
                                       {13, "ABOUT_US"},
                                       {14, "OPEN_WEBSITE"},
                                       {15, "SETTINGS"},
                                       {16, "BROWSER_CONFIRM"},
                                       {17, "CONFIRM"},
                                       {18, "CANCEL"}});
    return positions;
}

}  // namespace tw::screens
