// One page view of the textbook strip: the page's picture inside its own pan area, a loading icon
// until the picture arrives, and the two-finger zoom of the picture (x1 to x2.5 about the fingers'
// midpoint, the picture kept in its pan area). Only the view of the page on screen zooms, each frame
// from the device's touches. A scene component on the page view, made by MakeScrollPageInfo; main
// thread only.
#pragma once

#include <memory>

#include "core/Logable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "world/GameSessionLinks.h"

namespace tw::engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
struct ImageResource;
}  // namespace tw::engine

namespace tw::screens {

class TextbookTouchHost;

class ScrollPageInfo : public Tamblewood::LogableMonoBahaviour {
public:
    // Stores the reader and the page number (from 1), takes the reader's strip and shows the
    // loading icon.
    void Init(TextbookTouchHost& reader, int pageNumber);
    // Shows the picture (a loaded image resource) and hides the loading icon; the picture keeps its
    // ratio inside the page. None (a failed fetch) leaves the loading icon on.
    void SetImage(const std::shared_ptr<const engine::ImageResource>& texture);

    // One pinch step from the device's first two touches: the scale follows the change of their
    // distance (none inside the dead zone), within minPhotoScale..maxPhotoScale.
    void ZoomInOut();
    // Once a pinch: moves the picture's pivot to the fingers' midpoint, keeping the picture in place.
    void SetZoomPivot();
    // The midpoint of two screen points as a place in the picture's rect, 0..1 on each axis.
    engine::Vec2 GetZoomPivotInRect(engine::Vec2 touchPosA, engine::Vec2 touchPosB) const;
    // Puts the pan area's position back into its range, horizontally then vertically.
    void ForceClampImagePosition();
    // With the picture back at x1 (or below), leaves zoom mode and resets the picture.
    void CheckIfZoomOutAndEndZoom();
    bool CheckIsPageScaleNotOne() const;
    void ResetZoom();
    void EndAndResetZoom();
    void EndZoom();
    void StartZoom() { isZoomMode = true; }
    bool GetIsZoomMode() const { return isZoomMode; }
    // The pan area has been panned to its left edge, its right edge, either.
    bool CheckIsReachedEdge() const;
    bool CheckIsReachedLeftEdge() const;
    bool CheckIsReachedRightEdge() const;

    int GetPage() const { return page; }
    bool IsPivotSet() const { return isPivotSet; }
    void ClearPivot() { isPivotSet = false; }

    int page = 0;
    world::InterfaceRef<TextbookTouchHost> textbookEditModeController;
    engine::Ref<engine::Image> slideImage;
    engine::Ref<engine::GameObject> loadingIcon;
    engine::Ref<engine::ScrollRect> bookViewScrollRect;
    engine::Ref<engine::ScrollRect> pageScrollRect;
    float pageAspectRatio = 1;
    float zoomMagnitude = 0.005f;
    float minPhotoScale = 1;
    float maxPhotoScale = 2.5f;
    float startZoomDelta = 0.1f;

protected:
    void Update() override;

private:
    // Sizes the picture to the largest rect of its ratio inside the page.
    void FitPicture();

    bool isZoomMode = false;
    bool isPivotSet = false;
};

// A page view of `size` under `parent`, anchored and pivoted at its parent's left middle so the strip
// places it by its anchored position: the picture in its pan area (clipped to the page) and the
// loading icon. Nothing on it catches touches; the router on the book view forwards them.
ScrollPageInfo& MakeScrollPageInfo(engine::GameObject& parent, engine::Vec2 size);

}  // namespace tw::screens
