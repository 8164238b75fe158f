// Layout passes over a subtree of widgets, in the usual order: sizes children-first along x, then
// placement parent-first along x, then the same along y (so wrapped text heights see their widths).
// Also the size queries layout groups make of their children. Stateless; main thread only.
#pragma once

#include <vector>

#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {

class Component;

class LayoutRebuilder {
public:
    // Lays out the subtree under `root` at once, as the frame's layout pass would.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The outermost rect above the controller that its layout belongs to.
    static RectTransform* LayoutRootOf(const Component& controller);

    // What a widget's layout sources say along an axis (0 when none has a say).
    static float MinSize(const RectTransform& rect, RectTransform::Axis axis);
    static float PreferredSize(const RectTransform& rect, RectTransform::Axis axis);
    static float FlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
    // Active children with a rect transform that take part in layout, in sibling order.
    static std::vector<RectTransform*> LayoutChildren(const RectTransform& rect);
    static void LayoutChildren(const RectTransform& rect,
                               std::vector<RectTransform*>& out);  // `out` refilled
};

}  // namespace tw::engine
