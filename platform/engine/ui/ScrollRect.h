// A scroll view: content moved inside a viewport by dragging and by the wheel, clamped or springing
// back (elastic) at the ends, with no inertia: the content stops when the drag ends. Normalised
// positions run 0..1 (0 left / bottom, 1 right / top); content that fits its view reads 0, with a
// scroll bar of size 1. Keeps optional scroll bars in step. Owned by its game object; main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {

class Scrollbar;

class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Vec2 NormalizedPosition();
    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }
    bool IsDragging() const { return dragging; }
    // Ends a spring-back in progress.
    void StopMovement() { velocity = {}; }
    // Links scroll bars (either may be none); they follow the content and move it when dragged.
    void SetScrollbars(Scrollbar* horizontalBar, Scrollbar* verticalBar);
    Scrollbar* HorizontalScrollbar() const;
    Scrollbar* VerticalScrollbar() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rect when none
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds the spring-back takes, roughly
    float scrollSensitivity = 30;  // pixels per wheel notch
    Event<Vec2> onValueChanged;    // the normalised position, after each change

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
        friend bool operator==(const Box&, const Box&) = default;
    };
    RectTransform* ViewRect() const;
    // Measures both bounds when what they are measured from changed since they were last measured.
    void UpdateBounds();
    // The same with the content already resolved (nothing run since); true when the bounds were kept.
    bool UpdateBounds(RectTransform* moved);
    // The content's anchored position; called right after UpdateBounds, with nothing run between, it
    // is measured from the view's size found there when the content is right under the view.
    Vec2 MeasuredContentPosition(const RectTransform& moved) const;
    // The normalised position on the axis from the bounds as last measured.
    float NormalizedOnAxis(int axis) const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdateScrollbars(Vec2 offset);
    bool PointerInView(Vec2 screen, Vec2& local) const;

    Box viewBounds, contentBounds;  // in the viewport's local space
    Box previousView, previousContent;
    // What the bounds were last measured from: the two rects, their placement stamps and the
    // engine's hierarchy version; and whether the content then hung below the view's object.
    struct MeasuredFrom {
        const RectTransform* view = nullptr;
        const RectTransform* content = nullptr;
        std::uint64_t viewStamp = 0, contentStamp = 0;
        std::uint64_t hierarchy = ~std::uint64_t{0};
        bool contentBelowView = false;
    };
    MeasuredFrom measuredFrom;
    // The last UpdateBounds' view, as the content's parent, when the content is right under it (none:
    // no rect); `keptView` is the one of the last measure.
    RectTransform::ParentMeasure measuredView, keptView;
    Vec2 previousPosition;
    // Re-measures of the bounds so far, and the last late update that found the view at rest (no
    // offset, no spring-back, nothing to report) with what that depended on beyond the bounds: while
    // the bounds stay as measured then and these hold, each late update finds the same and does nothing.
    std::uint64_t measures = 0;
    struct Rest {
        bool held = false;
        std::uint64_t measure = 0;
        MovementType movementType = MovementType::Elastic;
        bool horizontal = false, vertical = false;
    };
    Rest rest;
    Vec2 velocity;  // of the spring-back only
    Vec2 pointerStart, contentStart;
    bool dragging = false;
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
    int horizontalListener = 0, verticalListener = 0;
};

}  // namespace tw::engine
