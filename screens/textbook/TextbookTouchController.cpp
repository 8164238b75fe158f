/*
 * Routes one finger's drag to either the strip or the zoomed page's pan area, and turns presses
 * and releases into taps, pinch pivots and page turns. Update latches the page's arrival at an
 * edge; the drag handlers turn that latch and the zoom state into the two areas' switches, then
 * begin, continue or end a drag on each area to match. The release first lets the reader settle
 * the strip and after that considers a flick. The preview detector at the end works apart from
 * this, by polling the first touch.
 */
#include "screens/textbook/TextbookTouchController.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/textbook/ScrollPageInfo.h"
#include "screens/textbook/TextbookTouchHost.h"

namespace tw::screens {

using engine::EventSystem;
using engine::PointerEventData;
using engine::ScrollRect;

namespace {

// The event system's count of fingers, as opposed to touchCount, which counts the presses this
// component received while the book was open.
int DeviceTouches() { return EventSystem::Get().TouchCount(); }

std::int64_t Frame() { return engine::Engine::Current().GetTime().FrameCount(); }

// A zero vector stays zero, which avoids a division by zero when the finger has not moved.
engine::Vec2 Normalised(engine::Vec2 v) {
    const float length = v.Length();
    return length > 0 ? v * (1 / length) : engine::Vec2{};
}

// A scroll area that starts following a drag already under way starts from where the finger is
// now, not from where it was pressed, so the content does not jump by the way already dragged.
void BeginFromHere(ScrollRect& area, const PointerEventData& data) {
    // Works on a copy because the caller's data goes on to the other area with its real press
    // position.
    PointerEventData here = data;
    here.pressPosition = data.position;
    area.OnBeginDrag(here);
}

}  // namespace

void TextbookTouchController::Init(TextbookTouchHost& reader) {
    textbookEditModeController = world::InterfaceRef<TextbookTouchHost>(&reader);
    // The strip is taken once, here, so the reader must have built it before this call; otherwise
    // the reference stays empty and drags skip the strip.
    bookViewScrollRect = engine::Ref(reader.BookViewScrollRect());
}

// Looked up on each call, because the focus page changes as pages turn. Null when the reader is
// gone or that page has no loaded view, so callers test the result.
ScrollPageInfo* TextbookTouchController::FocusPageView() const {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    return reader ? reader->GetLoadedScrollPageInfo(reader->FocusPage()) : nullptr;
}

ScrollRect* TextbookTouchController::FocusPageArea() const {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    return reader ? reader->GetFocusPageScrollRect() : nullptr;
}

void TextbookTouchController::SetPagePans(bool pans) {
    if (ScrollRect* area = FocusPageArea()) {
        area->horizontal = pans;
        area->vertical = pans;
    }
}

void TextbookTouchController::Update() {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!reader || !reader->IsBookOpenned()) return;
    // A latch: once set, it holds while the finger pulls back, so the strip keeps the drag until
    // CheckIfZoomAndScrollBack finds it at the page again, or until a drag ends with the page off
    // its edge.
    if (ScrollPageInfo* view = FocusPageView(); view && view->CheckIsReachedEdge() && !isPageReachedEdge) {
        isPageReachedEdge = true;
    }
    if (isClickPerformed) {
        clickDetermineTimer += static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
        if (clickDetermineTimer >= clickDetermineTimeThreshold) {
            clickDetermineTimer = 0;
            isClickPerformed = false;
        }
    }
}

// The exact opposite of CheckAndSetIfUsingPageScrollRect for the same state, so one of the two
// areas takes the drag and never both. Without a loaded view the strip takes it.
bool TextbookTouchController::CheckAndSetIfUsingBookViewScrollRect() {
    ScrollPageInfo* view = FocusPageView();
    const bool scrolls = !(view && view->GetIsZoomMode()) || isPageReachedEdge;
    if (ScrollRect* strip = bookViewScrollRect.Get()) strip->horizontal = scrolls;
    return scrolls;
}

bool TextbookTouchController::CheckAndSetIfUsingPageScrollRect() {
    ScrollPageInfo* view = FocusPageView();
    const bool pans = view && view->GetIsZoomMode() && !isPageReachedEdge;
    SetPagePans(pans);
    return pans;
}

bool TextbookTouchController::CheckIfZoomAndScrollBack() {
    ScrollPageInfo* view = FocusPageView();
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!view || !reader) return false;
    // The finger must now move away from the edge that gave the strip the drag: at the left edge
    // the strip was pulled to the right, so a leftward step brings it back.
    if (isDragLeft ? !view->CheckIsReachedLeftEdge() : !view->CheckIsReachedRightEdge()) return false;
    if (!reader->CheckIfFocusedPageCentered()) return false;
    isPageReachedEdge = false;
    const bool zoomed = view->GetIsZoomMode();
    if (ScrollRect* strip = bookViewScrollRect.Get()) strip->horizontal = !zoomed;
    SetPagePans(zoomed);
    return zoomed;
}

void TextbookTouchController::OnPointerDown(PointerEventData&) {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!reader || !reader->IsBookOpenned()) return;
    // Counted before the tests below and lowered again in OnPointerUp; OnEndDrag waits for it to
    // reach 0 before it settles the strip.
    ++touchCount;
    // Cleared so that a new press cannot inherit the step of an earlier drag and pass for a flick.
    lastDragStepX = 0;
    if (DeviceTouches() == 2) {
        if (ScrollPageInfo* view = FocusPageView()) view->SetZoomPivot();
    }
    // The window runs from the press that opened it, so a second finger does not lengthen it.
    if (!reader->IsThumbnailPanelShown()) isClickPerformed = true;
    // Comes after the thumbnail test above, because this call hides the panel that the test has to
    // see open.
    reader->OnPointerDown();
}

void TextbookTouchController::OnPointerUp(PointerEventData&) {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!reader || !reader->IsBookOpenned()) return;
    // A press made while the book was closed was not counted, so its release must not take the
    // count below zero.
    if (touchCount > 0) --touchCount;
    if (DeviceTouches() == 2) {
        if (ScrollPageInfo* view = FocusPageView()) view->ClearPivot();
    }
    if (touchCount == 0 && isClickPerformed) reader->ToggleUILayout();
}

void TextbookTouchController::OnBeginDrag(PointerEventData& data) {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!reader || !reader->IsBookOpenned() || DeviceTouches() > 1) return;
    // These two flags record which area has been sent OnBeginDrag and is still owed an OnEndDrag.
    // OnDrag keeps them in step when the drag changes hands.
    isLastDragUsingBookView = false;
    isLastDragUsingPage = false;
    const bool stripScrolls = CheckAndSetIfUsingBookViewScrollRect();
    const bool pagePans = CheckAndSetIfUsingPageScrollRect();
    lastDragStepX = data.delta.x;
    lastDragFrame = Frame();
    if (ScrollRect* strip = bookViewScrollRect.Get(); strip && stripScrolls) {
        strip->OnBeginDrag(data);
        isLastDragUsingBookView = true;
    }
    if (ScrollRect* area = FocusPageArea(); area && pagePans) {
        area->OnBeginDrag(data);
        isLastDragUsingPage = true;
    }
    reader->SetBookViewDragging(true);
    // Movement rules out a tap, so the release will not toggle the controls.
    isClickPerformed = false;
}

void TextbookTouchController::OnDrag(PointerEventData& data) {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!reader || !reader->IsBookOpenned() || DeviceTouches() > 1) return;
    // Set before CheckIfZoomAndScrollBack, which picks the edge to test by it. A purely vertical
    // step counts as rightward.
    isDragLeft = data.delta.x < 0;
    lastDragStepX = data.delta.x;
    lastDragFrame = Frame();
    CheckAndSetIfUsingBookViewScrollRect();
    CheckAndSetIfUsingPageScrollRect();
    // May overturn the two results just computed, so the code below reads the areas' horizontal
    // switches and not the return values.
    CheckIfZoomAndScrollBack();
    if (!reader->IsBookViewDragging()) reader->SetBookViewDragging(true);
    if (ScrollRect* strip = bookViewScrollRect.Get()) {
        if (strip->horizontal) {
            if (isLastDragUsingBookView) {
                strip->OnDrag(data);
            } else {
                BeginFromHere(*strip, data);
                isLastDragUsingBookView = true;
            }
        } else if (isLastDragUsingBookView) {
            // The strip was switched off in mid-drag, so its drag is ended here; the page area,
            // switched on by the same step, begins its own below.
            strip->OnEndDrag(data);
            isLastDragUsingBookView = false;
        }
    }
    if (ScrollRect* area = FocusPageArea()) {
        if (area->horizontal) {
            if (isLastDragUsingPage) {
                area->OnDrag(data);
            } else {
                BeginFromHere(*area, data);
                isLastDragUsingPage = true;
            }
        } else if (isLastDragUsingPage) {
            area->OnEndDrag(data);
            isLastDragUsingPage = false;
        }
    }
}

void TextbookTouchController::OnEndDrag(PointerEventData& data) {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!reader || !reader->IsBookOpenned()) return;
    ScrollPageInfo* view = FocusPageView();
    if (view && !view->CheckIsReachedEdge() && isPageReachedEdge) isPageReachedEdge = false;
    // Another counted finger is still down, so settling and flicks wait.
    if (touchCount != 0) return;
    // May move the focus to another page, so the switches are worked out after it, for the page
    // now in focus.
    const bool changed = reader->OnEndDrag();
    const bool stripScrolls = CheckAndSetIfUsingBookViewScrollRect();
    const bool pagePans = CheckAndSetIfUsingPageScrollRect();
    CheckIfZoomAndScrollBack();
    // Also to an area that followed and was switched off just now, so neither keeps dragging.
    if (ScrollRect* strip = bookViewScrollRect.Get();
        strip && (stripScrolls || strip->horizontal || isLastDragUsingBookView)) {
        strip->OnEndDrag(data);
    }
    if (ScrollRect* area = FocusPageArea(); area && (pagePans || area->horizontal || isLastDragUsingPage)) {
        area->OnEndDrag(data);
    }
    isLastDragUsingBookView = false;
    isLastDragUsingPage = false;
    // The last step counts if the release comes in its frame or the next. A step of 12 in frame
    // 100 is a flick when released in frame 101, but 0 in frame 102.
    const float dx = Frame() - lastDragFrame <= 1 ? lastDragStepX : 0;
    // If settling already changed the page, a flick must not turn a second one. A step of exactly
    // swipeThreshold still counts.
    if (changed || std::fabs(dx) < swipeThreshold) return;
    // The page view may have changed with the settle; the flick reads the one on screen now.
    view = FocusPageView();
    const bool zoomed = view && view->GetIsZoomMode();
    if (dx > 0) {
        // A zoomed page turns only from the edge on that side. zoomed implies a view, so the short
        // circuit also keeps a null view from being used.
        if (!zoomed || view->CheckIsReachedLeftEdge()) reader->ShowNeigborPage(true);
    } else if (!zoomed || view->CheckIsReachedRightEdge()) {
        reader->ShowNeigborPage(false);
    }
}

void TextbookPreviewTouchController::Update() {
    EventSystem& events = EventSystem::Get();
    const int touches = events.TouchCount();
    if (touches == 2 || touches < 1) return;
    const EventSystem::Touch touch = events.GetTouch(0);
    switch (touch.phase) {
        case EventSystem::Touch::Phase::Began:
            firstPressPos = touch.position;
            break;
        case EventSystem::Touch::Phase::Moved:
            secondPressPos = touch.position;
            // During the movement this is the direction alone, of length 1; the end of the touch
            // needs the full length first and normalises afterwards.
            currentSwipe = Normalised(secondPressPos - firstPressPos);
            break;
        case EventSystem::Touch::Phase::Ended: {
            secondPressPos = touch.position;
            currentSwipe = secondPressPos - firstPressPos;
            if (currentSwipe.Length() < minSwipeLength) return;
            currentSwipe = Normalised(currentSwipe);
            const float x = currentSwipe.x, y = currentSwipe.y;
            // On a vector of length 1, a part below 0.5 means less than 30 degrees off the other
            // axis. A swipe of (0, 300) becomes (0, 1) and is vertical; (300, 300) becomes about
            // (0.71, 0.71) and is neither.
            const bool vertical = x > -0.5f && x < 0.5f;
            const bool horizontal = y > -0.5f && y < 0.5f;
            if ((y != 0 && vertical) || (x != 0 && horizontal)) {
                if (ScrollRect* area = pageScrollRect.Get()) area->SetEnabled(true);
            }
            break;
        }
        case EventSystem::Touch::Phase::Stationary:
            break;
    }
}

}  // namespace tw::screens
