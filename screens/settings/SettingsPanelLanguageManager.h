// The older settings panel's label binder: 19 labels by position, the help page's four only in
// the partner (DUNRA) edition. Relabels when it starts and on every language change. A component
// of the older panel; main thread only.
#pragma once

#include "ui/LabelArrayLanguageManager.h"

namespace tw::screens {

class SettingsPanelLanguageManager : public ui::LabelArrayLanguageManager {
protected:
    Positions KeyedPositions() const override;
};

}  // namespace tw::screens
