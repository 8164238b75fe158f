/*
 * Drives simulated fingers over a five-page strip and checks what the router, the page views and
 * the preview detector make of them: pinch zoom and its pivot, taps, flicks, settling, and the
 * handover of a drag between page and strip. The fixture starts on page 3, and most tests press,
 * move in counted steps and release, so the distance divided by the steps is the movement the
 * router sees at a time. Tests that loop over cases undo zoom, page or objects between rows, as
 * the fixture is shared within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/textbook/ScrollPageInfo.h"
#include "screens/textbook/TextbookTouchController.h"
#include "screens/textbook/testing/TextbookStripHost.h"

namespace tw::screens {
namespace {

using engine::EventSystem;
using engine::Vec2;
using testing::TextbookStripHost;
using tw::testing::PointerDriver;

constexpr Vec2 kScreenCentre{640, 360};

// Five full-screen pages, each showing a picture of the screen's own ratio; page 3 on screen, so a
// page lies on either side.
class TextbookTouchTest : public tw::testing::EngineFixture {
protected:
    TextbookTouchTest() {
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        host = &TextbookStripHost::Create(canvas.Owner(), 5, {1280, 720});
        auto picture = std::make_shared<engine::ImageResource>();
        picture->name = "Page";
        picture->width = 1280;
        picture->height = 720;
        for (int page = 1; page <= 5; ++page) host->GetLoadedScrollPageInfo(page)->SetImage(picture);
        host->PlaceAt(3);
        Frames(1);
    }
    // Follows the focus page, so after a page turn it gives the new page's view; a test that wants
    // the old one asks the host for it by number.
    ScrollPageInfo& Page() { return *host->GetLoadedScrollPageInfo(host->FocusPage()); }
    float Scale() { return Page().slideImage->GetTransform().LocalScale().x; }
    // Two fingers about `centre`, `from` apart, spread (or closed) to `to` in one frame, then held.
    void PinchAndHold(Vec2 centre, float from, float to) {
        left.PressAt(centre - Vec2{from / 2, 0});
        right.PressAt(centre + Vec2{from / 2, 0});
        PointerDriver::MoveTogether({{&left, centre - Vec2{to / 2, 0}}, {&right, centre + Vec2{to / 2, 0}}});
    }
    void PinchTo(float to) {
        // Turns a wanted scale into a finger distance, for a page that starts at x1. At the +0.5
        // per 100 units expected below, 2.5 needs 200 + 300 = 500.
        PinchAndHold(kScreenCentre, 200, 200 + (to - 1) / Page().zoomMagnitude);
        right.Release();
        left.Release();
    }

    TextbookStripHost* host = nullptr;
    PointerDriver left{*engine, 0};
    PointerDriver right{*engine, 1};
};

TEST_F(TextbookTouchTest, PinchScalesByTheDistanceChangeOutsideTheDeadZoneWithinOneAndTwoAndAHalf) {
    struct Case {
        float from, to, scale;
    } cases[] = {
        {200, 200.05f, 1},  // inside the dead zone
        {200, 300, 1.5f},   // 100 apart: +0.5
        {200, 900, 2.5f},   // held at the top
        {300, 200, 1},      // closing below x1 stays at x1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        PinchAndHold(kScreenCentre, c.from, c.to);
        EXPECT_NEAR(Scale(), c.scale, 1e-3);
        // Holds for the last row too: at x1 the page stays in zoom mode while both fingers are
        // down. The next test covers its end.
        EXPECT_TRUE(Page().GetIsZoomMode());
        right.Release();
        left.Release();
        // The next pinch starts from the scale the page has, so each row needs it back at x1.
        Page().EndAndResetZoom();
    }
}

TEST_F(TextbookTouchTest, OneFingerLeftAtOneEndsZoomModeAndAZoomedPageStaysZoomed) {
    PinchAndHold(kScreenCentre, 300, 200);
    right.Release();
    Frames(1);  // one finger on the screen, the page at x1
    EXPECT_FALSE(Page().GetIsZoomMode());
    left.Release();

    // From 200 to 400 apart adds 1, so the page is at x2 when one finger lifts and keeps its zoom
    // mode.
    PinchAndHold(kScreenCentre, 200, 400);
    right.Release();
    Frames(1);
    EXPECT_TRUE(Page().GetIsZoomMode());
    EXPECT_NEAR(Scale(), 2, 1e-3);
    left.Release();
}

TEST_F(TextbookTouchTest, PinchPivotKeepsThePointBetweenTheFingersInPlace) {
    // Both points lie off the screen's centre, so a zoom that simply grew about the middle would
    // shift them and fail.
    for (Vec2 centre : {Vec2{400, 300}, Vec2{1000, 500}}) {
        SCOPED_TRACE(std::to_string(centre.x));
        left.PressAt(centre - Vec2{100, 0});
        right.PressAt(centre + Vec2{100, 0});
        // Notes where the point lies in the picture before the zoom; the same query after it must
        // give the same place, though the scale has doubled.
        const Vec2 before = Page().GetZoomPivotInRect(centre, centre);
        PointerDriver::MoveTogether({{&left, centre - Vec2{200, 0}}, {&right, centre + Vec2{200, 0}}});
        EXPECT_NEAR(Scale(), 2, 1e-3);
        const Vec2 after = Page().GetZoomPivotInRect(centre, centre);
        EXPECT_NEAR(after.x, before.x, 1e-3);
        EXPECT_NEAR(after.y, before.y, 1e-3);
        right.Release();
        left.Release();
        Page().EndAndResetZoom();
    }
}

TEST_F(TextbookTouchTest, ZoomedPageReadsItsEdgesFromThePanPosition) {
    PinchTo(2.5f);
    engine::ScrollRect& area = *Page().pageScrollRect.Get();
    struct Case {
        // Normalised pan position: 0 shows the picture's left edge and 1 its right, while 0.5
        // touches neither.
        float x;
        bool left, right;
    } cases[] = {{0, true, false}, {0.5f, false, false}, {1, false, true}};
    for (const Case& c : cases) {
        area.SetHorizontalNormalizedPosition(c.x);
        EXPECT_EQ(Page().CheckIsReachedLeftEdge(), c.left) << c.x;
        EXPECT_EQ(Page().CheckIsReachedRightEdge(), c.right) << c.x;
        EXPECT_EQ(Page().CheckIsReachedEdge(), c.left || c.right) << c.x;
    }
    Page().ResetZoom();
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(Page().slideImage->Rect()->AnchoredPosition(), (Vec2{1, 1}));
    EXPECT_EQ(Page().slideImage->Rect()->Pivot(), (Vec2{0.5f, 0.5f}));
}

// The window is 0.35 seconds by default, so a hold of 0.1 is a tap and one of 0.5 is not.
TEST_F(TextbookTouchTest, QuickPressAndReleaseTogglesTheControlsUnlessHeldMovedOrThePanelWasOpen) {
    struct Case {
        const char* name;
        double hold;
        float move;
        bool panelOpen;
        int toggles;
    } cases[] = {
        {"tap", 0.1, 0, false, 1},
        {"held", 0.5, 0, false, 0},
        {"moved", 0.1, 40, false, 0},
        {"panel open", 0.1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->toggles = 0;
        host->thumbnailPanelShown = c.panelOpen;
        Frames(15);  // the last case's window has closed
        left.PressAt(kScreenCentre);
        left.Hold(c.hold);
        if (c.move != 0) left.MoveTo(kScreenCentre + Vec2{c.move, 0}, 2);
        left.Release();
        EXPECT_EQ(host->toggles, c.toggles);
        // The press closes an open panel, and that same press must not toggle the controls as
        // well.
        EXPECT_FALSE(host->thumbnailPanelShown);
        // The "moved" row travels 40 in two steps of 20 to the right, enough for a flick to page
        // 2, so the strip is put back.
        host->PlaceAt(3);
    }
}

TEST_F(TextbookTouchTest, FlickOfTenOrMoreTurnsTheUnzoomedPageAndLessSettlesBack) {
    struct Case {
        float step;
        int page;
    } cases[] = {{12, 2}, {8, 3}, {-12, 4}, {-8, 3}, {10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        host->PlaceAt(3);
        Frames(15);
        // Five steps of 12 make 60 units, far less than the 640 of half a page, so a change of
        // page can come only from the flick. The row with 10 shows that the threshold itself
        // counts.
        left.Drag(kScreenCentre, kScreenCentre + Vec2{c.step * 5, 0}, 5);
        EXPECT_EQ(host->FocusPage(), c.page);
        EXPECT_FALSE(host->IsBookViewDragging());
    }
}

TEST_F(TextbookTouchTest, StripReleasedPastHalfAPageSettlesOnTheNeighbour) {
    // Slow steps, so no flick: only the nearest page counts.
    left.PressAt({1200, 360});
    // 800 units in 160 steps are 5 a step, below the flick threshold of 10, while the distance is
    // past half of the 1280-wide page.
    left.MoveTo({400, 360}, 160);
    left.Hold(0.1);
    left.Release();
    EXPECT_EQ(host->FocusPage(), 4);
    // The focus page changes at the release, but the strip needs these frames to glide into place.
    Frames(120);
    EXPECT_FLOAT_EQ(host->StripX(), host->GetXPosOfPage(4));
}

TEST_F(TextbookTouchTest, ZoomedPagePansToItsEdgeThenTheStripTakesOverAndHandsBack) {
    PinchTo(2.5f);
    Frames(1);
    ASSERT_TRUE(Page().GetIsZoomMode());
    const float centred = host->GetXPosOfPage(3);
    engine::ScrollRect& area = *Page().pageScrollRect.Get();

    // Leftwards the page pans to its right edge; the strip stays put meanwhile.
    left.PressAt(kScreenCentre);
    // At x2.5 the picture is 3200 wide on a 1280 screen, so from the middle it can pan about 960
    // either way. 400 stays inside that.
    left.MoveTo(kScreenCentre - Vec2{400, 0}, 10);
    EXPECT_GT(area.HorizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(host->StripX(), centred);
    // 1500 goes well past the 960, so the page stops at its right edge, the latch is set and the
    // strip takes the rest.
    left.MoveTo(kScreenCentre - Vec2{1500, 0}, 20);
    EXPECT_TRUE(Page().CheckIsReachedRightEdge());
    EXPECT_TRUE(host->router->IsPageReachedEdge());
    const float pulled = host->StripX();
    EXPECT_LT(pulled, centred - 50);  // the strip follows the finger past the edge

    // Back to the right: the strip returns to the page, then the page pans again.
    left.MoveTo(kScreenCentre - Vec2{400, 0}, 40);
    // The way back runs in steps of 27.5, so the tolerance leaves room for the step in which the
    // drag changes hands.
    EXPECT_NEAR(host->StripX(), centred, 40);
    EXPECT_LT(area.HorizontalNormalizedPosition(), 1);
    EXPECT_EQ(host->FocusPage(), 3);
    left.Release();
    EXPECT_EQ(host->FocusPage(), 3);

    // A leftward flick at the right edge turns to the next page, whose view is not zoomed.
    left.PressAt(kScreenCentre);
    // Again more than the page can still pan, so it is at its right edge before the flick.
    left.MoveTo(kScreenCentre - Vec2{1200, 0}, 20);
    // One step of 30 to the left just before the release: over the threshold of 10, and at the
    // matching edge, so the zoomed page may turn.
    left.MoveTo(kScreenCentre - Vec2{1230, 0}, 1);
    left.Release();
    EXPECT_EQ(host->FocusPage(), 4);
    EXPECT_FALSE(host->GetLoadedScrollPageInfo(3)->GetIsZoomMode());
    EXPECT_FLOAT_EQ(host->GetLoadedScrollPageInfo(3)->slideImage->GetTransform().LocalScale().x, 1);
}

TEST_F(TextbookTouchTest, SecondFingerNeitherStartsADragNorZoomsADraggedStrip) {
    // A drag begun with two fingers down is the router's to ignore.
    PinchAndHold(kScreenCentre, 200, 200);
    // Both fingers move 200 to the left and stay 200 apart, so there is neither a pinch nor a drag
    // the router accepts.
    PointerDriver::MoveTogether(
        {{&left, kScreenCentre - Vec2{300, 0}}, {&right, kScreenCentre - Vec2{100, 0}}}, 4);
    EXPECT_FALSE(host->IsBookViewDragging());
    EXPECT_FLOAT_EQ(host->StripX(), host->GetXPosOfPage(3));
    right.Release();
    left.Release();
    EXPECT_EQ(host->FocusPage(), 3);
    Frames(15);

    // A finger landing while the strip is dragged does not zoom.
    left.PressAt(kScreenCentre);
    left.MoveTo(kScreenCentre + Vec2{60, 0}, 3);
    ASSERT_TRUE(host->IsBookViewDragging());
    right.PressAt(kScreenCentre + Vec2{200, 0});
    // The gap grows from 140 to 440, which as a pinch would add 1.5 to the scale; it must stay at
    // 1.
    right.MoveTo(kScreenCentre + Vec2{500, 0}, 3);
    EXPECT_FLOAT_EQ(Scale(), 1);
    right.Release();
    left.Release();
}

TEST_F(TextbookTouchTest, PreviewSwitchesItsPanAreaOnAfterALongStraightSwipe) {
    // The third swipe is long enough, about 424, but diagonal; the fourth is straight but shorter
    // than the 250 needed.
    struct Case {
        Vec2 swipe;
        bool on;
    } cases[] = {{{0, 300}, true}, {{-300, 0}, true}, {{300, 300}, false}, {{0, 200}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.swipe.x) + "," + std::to_string(c.swipe.y));
        engine::GameObject& preview = engine::GameObject::Create("Preview");
        auto& area = preview.AddComponent<engine::ScrollRect>();
        area.SetEnabled(false);
        preview.AddComponent<TextbookPreviewTouchController>().pageScrollRect = engine::Ref(&area);
        // With the book closed the router ignores the swipe. The detector does not ask the reader,
        // so it still sees the touch.
        host->isBookOpenned = false;
        left.Drag({400, 200}, Vec2{400, 200} + c.swipe, 5);
        EXPECT_EQ(area.Enabled(), c.on);
        // Removed before the next row, or this detector would go on polling and react to the next
        // swipe too.
        preview.Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace tw::screens
