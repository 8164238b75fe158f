// The utility service's default loading overlay ("Prefabs/LCGeneralLoadingCanvas"): a dimmed
// full-screen canvas with a spinner, switched on and off by the service. It belongs to the scene
// it was made in. A component on the overlay's root; main thread only.
#pragma once

#include "core/util/ScreenTemplates.h"

namespace tw::ui {

class GeneralLoadingCanvas : public Tamblewood::Core::LoadingCanvas {
public:
    void SetCanvasEnabled(bool enabled) override;
    // False stops every graphic under the overlay from catching touches.
    void SetCatchesTouches(bool catchesTouches) override;
    bool IsCanvasEnabled() const;
};

}  // namespace tw::ui
