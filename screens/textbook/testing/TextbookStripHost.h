// A stand-in for the textbook reader in the touch tests: a full-screen book view with the touch
// router over a horizontal strip of page views, each page one screen wide with a 50-point gap, the
// strip content at step x (1 - page) for the page on screen. It settles on the nearest page when a
// drag ends (the later of two equally near), glides to the focus page when not dragged, turns pages
// by one, and records the reader calls a touch makes (presses, control toggles). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/Logable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "screens/textbook/TextbookTouchHost.h"

namespace tw::engine {
class GameObject;
class RectTransform;
}  // namespace tw::engine

namespace tw::screens {
class TextbookTouchController;
}  // namespace tw::screens

namespace tw::screens::testing {

class TextbookStripHost : public Tamblewood::LogableMonoBahaviour, public TextbookTouchHost {
public:
    // Builds the book view under a canvas, `pages` page views of `pageSize` with pictures named by
    // `pictureOf`(page) (none: the loading icon stays), and shows page 1.
    static TextbookStripHost& Create(engine::GameObject& canvas, int pages, engine::Vec2 pageSize,
                                     std::string (*pictureOf)(int page) = nullptr);

    bool IsBookOpenned() const override { return isBookOpenned; }
    int FocusPage() const override { return focusPage; }
    bool IsBookViewDragging() const override { return isBookViewDragging; }
    void SetBookViewDragging(bool dragging) override { isBookViewDragging = dragging; }
    bool IsThumbnailPanelShown() const override { return thumbnailPanelShown; }
    engine::ScrollRect* BookViewScrollRect() override { return strip.Get(); }
    ScrollPageInfo* GetLoadedScrollPageInfo(int page) override;
    engine::ScrollRect* GetFocusPageScrollRect() override;
    bool CheckIfFocusedPageCentered() override;
    bool OnEndDrag() override;
    void ShowNeigborPage(bool isPrevious) override;
    void OnPointerDown() override;
    void ToggleUILayout() override { ++toggles; }

    float Step() const { return pageWidth + kGap; }
    float GetXPosOfPage(int page) const { return Step() * static_cast<float>(1 - page); }
    float StripX() const;
    void SetStripX(float x);
    // Puts the strip on the page at once, as a jump does.
    void PlaceAt(int page);

    static constexpr float kGap = 50;
    bool isBookOpenned = true;
    bool thumbnailPanelShown = false;
    int toggles = 0;
    int presses = 0;
    engine::Ref<TextbookTouchController> router;
    engine::Ref<engine::GameObject> bookView;

protected:
    void Update() override;

private:
    void Settle(int page);

    int focusPage = 1;
    int pageCount = 0;
    float pageWidth = 0;
    bool isBookViewDragging = false;
    engine::Ref<engine::ScrollRect> strip;
    engine::Ref<engine::RectTransform> content;
    std::vector<engine::Ref<ScrollPageInfo>> views;
};

}  // namespace tw::screens::testing
