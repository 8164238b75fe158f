// Overrides what layout groups read of one widget's size, axis by axis (a negative value leaves the
// widget's own say), or takes it out of its group's layout altogether. Owned by its game object;
// main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/LayoutSource.h"

namespace tw::engine {

class LayoutElement final : public Component, public LayoutSource {
public:
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return 1; }

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace tw::engine
