#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content gives when pulled past its end: less and less, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// The critically damped spring of game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

bool IsBelow(const GameObject& object, const GameObject& above) {
    for (const GameObject* level = object.Parent(); level; level = level->Parent()) {
        if (level == &above) return true;
    }
    return false;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    return Owner().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() { UpdateBounds(content.Get()); }

bool ScrollRect::UpdateBounds(RectTransform* moved) {
    RectTransform* view = ViewRect();
    measuredView = {};
    if (!view) return false;
    // The bounds follow from the rects' values and placements up both chains, each write of which
    // moves its transform's mark, and from which rect is whose parent. That changes only with the
    // hierarchy's version, or while a destroy is under way: one requested (pending until the frame
    // ends) or being applied (the whole subtree is flagged first).
    const Engine& engine = Engine::Current();
    const std::uint64_t contentStamp = moved ? moved->GetTransform().PlacementStamp() : 0;
    const bool settled =
        !engine.DestroyMayReach(view->Owner()) && !(moved && engine.DestroyMayReach(moved->Owner()));
    // Content hanging below the view: its stamp is the largest mark up a chain that holds the view's,
    // so it moves with every mark the view's would (marks only grow), and the view's is not asked.
    const MeasuredFrom& last = measuredFrom;
    if (settled && last.view == view && last.content == moved &&
        last.hierarchy == engine.HierarchyVersion() && last.contentStamp == contentStamp &&
        (last.contentBelowView || last.viewStamp == view->GetTransform().PlacementStamp())) {
        measuredView = keptView;
        return true;
    }
    ++measures;
    const std::uint64_t viewStamp = view->GetTransform().PlacementStamp();
    measuredFrom = {view,
                    moved,
                    viewStamp,
                    contentStamp,
                    engine.HierarchyVersion(),
                    moved && IsBelow(moved->Owner(), view->Owner())};
    // Content placed right under the view (the usual case) is placed from the view's measure, kept
    // for the calls that follow.
    const Vec2 viewSize = view->Size();
    if (moved && moved->ParentRect() == view) measuredView = {view, viewSize, view->RectOfSize(viewSize)};
    keptView = measuredView;
    Rect viewRect = view->RectOfSize(viewSize);
    viewBounds = {viewRect.Min(), viewRect.Max()};
    if (!moved) {
        contentBounds = {};
        return false;
    }
    // The view's world placement, found once for all four corners (the transform keeps it while its
    // stamp stays, so a content moved leaves it). Content right under the view is sized from the
    // view's size just measured, which is what its own walk up the chain would find, to the bit.
    const Transform::WorldPlacement viewWorld = view->GetTransform().World();
    std::array<Vec3, 4> corners;
    if (measuredView.rect) {
        const Transform::WorldPlacement placed = moved->GetTransform().World();
        corners =
            moved->WorldCornersAt(placed.position, placed.rotation, placed.scale, moved->SizeIn(viewSize));
    } else {
        corners = moved->GetWorldCorners();
    }
    Box box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
            {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vec3& corner : corners) {
        const Vec3 local = viewWorld.ToLocal(corner);
        box.min = {std::min(box.min.x, local.x), std::min(box.min.y, local.y)};
        box.max = {std::max(box.max.x, local.x), std::max(box.max.y, local.y)};
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Vec2 size = box.Size();
    Vec2 centre = (box.min + box.max) * 0.5f;
    Vec2 pivot = moved->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewBounds.Size(), axis) - At(size, axis);
        if (excess > 0) {
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewBounds.Size(), axis);
        }
    }
    contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
    return false;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds.min + delta, max = contentBounds.max + delta;
    if (horizontal) {
        float maxOffset = viewBounds.max.x - max.x, minOffset = viewBounds.min.x - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float maxOffset = viewBounds.max.y - max.y, minOffset = viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    Vec2 current = moved->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    moved->SetAnchoredPosition(position);
    UpdateBounds(moved);
}

Vec2 ScrollRect::MeasuredContentPosition(const RectTransform& moved) const {
    return measuredView.rect ? moved.AnchoredPositionIn(measuredView) : moved.AnchoredPosition();
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    float hidden = At(contentBounds.Size(), axis) - At(viewBounds.Size(), axis);
    if (hidden <= 0.001f) return At(viewBounds.min, axis) > At(contentBounds.min, axis) ? 1.0f : 0.0f;
    return (At(viewBounds.min, axis) - At(contentBounds.min, axis)) / hidden;
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    return NormalizedOnAxis(0);
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    return NormalizedOnAxis(1);
}

Vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    UpdateBounds(moved);
    float hidden = At(contentBounds.Size(), axis) - At(viewBounds.Size(), axis);
    float contentMin = At(viewBounds.min, axis) - value * hidden;
    Vec2 position = MeasuredContentPosition(*moved);
    float target = At(position, axis) + contentMin - At(contentBounds.min, axis);
    if (std::fabs(At(position, axis) - target) > 0.01f) {
        At(position, axis) = target;
        if (measuredView.rect) {
            moved->SetAnchoredPositionIn(measuredView, position);
        } else {
            moved->SetAnchoredPosition(position);
        }
        At(velocity, axis) = 0;
        UpdateBounds(moved);
    }
}

bool ScrollRect::PointerInView(Vec2 screen, Vec2& local) const {
    RectTransform* view = ViewRect();
    return view && UiSystem::Get().ScreenPointToLocalPoint(*view, screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerEventData::Button::Left) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From the press, so the content keeps up with the finger over the drag threshold too.
    if (!PointerInView(data.pressPosition, pointerStart)) return;
    contentStart = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Vec2 local;
    if (!dragging || data.button != PointerEventData::Button::Left || !PointerInView(data.position, local))
        return;
    UpdateBounds();
    Vec2 position = contentStart + (local - pointerStart);
    Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == PointerEventData::Button::Left) dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // wheel away from the user shows what lies above
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* moved = content.Get();
    if (!moved) return;
    const bool kept = UpdateBounds(moved);
    // At rest on the same bounds with the same settings: nothing moves or is reported (the spring-back
    // that alone sets a velocity does not run at rest).
    if (kept && rest.held && rest.measure == measures && rest.movementType == movementType &&
        rest.horizontal == horizontal && rest.vertical == vertical) {
        return;
    }
    rest.held = false;
    Vec2 offset = CalculateOffset({});
    float deltaTime = static_cast<float>(Engine::Current().GetTime().UnscaledDeltaTime());
    if (!dragging && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vec2 position = moved->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity, deltaTime);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity, axis) = speed;
            } else {
                At(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - moved->AnchoredPosition());
        SetContentAnchoredPosition(position);
        offset = CalculateOffset({});
    }
    if (viewBounds != previousView || contentBounds != previousContent ||
        MeasuredContentPosition(*moved) != previousPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(NormalizedPosition());
        previousView = viewBounds;
        previousContent = contentBounds;
        previousPosition = moved->AnchoredPosition();
    } else if (offset == Vec2{} && velocity == Vec2{}) {
        rest = {true, measures, movementType, horizontal, vertical};
    }
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        float content = At(contentBounds.Size(), axis);
        bar->SetSize(content > 0 ? (At(viewBounds.Size(), axis) - std::fabs(At(offset, axis))) / content : 1);
        bar->SetValueWithoutNotify(axis == 0 ? HorizontalNormalizedPosition() : VerticalNormalizedPosition());
    }
}

void ScrollRect::SetScrollbars(Scrollbar* horizontalBar, Scrollbar* verticalBar) {
    if (Scrollbar* old = horizontalScrollbar.Get()) old->onValueChanged.RemoveListener(horizontalListener);
    if (Scrollbar* old = verticalScrollbar.Get()) old->onValueChanged.RemoveListener(verticalListener);
    horizontalScrollbar = Ref<Scrollbar>(horizontalBar);
    verticalScrollbar = Ref<Scrollbar>(verticalBar);
    Ref<ScrollRect> self(this);
    if (horizontalBar) {
        horizontalListener = horizontalBar->onValueChanged.AddListener(
            WeakCallback(self, &ScrollRect::SetHorizontalNormalizedPosition));
    }
    if (verticalBar) {
        verticalListener = verticalBar->onValueChanged.AddListener(
            WeakCallback(self, &ScrollRect::SetVerticalNormalizedPosition));
    }
    UpdateBounds();
    UpdateScrollbars(CalculateOffset({}));
}

Scrollbar* ScrollRect::HorizontalScrollbar() const { return horizontalScrollbar.Get(); }
Scrollbar* ScrollRect::VerticalScrollbar() const { return verticalScrollbar.Get(); }

}  // namespace tw::engine
