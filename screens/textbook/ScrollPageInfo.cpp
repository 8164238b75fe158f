/*
 * Shows one page's picture and scales it with two fingers. MakeScrollPageInfo builds the objects
 * and links them, Init then ties the view to its page and host, and SetImage follows once a
 * picture has been fetched. Update runs each frame but does nothing unless the host's focus page
 * is this one. Zoom mode starts with two touches and outlasts them: it ends when a single touch
 * finds the picture at x1 or below, or when a caller resets the view.
 */
#include "screens/textbook/ScrollPageInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "screens/textbook/TextbookTouchHost.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::EventSystem;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

RectTransform* RectOf(const engine::Ref<engine::Image>& image) { return image ? image->Rect() : nullptr; }

}  // namespace

void ScrollPageInfo::Init(TextbookTouchHost& reader, int pageNumber) {
    page = pageNumber;
    textbookEditModeController = world::InterfaceRef<TextbookTouchHost>(&reader);
    bookViewScrollRect = engine::Ref(reader.BookViewScrollRect());
    if (loadingIcon) loadingIcon->SetActive(true);
}

void ScrollPageInfo::SetImage(const std::shared_ptr<const engine::ImageResource>& texture) {
    // A width or height of zero is turned away here, before the ratio below divides by the height.
    if (!texture || texture->width <= 0 || texture->height <= 0) {
        TWLOG_Important("page " + std::to_string(page) + " has no picture; the loading icon stays",
                        Category::GUI);
        return;
    }
    if (slideImage) {
        slideImage->sprite = texture->name;
        slideImage->colour = {1, 1, 1, 1};
    }
    if (loadingIcon) loadingIcon->SetActive(false);
    pageAspectRatio = static_cast<float>(texture->width) / static_cast<float>(texture->height);
    FitPicture();
}

void ScrollPageInfo::FitPicture() {
    RectTransform* picture = RectOf(slideImage);
    RectTransform* view = pageScrollRect ? pageScrollRect->Owner().GetComponent<RectTransform>() : nullptr;
    // Written as a negated comparison so that a ratio that is not a number is refused as well.
    if (!picture || !view || !(pageAspectRatio > 0)) return;
    Vec2 room = view->Size();
    // Fits the width first and falls back to the height. In a room of 1000 x 600 a ratio of 2
    // gives 1000 x 500, while a ratio of 1 gives 1000 x 1000, too tall, and so becomes 600 x 600.
    Vec2 size{room.x, room.x / pageAspectRatio};
    if (size.y > room.y) size = {room.y * pageAspectRatio, room.y};
    picture->SetSize(size);
}

void ScrollPageInfo::Update() {
    TextbookTouchHost* reader = textbookEditModeController.Get();
    if (!reader || reader->FocusPage() != page) return;
    const int touches = EventSystem::Get().TouchCount();
    if (touches == 2) {
        // The mode is set even while the strip is being dragged; the drag holds back just the
        // scaling, so the two gestures do not act on the page together.
        isZoomMode = true;
        if (!reader->IsBookViewDragging()) ZoomInOut();
    } else if (touches == 1 && isZoomMode) {
        CheckIfZoomOutAndEndZoom();
    }
}

void ScrollPageInfo::ZoomInOut() {
    RectTransform* picture = RectOf(slideImage);
    EventSystem& events = EventSystem::Get();
    if (!picture || events.TouchCount() < 2) return;
    const EventSystem::Touch a = events.GetTouch(0);
    const EventSystem::Touch b = events.GetTouch(1);
    // Taking each finger's delta off its position gives last frame's distance, so no touch state
    // has to be kept between frames.
    const float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
    const float current = (a.position - b.position).Length();
    if (std::fabs(previous - current) < startZoomDelta) return;
    engine::Transform& zoomed = picture->GetTransform();
    // Fingers going from 200 to 220 apart add 20 * 0.005 = 0.1, so x1 becomes x1.1.
    const float s = std::clamp(zoomed.LocalScale().x - (previous - current) * zoomMagnitude, minPhotoScale,
                               maxPhotoScale);
    zoomed.SetLocalScale({s, s, s});
    // A new scale changes how far the picture can pan, so the position is brought back into range
    // straight after it.
    ForceClampImagePosition();
}

Vec2 ScrollPageInfo::GetZoomPivotInRect(Vec2 touchPosA, Vec2 touchPosB) const {
    RectTransform* picture = RectOf(slideImage);
    if (!picture) return {0.5f, 0.5f};
    Vec2 local;
    if (!engine::UiSystem::Get().ScreenPointToLocalPoint(*picture, (touchPosA + touchPosB) * 0.5f, local))
        return picture->Pivot();
    const Vec2 size = picture->Size();
    if (size.x <= 0 || size.y <= 0) return picture->Pivot();
    // The local point is measured from the pivot: 100 right of a middle pivot in a rect 400 wide
    // gives 0.25 + 0.5 = 0.75.
    return Vec2{local.x / size.x, local.y / size.y} + picture->Pivot();
}

void ScrollPageInfo::SetZoomPivot() {
    RectTransform* picture = RectOf(slideImage);
    EventSystem& events = EventSystem::Get();
    if (isPivotSet || !picture || events.TouchCount() < 2) return;
    isPivotSet = true;
    const Vec2 pivot = GetZoomPivotInRect(events.GetTouch(0).position, events.GetTouch(1).position);
    // The shift is worked out in scaled size: moving the pivot from 0.5 to 0.75 on a picture 1000
    // wide at x2 needs the position to go 500 to the right.
    const Vec2 size = picture->Size() * picture->GetTransform().LocalScale().x;
    const Vec2 old = picture->Pivot();
    const Vec2 offset{(old.x - pivot.x) * size.x, (old.y - pivot.y) * size.y};
    picture->SetPivot(pivot);
    engine::Transform& moved = picture->GetTransform();
    const Vec3& position = moved.LocalPosition();
    moved.SetLocalPosition({position.x - offset.x, position.y - offset.y, position.z});
}

void ScrollPageInfo::ForceClampImagePosition() {
    engine::ScrollRect* area = pageScrollRect.Get();
    if (!area) return;
    area->SetHorizontalNormalizedPosition(std::clamp(area->HorizontalNormalizedPosition(), 0.0f, 1.0f));
    area->SetVerticalNormalizedPosition(std::clamp(area->VerticalNormalizedPosition(), 0.0f, 1.0f));
}

void ScrollPageInfo::CheckIfZoomOutAndEndZoom() {
    RectTransform* picture = RectOf(slideImage);
    // Without a picture the zoom is ended too, so the mode cannot stay on with nothing to scale.
    if (picture && picture->GetTransform().LocalScale().x > 1) return;
    EndAndResetZoom();
}

bool ScrollPageInfo::CheckIsPageScaleNotOne() const {
    RectTransform* picture = RectOf(slideImage);
    return picture && picture->GetTransform().LocalScale().x != 1;
}

void ScrollPageInfo::ResetZoom() {
    RectTransform* picture = RectOf(slideImage);
    if (!picture) return;
    picture->GetTransform().SetLocalScale({1, 1, 1});
    picture->SetAnchoredPosition({1, 1});
    picture->SetPivot({0.5f, 0.5f});
}

void ScrollPageInfo::EndAndResetZoom() {
    EndZoom();
    ResetZoom();
}

void ScrollPageInfo::EndZoom() {
    isZoomMode = false;
    isPivotSet = false;
}

bool ScrollPageInfo::CheckIsReachedLeftEdge() const {
    return pageScrollRect && pageScrollRect->HorizontalNormalizedPosition() <= 0;
}

bool ScrollPageInfo::CheckIsReachedRightEdge() const {
    return pageScrollRect && pageScrollRect->HorizontalNormalizedPosition() >= 1;
}

bool ScrollPageInfo::CheckIsReachedEdge() const {
    return CheckIsReachedLeftEdge() || CheckIsReachedRightEdge();
}

ScrollPageInfo& MakeScrollPageInfo(engine::GameObject& parent, Vec2 size) {
    RectTransform& root = ui::AnchoredRect("Page", parent, {0, 0.5f}, {0, 0.5f}, size, {0, 0});
    engine::GameObject& view = root.Owner();
    view.AddComponent<engine::Mask>(false);
    RectTransform& pictureRect = ui::PlacedRect("Picture", view, size, {0, 0});
    // The picture starts fully transparent, so no blank box shows until SetImage makes it opaque.
    auto& picture = pictureRect.Owner().AddComponent<engine::Image>("", engine::Colour{1, 1, 1, 0});
    picture.raycastTarget = false;
    auto& area = view.AddComponent<engine::ScrollRect>();
    area.content = engine::Ref(&pictureRect);
    // Panning starts switched off on both axes; the controller switches it off again when a drag
    // leaves the page.
    area.horizontal = false;
    area.vertical = false;
    area.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::Image& spinner = ui::PictureBox("Loading", view, "Images/Classroom/Spinner", {96, 96}, {0, 0});
    auto& info = view.AddComponent<ScrollPageInfo>();
    info.slideImage = engine::Ref(&picture);
    info.pageScrollRect = engine::Ref(&area);
    info.loadingIcon = engine::Ref(&spinner.Owner());
    return info;
}

}  // namespace tw::screens
