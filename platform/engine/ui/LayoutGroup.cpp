/*
 * Arranges a widget's child rects in a row, a column or a grid, one axis at a time. The
 * CalculateLayoutInput methods gather the children and store the group's min, preferred and
 * flexible totals through SetInputs; SetChildrenAlongAxis and SetCellsAlongAxis then place those
 * same children, so an axis has to be calculated before it is set. The width has to be settled
 * before the vertical calculation, because a grid with no fixed count derives its rows from it.
 * Positions are insets from the parent's left and top edges, padding included.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

namespace {
RectTransform::Axis AxisOf(int axis) {
    return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}
float Along(Vec2 value, int axis) { return axis == 0 ? value.x : value.y; }
}  // namespace

void LayoutGroup::OnEnable() { UiSystem::Get().AddLayoutController(*this); }

void LayoutGroup::OnDisable() {
    // Looks the system up and accepts null, so disabling works when there is no UiSystem to leave.
    if (auto* ui = Engine::Current().FindExtension<UiSystem>()) ui->RemoveLayoutController(*this);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    // The cast gives both branches type void. Without a rect transform the list is emptied, so no
    // pointers from an earlier pass remain in it.
    rect ? (void)GatherChildren(*rect) : children.clear();
    CalculateAlongAxis(0);
}

void LayoutGroup::CalculateLayoutInputVertical() {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    // Gathered again rather than reused from the horizontal pass, so the list is current for this
    // axis as well.
    rect ? (void)GatherChildren(*rect) : children.clear();
    CalculateAlongAxis(1);
}

const std::vector<RectTransform*>& LayoutGroup::GatherChildren(const RectTransform& rect) {
    LayoutRebuilder::LayoutChildren(rect, children);
    return children;
}

void LayoutGroup::SetInputs(int axis, float min, float preferred, float flexible) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::RectSize(int axis) const {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    return rect ? Along(rect->Size(), axis) : 0;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// Shares the space left over by the alignment fraction and adds the leading padding. With size
// 200, padding 10 on both sides, 100 required and fraction 0.5, the surplus is 80 and the start 10
// + 40 = 50. A negative surplus moves the start back by the same fraction, so centred content
// overflows on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    float surplus = RectSize(axis) - requiredSpace;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                                    const RectTransform::ParentMeasure& parent) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size, parent);
}

// Moves the child and passes its present size delta as the size, for children whose size the group
// does not control.
void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float position,
                                            const RectTransform::ParentMeasure& parent) {
    SetChildAlongAxis(child, axis, position, Along(child.SizeDelta(), axis), parent);
}

RectTransform::ParentMeasure LayoutGroup::MeasureChildrensParent() const {
    // The children all hang under this object, so they share one parent rect and its measure.
    return children.empty() ? RectTransform::ParentMeasure{} : children.front()->MeasureParent();
}

// A child the group does not control reports its size delta as both min and preferred, so it
// neither shrinks nor grows by itself. Force expand raises flexible to at least 1 in either case,
// which widens the child's cell even when the child keeps its size.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (controlSize) {
        min = LayoutRebuilder::MinSize(child, AxisOf(axis));
        preferred = LayoutRebuilder::PreferredSize(child, AxisOf(axis));
        flexible = LayoutRebuilder::FlexibleSize(child, AxisOf(axis));
    } else {
        min = Along(child.SizeDelta(), axis);
        preferred = min;
        flexible = 0;
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis) {
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when this axis runs across the stacking direction: a vertical group at axis 0 gives
    // true != false, at axis 1 true != true. Across, the largest child decides the total; along,
    // the children add up.
    bool alongOtherAxis = vertical != (axis == 1);
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added a gap after the last child too. Three children of 50 with spacing 10 and
        // padding 20 in all come to 200, less 10 = 190.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Preferred is raised to min where needed, which keeps the interpolation range in
    // SetChildrenAlongAxis from being negative.
    SetInputs(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = RectSize(axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = vertical != (axis == 1);
    float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // Measured once and shared by the placements below, since the children have the same parent.
    const RectTransform::ParentMeasure parent = MeasureChildrensParent();
    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A child fills the inner space but stops at its preferred size unless it is flexible:
            // with 200 inside, min 50 and preferred 120 it gets 120, or 200 when flexible. If min
            // exceeds the inner space, min wins and the child overflows.
            float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, parent);
            } else {
                // The child keeps its size and is aligned within its cell: 60 in a cell of 100 at
                // fraction 0.5 is shifted by 20.
                float offsetInCell = (required - Along(child->SizeDelta(), axis)) * alignment;
                SetChildPositionAlongAxis(*child, axis, start + offsetInCell, parent);
            }
        }
        return;
    }
    float position = axis == 0 ? padding.left : padding.top;
    float totalPreferredSize = axis == 0 ? PreferredWidth() : PreferredHeight();
    float totalMinSize = axis == 0 ? MinWidth() : MinHeight();
    float totalFlexibleSize = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferredSize;
    if (surplus > 0) {
        if (totalFlexibleSize == 0) {
            // No child can take the surplus, so the whole row or column is aligned instead.
            // Padding is taken off because StartOffset adds it again.
            position = StartOffset(
                axis, totalPreferredSize - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        } else {
            // Surplus per unit of flexible: 100 left over with children of 1 and 3 gives 25, so
            // they grow by 25 and 75.
            flexibleMultiplier = surplus / totalFlexibleSize;
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero; the factor then stays 0. Otherwise it tells how far the
    // children get from min to preferred: size 150 between 100 and 200 gives 0.5. Below the total
    // min it is held at 0, and the children overflow.
    if (totalMinSize != totalPreferredSize) {
        minMaxLerp = std::clamp((size - totalMinSize) / (totalPreferredSize - totalMinSize), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize, parent);
        } else {
            float offsetInCell = (childSize - Along(child->SizeDelta(), axis)) * alignment;
            SetChildPositionAlongAxis(*child, axis, position + offsetInCell, parent);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child still takes
        // up its full share.
        position += childSize + spacing;
    }
}

void GridLayoutGroup::CalculateAlongAxis(int axis) {
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == Constraint::FixedRowCount) {
            // Rounds up to whole columns: 7 children in 3 rows need 3. The 0.001 keeps a float
            // error just above a whole number from adding a column.
            minColumns = preferredColumns = static_cast<int>(
                std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f));
        } else {
            // Prefers a roughly square grid, 4 columns for 10 children, while the minimum stays at
            // one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        // Each column counts one gap and the last is taken off: 3 columns of 100 with spacing 10
        // give 330 - 10 = 320 plus padding.
        SetInputs(
            0, padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
            padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) -
                spacing.x,
            -1);
        return;
    }
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Adding one spacing makes up for the last column having no gap after it: in 320 with
        // cells of 100 and spacing 10, 330 / 110 gives 3 columns. The 0.001 keeps an exact fit
        // from rounding down.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((RectSize(0) - padding.Horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    float space = padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetInputs(1, space, space, -1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(children.size());
    const RectTransform::ParentMeasure parent = MeasureChildrensParent();
    if (axis == 0) {
        // Sizes only; the positions need both axes and are set with the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1}, parent);
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    // The clamps below have 1 as lower and count as upper bound, which std::clamp allows only when
    // count is at least 1.
    if (count == 0) return;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float size, float padded, float cell, float gap) {
            // With no positive step the number of cells has no bound. This large value is clamped
            // down later and leaves room in an int for count + perMainAxis - 1.
            if (cell + gap <= 0) return 1 << 30;
            return std::max(1, static_cast<int>(std::floor((size - padded + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(RectSize(0), padding.Horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(RectSize(1), padding.Vertical(), cellSize.y, spacing.y);
    }
    // The remainder mirrors columns and the quotient mirrors rows: value 2 gives cornerX 0 and
    // cornerY 1, so filling starts at the bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis == StartAxis::Horizontal) {
        perMainAxis = cellCountX;
        // Counts only the columns in use, so that two children in a three-column grid are aligned
        // as a block two cells wide.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, (count + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, (count + perMainAxis - 1) / perMainAxis);
    }
    Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                  static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // Child 3 with 3 cells per line lands at x 0, y 1 when filling along rows, and at x 1, y 0
        // when filling along columns.
        int x = startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the columns in use: with 3 of them, x 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x,
                          parent);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y,
                          parent);
    }
}

}  // namespace tw::engine
