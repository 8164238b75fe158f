// Sizes its own rect to what its layout sources say (the minimum or the preferred size), axis by
// axis; the usual partner of a layout group on a scroll view's content or of a text that should
// hug its string. Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::engine {

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(FitMode horizontalFit, FitMode verticalFit)
        : horizontalFit(horizontalFit), verticalFit(verticalFit) {}

    void SetLayoutHorizontal();
    void SetLayoutVertical();

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis, FitMode mode);
};

}  // namespace tw::engine
