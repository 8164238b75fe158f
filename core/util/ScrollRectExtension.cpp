/*
 * Works out a normalized scroll position for a cell from the layout group's padding and spacing
 * and the content's size, then sets it on the axis the group runs along. Missing content, a
 * missing group or an empty list ends the call with a warning before anything is measured. The
 * first and last cells go straight to the ends; the cells between need a fresh layout and the size
 * of the view.
 */
#include "core/util/ScrollRectExtension.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/ScrollRect.h"

namespace Tamblewood::Extension::UI::Scroll {
namespace {

using tw::engine::Console;
using tw::engine::GameObject;

// Counts the children that take part in the layout. A child without a LayoutElement counts; one
// with ignoreLayout set does not, so cell indexes skip it.
int CountCells(const GameObject& group) {
    int count = 0;
    for (const GameObject* child : group.Children()) {
        const auto* element = child->GetComponent<tw::engine::LayoutElement>();
        if (!element || !element->ignoreLayout) ++count;
    }
    return count;
}

}  // namespace

void ScrollRectExtension::ScrollToCell(tw::engine::ScrollRect& scrollRect, int scrollToCellIndex,
                                       ScrollToCellType type) {
    tw::engine::RectTransform* content = scrollRect.content.Get();
    if (!content) {
        Console::Warning("The content of scrollRect is null. Do not do anything.");
        return;
    }
    auto* group = content->Owner().GetComponent<tw::engine::HorizontalOrVerticalLayoutGroup>();
    if (!group) {
        Console::Warning(
            "The content of scrollRect is not a horizontal or vertical layout group. Do not do anything.");
        return;
    }
    const int count = CountCells(content->Owner());
    if (count == 0) {
        Console::Warning("No cell inside the scroll rect. Do not do anything.");
        return;
    }
    const bool vertical = dynamic_cast<tw::engine::VerticalLayoutGroup*>(group) != nullptr;
    const int last = count - 1;
    // The clamp needs last to be at least 0, which the return on an empty list ensures.
    const int index = std::clamp(scrollToCellIndex, 0, last);
    // Positions run from the list's start: 1 is the top of a vertical list, 0 the left of a
    // horizontal one.
    auto fromStart = [&](float start) { return vertical ? start : 1 - start; };
    float position = 0;
    // The end cells need no sizes, and the type makes no difference to them.
    if (index == 0) {
        position = fromStart(1);
    } else if (index == last) {
        position = fromStart(0);
    } else {
        tw::engine::RectTransform* view = scrollRect.viewport
                                              ? scrollRect.viewport.Get()
                                              : scrollRect.Owner().GetComponent<tw::engine::RectTransform>();
        // Sizes are read only after this rebuild, so cells added or resized just before the call
        // are included.
        tw::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        const float viewSize = view ? (vertical ? view->Height() : view->Width()) : 0;
        const float contentSize = vertical ? content->Height() : content->Width();
        // Past this check hidden is above zero, so the divisions by it below are sound.
        if (viewSize >= contentSize) {
            Console::Log("It already shows all cells. No need to do anything.");
            return;
        }
        const float startInset = vertical ? group->padding.top : group->padding.left;
        const float endInset = vertical ? group->padding.bottom : group->padding.right;
        const float spacing = group->spacing;
        // This is an average: cells of unequal size get approximate positions.
        const float cell = (contentSize - startInset - endInset - spacing * last) / count;
        const float hidden = contentSize - viewSize;
        if (type == ScrollToCellType::First) {
            // The cell keeps one spacing of room before it. Five 50-pixel cells spaced 10 apart
            // without padding make 290 pixels; in a 150-pixel view, 140 are hidden. Cell 1 starts
            // at 60, so the view starts at 50: 1 - 50 / 140 when vertical, 50 / 140 when
            // horizontal.
            position = fromStart(1 - (startInset + (spacing + cell) * index - spacing) / hidden);
        } else {
            position = fromStart((endInset + (spacing + cell) * (last - index) - spacing) / hidden);
        }
        // Cells near an end can ask for more than the list can scroll: cell 3 of those five gives
        // 1 - 170 / 140, which becomes 0.
        position = std::clamp(position, 0.0f, 1.0f);
    }
    if (vertical) {
        scrollRect.SetVerticalNormalizedPosition(position);
    } else {
        scrollRect.SetHorizontalNormalizedPosition(position);
    }
}

}  // namespace Tamblewood::Extension::UI::Scroll
