// The rectangle a widget occupies inside its parent's rectangle: anchors (fractions of the parent's
// rect), a pivot (fraction of its own rect), the size beyond the anchors and the pivot's position
// relative to the anchors. The game object's Transform stays the truth for position, rotation and
// scale: the anchored position is read from and written to its local position, so moving a widget
// in world space and laying it out agree. Changing a rect keeps the anchored positions of the widgets
// under it, as a parent resize does. Owned by its game object; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Math.h"

namespace tw::engine {

class GameObject;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // A new game object with a rect transform under `parent` (null for a root).
    static RectTransform& Create(std::string name, GameObject* parent = nullptr);
    static RectTransform& Create(std::string name, GameObject& parent) {
        return Create(std::move(name), &parent);
    }
    static RectTransform& Create(std::string name, RectTransform& parent);

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 SizeDelta() const { return sizeDelta; }
    Vec2 AnchoredPosition() const;
    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    // Each keeps the anchored position and the size delta, as an engine's rect transform does.
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    // Sets the size along one axis whatever the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);
    // Anchors this rect to one edge of its parent, `inset` in from it and `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors and pivot together, with a size and position: the usual way to place a new widget.
    void Place(Vec2 anchor, Vec2 newPivot, Vec2 size, Vec2 anchoredPosition);
    // Fills the parent: anchors 0..1, no size delta, centred.
    void Stretch();

    // The parent rect, its size and its rect, as the steps of a change read them. A change to a rect
    // alters none of them, and siblings share them, so a layout changing several siblings in a row
    // measures once and hands the measure to these (the same steps as the calls above, to the bit).
    struct ParentMeasure {
        RectTransform* rect = nullptr;
        Vec2 size;
        Rect box;
    };
    ParentMeasure MeasureParent() const;
    void SetAnchors(Vec2 min, Vec2 max, const ParentMeasure& parent);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size, const ParentMeasure& parent);
    void Place(Vec2 anchor, Vec2 newPivot, Vec2 size, Vec2 anchoredPosition, const ParentMeasure& parent);

    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The same once the world placement and the own size are known, to the bit.
    std::array<Vec3, 4> WorldCornersAt(Vec3 position, Quat rotation, Vec3 scale, Vec2 size) const;
    RectTransform* ParentRect() const;
    // The steps of Size and GetRect once the parent's size or the own size is known, to the bit.
    Vec2 SizeIn(Vec2 parentSize) const;
    Rect RectOfSize(Vec2 size) const;
    // AnchoredPosition and SetAnchoredPosition with the parent measured, to the bit.
    Vec2 AnchoredPositionIn(const ParentMeasure& parent) const;
    void SetAnchoredPositionIn(const ParentMeasure& parent, Vec2 value);

private:
    Vec2 MeasuredSize() const;     // Size walked up the parents, nothing kept
    Vec2 AnchorReference() const;  // where the pivot sits for a zero anchored position, in parent space
    // The step of AnchorReference once the parent's rect is known.
    Vec2 ReferenceIn(const Rect& parentRect) const;
    void WriteAnchoredPosition(Vec2 value);
    Vec2 ReferenceAt(const ParentMeasure& parent) const;  // AnchorReference, the parent measured
    void WriteLocalXY(Vec2 value);
    // The one write of the four values below. What the rect and those under it measure follows from
    // them, so a change moves the transform's change mark, as a placement write does; the same values
    // again (bit for bit) leave it.
    void WriteValues(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newPivot, Vec2 newSizeDelta);
    template <class Change>
    void ChangeKeepingAnchoredPositions(Change change);
    template <class Change>
    void ChangeKeepingAnchoredPositions(const ParentMeasure& parent, Change change);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    // The size as last measured, and what it was measured from: this transform's stamp (which every
    // value write up the chain moves) and the hierarchy's version (which rect is whose parent).
    mutable Vec2 keptSize;
    mutable std::uint64_t keptStamp = 0;  // 0: nothing kept (marks start at 1)
    mutable std::uint64_t keptVersion = 0;
};

}  // namespace tw::engine
