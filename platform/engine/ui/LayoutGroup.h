// Layout groups place their active children (those with a rect transform and no ignoreLayout) inside
// their own rect less padding, and tell their parents the size that needs. The vertical and
// horizontal groups stack children by their preferred sizes (controlling the children's sizes when
// asked, sharing extra room among flexible children), the grid puts them in cells. Owned by its game
// object; main thread only; laid out by the UI system once a frame or by LayoutRebuilder at once.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/LayoutSource.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextAnchor.h"

namespace tw::engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutSource {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }

    // A layout pass's inputs in two steps: the children gathered (before the subtree's own inputs),
    // then the totals along an axis (0: x) from those children.
    const std::vector<RectTransform*>& GatherChildren(const RectTransform& rect);
    void CalculateGatheredAlongAxis(int axis) { CalculateAlongAxis(axis); }

    // Place the children along one axis; called after the inputs of that axis.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    virtual void CalculateAlongAxis(int axis) = 0;
    void SetInputs(int axis, float min, float preferred, float flexible);
    // Offset from the start edge (left, top) for content of this size on the axis, by alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    float RectSize(int axis) const;
    // `parent` is the children's MeasureParent(), taken once for all of them.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                                  const RectTransform::ParentMeasure& parent);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float position,
                                          const RectTransform::ParentMeasure& parent);
    // The children's parent measured for a pass over them (none without children).
    RectTransform::ParentMeasure MeasureChildrensParent() const;

    std::vector<RectTransform*> children;  // gathered by the horizontal pass; valid during a rebuild

private:
    float totalMin[2] = {0, 0};
    float totalPreferred[2] = {0, 0};
    float totalFlexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

    float spacing = 0;
    bool childControlWidth = true;  // sets the children's widths (else uses them as they are)
    bool childControlHeight = true;
    bool childForceExpandWidth = true;  // children share extra room as if flexible
    bool childForceExpandHeight = true;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}
    void CalculateAlongAxis(int axis) override;

private:
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

protected:
    void CalculateAlongAxis(int axis) override;

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace tw::engine
