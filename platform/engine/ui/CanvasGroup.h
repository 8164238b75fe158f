// Settings for a whole subtree of widgets: an alpha multiplied into everything drawn under it,
// whether its selectables react, and whether pointer rays may stop on its graphics (false lets them
// pass through to what lies behind). Nested groups multiply, unless a group ignores its parents.
// Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::engine {

class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(float alpha, bool interactable, bool blocksRaycasts)
        : alpha(alpha), interactable(interactable), blocksRaycasts(blocksRaycasts) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace tw::engine
