/*
 * Builds a row of page views inside a masked, horizontal scroll area and keeps two values in step:
 * the focus page and the strip's x. A drag raises a flag, and while it is up Update leaves the
 * strip alone. OnEndDrag lowers the flag and takes the page nearest the middle, while
 * ShowNeigborPage moves the focus by one page; both leave the strip where it is. Update then
 * glides it to the focus page over the following frames, so a changed focus page and an arrived
 * strip are two separate moments.
 */
#include "screens/textbook/testing/TextbookStripHost.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/textbook/ScrollPageInfo.h"
#include "screens/textbook/TextbookTouchController.h"
#include "ui/WidgetKit.h"

namespace tw::screens::testing {

using engine::RectTransform;
using engine::Vec2;

namespace {

// Works in world space, so a page, which moves with the content, can be compared with the
// viewport, which does not.
float CentreX(const RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    return (corners[0].x + corners[2].x) * 0.5f;
}

}  // namespace

TextbookStripHost& TextbookStripHost::Create(engine::GameObject& canvas, int pages, Vec2 pageSize,
                                             std::string (*pictureOf)(int page)) {
    engine::GameObject& view = ui::TouchBlocker("BookView", canvas, {0, 0, 0, 0});
    RectTransform& stripRect = ui::PlacedRect("Strip", view, pageSize, {0, 0});
    stripRect.Owner().AddComponent<engine::Mask>(false);
    auto& area = stripRect.Owner().AddComponent<engine::ScrollRect>();
    area.vertical = false;
    // The strip may be dragged beyond its first and last page; the glide in Update brings it back.
    area.movementType = engine::ScrollRect::MovementType::Unrestricted;
    // With 1280-wide pages the step is 1330, and five pages need 5 * 1330 - 50 = 6600, as no gap
    // follows the last one. It must equal Step(), or pages and strip positions drift apart.
    const float step = pageSize.x + kGap;
    RectTransform& strip = ui::AnchoredRect("Content", stripRect.Owner(), {0, 0.5f}, {0, 0.5f},
                                            {step * static_cast<float>(pages) - kGap, pageSize.y}, {0, 0});
    area.content = engine::Ref(&strip);

    auto& host = view.AddComponent<TextbookStripHost>();
    host.pageCount = pages;
    host.pageWidth = pageSize.x;
    host.strip = engine::Ref(&area);
    host.content = engine::Ref(&strip);
    host.bookView = engine::Ref(&view);
    for (int page = 1; page <= pages; ++page) {
        ScrollPageInfo& info = MakeScrollPageInfo(strip.Owner(), pageSize);
        info.Owner().SetName("Page_" + std::to_string(page));
        info.Owner().GetComponent<RectTransform>()->SetAnchoredPosition(
            {step * static_cast<float>(page - 1), 0});
        info.Init(host, page);
        if (pictureOf) info.SetImage(engine::ResourceManager::Get().LoadImage(pictureOf(page)));
        host.views.emplace_back(&info);
    }
    auto& router = view.AddComponent<TextbookTouchController>();
    router.Init(host);
    host.router = engine::Ref(&router);
    host.PlaceAt(1);
    return host;
}

float TextbookStripHost::StripX() const { return content ? content->AnchoredPosition().x : 0; }

void TextbookStripHost::SetStripX(float x) {
    if (content) content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

// Moves focus and strip together, so Update finds nothing left to glide. The zoom of the page left
// behind is not touched.
void TextbookStripHost::PlaceAt(int page) {
    focusPage = page;
    SetStripX(GetXPosOfPage(page));
}

ScrollPageInfo* TextbookStripHost::GetLoadedScrollPageInfo(int page) {
    for (const auto& view : views) {
        if (view && view->page == page) return view.Get();
    }
    return nullptr;
}

engine::ScrollRect* TextbookStripHost::GetFocusPageScrollRect() {
    ScrollPageInfo* view = GetLoadedScrollPageInfo(focusPage);
    return view ? view->pageScrollRect.Get() : nullptr;
}

// Tells whether the strip has not yet been pulled past the focus page in the direction of the edge
// reached. Page 2 rests at -1330: at its right edge -1300 still counts and -1400 does not. The
// right edge is asked first, and a page at neither edge gives false.
bool TextbookStripHost::CheckIfFocusedPageCentered() {
    ScrollPageInfo* view = GetLoadedScrollPageInfo(focusPage);
    if (!view) return false;
    const float centred = GetXPosOfPage(focusPage), x = StripX();
    if (view->CheckIsReachedRightEdge()) return x >= centred;
    if (view->CheckIsReachedLeftEdge()) return x <= centred;
    return false;
}

void TextbookStripHost::Settle(int page) {
    // The old page is looked up through focusPage, so this has to come before the new number is
    // stored.
    if (ScrollPageInfo* old = GetLoadedScrollPageInfo(focusPage)) {
        old->EndAndResetZoom();
        if (engine::ScrollRect* area = old->pageScrollRect.Get()) area->horizontal = area->vertical = false;
    }
    focusPage = page;
}

bool TextbookStripHost::OnEndDrag() {
    if (!isBookViewDragging) return false;
    isBookViewDragging = false;
    if (strip) strip->StopMovement();
    const float centre = CentreX(*strip->Owner().GetComponent<RectTransform>());
    float best = std::numeric_limits<float>::max();
    int nearest = focusPage;
    for (const auto& view : views) {
        if (!view) continue;
        const float distance = std::fabs(CentreX(*view->Owner().GetComponent<RectTransform>()) - centre);
        // Views are in page order, so "<=" gives a tie to the later page: at x -665 pages 1 and 2
        // are both 665 away and page 2 wins.
        if (distance <= best) {
            best = distance;
            nearest = view->page;
        }
    }
    if (nearest == focusPage) return false;
    Settle(nearest);
    return true;
}

void TextbookStripHost::ShowNeigborPage(bool isPrevious) {
    const int target = focusPage + (isPrevious ? -1 : 1);
    // A turn beyond either end changes nothing, not even the zoom.
    if (target < 1 || target > pageCount) return;
    if (strip) strip->StopMovement();
    if (ScrollPageInfo* view = GetLoadedScrollPageInfo(focusPage)) view->EndAndResetZoom();
    focusPage = target;
}

void TextbookStripHost::OnPointerDown() {
    ++presses;
    thumbnailPanelShown = false;
}

void TextbookStripHost::Update() {
    if (isBookViewDragging || !content) return;
    const float x = StripX(), target = GetXPosOfPage(focusPage), d = std::fabs(x - target);
    // The rate is 7 near the target, 6 half a step away and 5 a full step away; from there it
    // rises again, and the clamp holds it at 7.
    const float speed = 5 + 2 * std::clamp(std::fabs(1 - d / Step()), 0.0f, 1.0f);
    // Moving by a share of the remaining distance would not land exactly, so the last point is
    // closed with a jump.
    if (d <= 1) {
        SetStripX(target);
    } else {
        const auto dt = static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
        // The cap stops a long frame from overshooting: 0.2 s at rate 7 would be 1.4 times the
        // distance.
        SetStripX(x + (target - x) * std::min(1.0f, dt * speed));
    }
}

}  // namespace tw::screens::testing
