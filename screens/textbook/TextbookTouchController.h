// The touch router of the textbook reader's book view. One finger drags the strip from page to page
// or, on a zoomed page, pans the page; once the page is panned to its left or right edge the strip
// takes the drag over, and hands it back when it is back at the page. A quick flick turns the page,
// a short tap shows or hides the reader's controls, and a second finger sets the zoom pivot. The
// strip's and the page's scroll areas hear drags only through this router. Scene components on the
// book view (the router) and on a preview picture (the swipe detector); main thread only.
#pragma once

#include <cstdint>

#include "core/Logable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "world/GameSessionLinks.h"

namespace tw::engine {
class ScrollRect;
}  // namespace tw::engine

namespace tw::screens {

class ScrollPageInfo;
class TextbookTouchHost;

class TextbookTouchController : public Tamblewood::LogableMonoBahaviour,
                                public engine::BeginDragHandler,
                                public engine::EndDragHandler,
                                public engine::DragHandler,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler {
public:
    // Takes the reader and its strip.
    void Init(TextbookTouchHost& reader);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    // The strip scrolls when the focus page is not zoomed or has been panned to an edge; written
    // into the strip's horizontal switch and returned.
    bool CheckAndSetIfUsingBookViewScrollRect();
    // The page pans when it is zoomed and not at an edge; written into its pan area and returned.
    bool CheckAndSetIfUsingPageScrollRect();
    // Gives the drag back to the page once the strip, dragged back the way it came, is at the page
    // again; true when the page (zoomed) takes it.
    bool CheckIfZoomAndScrollBack();

    bool IsPageReachedEdge() const { return isPageReachedEdge; }
    bool IsClickPerformed() const { return isClickPerformed; }
    int TouchCount() const { return touchCount; }

    world::InterfaceRef<TextbookTouchHost> textbookEditModeController;
    engine::Ref<engine::ScrollRect> bookViewScrollRect;
    float swipeThreshold = 10;
    float clickDetermineTimeThreshold = 0.35f;

protected:
    void Update() override;

private:
    ScrollPageInfo* FocusPageView() const;
    engine::ScrollRect* FocusPageArea() const;
    // The page's pan area, switched on in both directions when it pans.
    void SetPagePans(bool pans);

    bool isPageReachedEdge = false;
    bool isDragLeft = false;
    int touchCount = 0;
    bool isLastDragUsingBookView = false;
    bool isLastDragUsingPage = false;
    bool isClickPerformed = false;
    float clickDetermineTimer = 0;
    // Horizontal movement of the last drag step and its frame: the release itself reports no
    // movement, and a finger that rested a frame before lifting made no flick.
    float lastDragStepX = 0;
    std::int64_t lastDragFrame = -1;
};

// Switches a preview picture's pan area on after a long straight swipe of the first finger.
class TextbookPreviewTouchController : public Tamblewood::LogableMonoBahaviour {
public:
    float minSwipeLength = 250;
    engine::Ref<engine::ScrollRect> pageScrollRect;

    engine::Vec2 CurrentSwipe() const { return currentSwipe; }

protected:
    void Update() override;

private:
    engine::Vec2 firstPressPos;
    engine::Vec2 secondPressPos;
    engine::Vec2 currentSwipe;
};

}  // namespace tw::screens
