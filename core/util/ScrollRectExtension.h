// Scrolls a list so that one of its cells sits at the start or the end of the visible area. The
// list is a scroll view whose content holds a vertical (or horizontal) layout group of cells.
// Stateless; main thread only.
#pragma once

namespace tw::engine {
class ScrollRect;
}

namespace Tamblewood::Extension::UI::Scroll {

class ScrollRectExtension {
public:
    enum class ScrollToCellType { First = 0, Last = 1 };

    // An index past the last cell means the last one. Lists that already show every cell, or
    // without content, layout group or cells, stay where they are (with a warning for the latter).
    static void ScrollToCell(tw::engine::ScrollRect& scrollRect, int scrollToCellIndex,
                             ScrollToCellType type);
};

}  // namespace Tamblewood::Extension::UI::Scroll
