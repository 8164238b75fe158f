/*
 * Glides a paged scroll view to a target given as a normalised position. Targets come from
 * DragEnd, through a delayed routine that picks the nearest page, or straight from NextPage and
 * PrevPage. Update does the moving while LerpH or LerpV is set and clears each flag on arrival; a
 * drag clears both at once. The routine needs the points that Start fills from screens and ends
 * early without them.
 */
#include "ui/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/PageController.h"

namespace tw::ui {
namespace {

constexpr float kArrived = 1e-4f;  // normalised distance that counts as on the target

}  // namespace

void ScrollRectSnap::Start() {
    if (!scroll) scroll = engine::Ref(Owner().GetComponent<engine::ScrollRect>());
    if (PageController* dots = pageController.Get()) {
        dots->init(screens);
        dots->setCurrentPage(0);
    }
    // One page alone has no spacing: its only point is the start.
    const float spacing = screens > 1 ? 1.0f / static_cast<float>(screens - 1) : 0.0f;
    points.clear();
    // Three screens give the points 0, 0.5 and 1.
    for (int i = 0; i < screens; ++i) points.push_back(static_cast<float>(i) * spacing);
    stepSize = spacing;
}

int ScrollRectSnap::NearestPage(float position) const {
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(points.size()); ++i) {
        // The strict comparison keeps the lower page on a tie: 0.25 lies midway between 0 and 0.5
        // and gives page 0.
        if (std::abs(points[i] - position) < std::abs(points[nearest] - position)) nearest = i;
    }
    return nearest;
}

void ScrollRectSnap::DragEnd() {
    // Drops a wait still running, so the delay counts from the latest drag end.
    StopRoutine(pendingSnap);
    pendingSnap = StartRoutine(SnapAfterDelay());
}

engine::Routine ScrollRectSnap::SnapAfterDelay() {
    co_await engine::WaitSeconds{SnapDelay};
    engine::ScrollRect* view = scroll.Get();
    if (!view || points.empty()) co_return;
    if (view->horizontal && snapInH) {
        page = NearestPage(view->HorizontalNormalizedPosition());
        targetH = points[page];
    }
    if (view->vertical && snapInV) {
        page = NearestPage(view->VerticalNormalizedPosition());
        targetV = points[page];
    }
    LerpH = true;
    LerpV = true;
    if (PageController* dots = pageController.Get()) dots->setCurrentPage(page);
}

void ScrollRectSnap::OnDrag() {
    LerpH = false;
    LerpV = false;
}

void ScrollRectSnap::NextPage() {
    // Also returns when there is one screen, which keeps the divisor below from being zero.
    if (page >= screens - 1) return;
    ++page;
    targetH = static_cast<float>(page) / static_cast<float>(screens - 1);
    LerpH = true;
}

void ScrollRectSnap::PrevPage() {
    if (page <= 0) return;
    --page;
    targetH = static_cast<float>(page) / static_cast<float>(screens - 1);
    LerpH = true;
}

void ScrollRectSnap::Update() {
    engine::ScrollRect* view = scroll.Get();
    if (!view || (!LerpH && !LerpV)) return;
    const float deltaTime = static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
    // The share of the remaining way covered this frame: elasticity 0.1 at 0.02 s gives 0.16.
    // Capped at 1, so a long frame cannot overshoot the target.
    const float factor = std::min(1.0f, view->elasticity * 80.0f * deltaTime);
    if (LerpH) {
        const float position = view->HorizontalNormalizedPosition();
        view->SetHorizontalNormalizedPosition(position + (targetH - position) * factor);
        if (std::abs(view->HorizontalNormalizedPosition() - targetH) < kArrived) LerpH = false;
    }
    if (LerpV) {
        const float position = view->VerticalNormalizedPosition();
        view->SetVerticalNormalizedPosition(position + (targetV - position) * factor);
        if (std::abs(view->VerticalNormalizedPosition() - targetV) < kArrived) LerpV = false;
    }
}

}  // namespace tw::ui
