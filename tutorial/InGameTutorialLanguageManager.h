// The command names printed on the in-game hint artwork, in the current language: relabelled when
// the scene starts and on every language change. A hint screen with fewer than nine labels gets
// the ones it has. A component of the game scene's hint artwork; main thread only.
#pragma once

#include "ui/LabelArrayLanguageManager.h"

namespace tw::tutorial {

class InGameTutorialLanguageManager : public LabelArrayLanguageManager {
protected:
    Positions KeyedPositions() const override;
};

}  // namespace tw::tutorial
