// What the touch router and the page views need of the textbook reader: whether the book is open,
// the page on screen, the strip's drag flag and scroll area, the loaded page views, and the page
// moves and control toggles a touch can cause. The reader implements it; the router and the page
// views hold it weakly (world::InterfaceRef), as they live in the reader's scene. Main thread only.
#pragma once

namespace tw::engine {
class ScrollRect;
}  // namespace tw::engine

namespace tw::screens {

class ScrollPageInfo;

class TextbookTouchHost {
public:
    // The reader is open; the router acts only then.
    virtual bool IsBookOpenned() const = 0;
    // The page on screen, from 1.
    virtual int FocusPage() const = 0;
    // A drag of the strip is in progress (set by the router, cleared when the strip settles).
    virtual bool IsBookViewDragging() const = 0;
    virtual void SetBookViewDragging(bool dragging) = 0;
    // The thumbnail panel is shown; a press then only closes it.
    virtual bool IsThumbnailPanelShown() const = 0;
    // The strip's horizontal scroll area; none before the reader is built.
    virtual engine::ScrollRect* BookViewScrollRect() = 0;
    // The first page view in the strip showing that page, or none.
    virtual ScrollPageInfo* GetLoadedScrollPageInfo(int page) = 0;
    // The pan area of the focus page's view, or none.
    virtual engine::ScrollRect* GetFocusPageScrollRect() = 0;
    // The strip, which took over a drag at the zoomed page's edge, is back at the page.
    virtual bool CheckIfFocusedPageCentered() = 0;
    // End of a strip drag: settles on the page nearest the centre; true when the focus page changed.
    virtual bool OnEndDrag() = 0;
    // Turns to the previous or the next page, when there is one.
    virtual void ShowNeigborPage(bool isPrevious) = 0;
    // A press on the book view: hides the thumbnail panel and restarts the controls' hide timer.
    virtual void OnPointerDown() = 0;
    // Shows the reader's controls when hidden, hides them when shown.
    virtual void ToggleUILayout() = 0;

protected:
    ~TextbookTouchHost() = default;
};

}  // namespace tw::screens
