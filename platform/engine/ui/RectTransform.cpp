#include "platform/engine/ui/RectTransform.h"

#include <cstring>
#include <typeinfo>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace tw::engine {

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The general lookup, kept apart so that the usual case below stays small enough to go inline into
// the size walk.
[[gnu::noinline]] RectTransform* FirstRectOf(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

inline RectTransform* ParentRectOf(const RectTransform& rect) {
    GameObject* parent = rect.Owner().Parent();
    if (!parent) return nullptr;
    // Asked up the whole chain for every size and corner, many times a frame. A widget's rect is its
    // first component, known by its exact type (the class is final) more cheaply than the cast the
    // general lookup makes; only a live one is taken so, since only that lookup sees a destroy begun.
    const std::vector<Component*>& components = parent->Components();
    Component* first = components.empty() ? nullptr : components.front();
    if (first && typeid(*first) == typeid(RectTransform) && first->IsActiveAndEnabled()) {
        return static_cast<RectTransform*>(first);
    }
    return FirstRectOf(*parent);
}

// A rect below the one changed, as a change keeps its anchored position.
struct Below {
    RectTransform* rect = nullptr;
    int up = -1;          // the entry of the rect it was found under (-1: the rect changed)
    bool direct = false;  // that rect is its parent rect; a change to a rect's values leaves this as it is
    Vec2 anchored, size;
};

// One list reused from change to change: a change takes it and gives it back, so one made while
// another runs (none is) would take an empty list of its own.
std::vector<Below>& SpareBelow() {
    thread_local std::vector<Below> spare;
    return spare;
}

// The rects below `rect`, depth first.
void CollectBelow(RectTransform& rect, int parent, std::vector<Below>& out) {
    // The children share their parent object, so they share their parent rect: it is looked up once.
    int direct = -1;  // not looked up yet
    for (GameObject* child : rect.Owner().Children()) {
        if (auto* childRect = child->GetComponent<RectTransform>()) {
            if (direct < 0) direct = ParentRectOf(*childRect) == &rect ? 1 : 0;
            out.push_back({childRect, parent, direct == 1, {}, {}});
            CollectBelow(*childRect, static_cast<int>(out.size()) - 1, out);
        }
    }
}
}  // namespace

RectTransform& RectTransform::Create(std::string name, GameObject* parent) {
    return GameObject::Create(std::move(name), parent).AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, RectTransform& parent) {
    return Create(std::move(name), &parent.Owner());
}

RectTransform* RectTransform::ParentRect() const { return ParentRectOf(*this); }

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::RectOfSize(Vec2 size) const {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::ReferenceIn(const Rect& parentRect) const {
    return parentRect.Min() + Mul(parentRect.Size(), Lerp(anchorMin, anchorMax, pivot));
}

Vec2 RectTransform::MeasuredSize() const {
    RectTransform* parent = ParentRectOf(*this);
    return SizeIn(parent ? parent->MeasuredSize() : Vec2{});
}

Vec2 RectTransform::Size() const {
    const Engine& engine = Engine::Current();
    const std::uint64_t stamp = GetTransform().PlacementStamp();
    const std::uint64_t version = engine.HierarchyVersion();
    if (stamp == keptStamp && version == keptVersion && !engine.DestroyMayReach(Owner())) return keptSize;
    keptSize = MeasuredSize();
    keptStamp = stamp;
    keptVersion = version;
    return keptSize;
}

Rect RectTransform::GetRect() const { return RectOfSize(Size()); }

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRectOf(*this);
    return parent ? ReferenceIn(parent->GetRect()) : Vec2{};
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3& local = GetTransform().LocalPosition();
    return Vec2{local.x, local.y} - AnchorReference();
}

Vec2 RectTransform::AnchoredPositionIn(const ParentMeasure& parent) const {
    const Vec3& local = GetTransform().LocalPosition();
    return Vec2{local.x, local.y} - ReferenceAt(parent);
}

void RectTransform::SetAnchoredPositionIn(const ParentMeasure& parent, Vec2 value) {
    WriteLocalXY(ReferenceAt(parent) + value);
}

void RectTransform::WriteAnchoredPosition(Vec2 value) { WriteLocalXY(AnchorReference() + value); }

void RectTransform::SetAnchoredPosition(Vec2 value) { WriteAnchoredPosition(value); }

RectTransform::ParentMeasure RectTransform::MeasureParent() const {
    ParentMeasure parent;
    parent.rect = ParentRectOf(*this);
    parent.size = parent.rect ? parent.rect->Size() : Vec2{};
    parent.box = parent.rect ? parent.rect->RectOfSize(parent.size) : Rect{};
    return parent;
}

Vec2 RectTransform::ReferenceAt(const ParentMeasure& parent) const {
    return parent.rect ? ReferenceIn(parent.box) : Vec2{};
}

void RectTransform::WriteLocalXY(Vec2 value) {
    Vec3 local = GetTransform().LocalPosition();
    local.x = value.x;
    local.y = value.y;
    GetTransform().SetLocalPosition(local);
}

template <class Change>
void RectTransform::ChangeKeepingAnchoredPositions(Change change) {
    ChangeKeepingAnchoredPositions(MeasureParent(), change);
}

template <class Change>
void RectTransform::ChangeKeepingAnchoredPositions(const ParentMeasure& measured, Change change) {
    // Each anchored position is measured from its parent's rect. The subtree is measured downwards,
    // each rect's size once from its parent's, in place of a walk up the whole chain for every rect
    // before and after; the arithmetic is the same, so are the positions to the bit. (A rect whose
    // parent rect is not the one it was found under is measured the general way.)
    std::vector<Below> below;
    below.swap(SpareBelow());
    below.clear();
    CollectBelow(*this, -1, below);
    const Vec2 parentSize = measured.size;
    const auto measure = [&](bool write) {
        const Vec2 ownSize = SizeIn(parentSize);
        for (Below& entry : below) {
            RectTransform& rect = *entry.rect;
            if (!entry.direct) {
                if (write) {
                    rect.WriteAnchoredPosition(entry.anchored);
                } else {
                    entry.anchored = rect.AnchoredPosition();
                }
                entry.size = rect.Size();
                continue;
            }
            const bool top = entry.up < 0;
            const RectTransform& above = top ? *this : *below[static_cast<std::size_t>(entry.up)].rect;
            const Vec2 aboveSize = top ? ownSize : below[static_cast<std::size_t>(entry.up)].size;
            const Vec2 reference = rect.ReferenceIn(above.RectOfSize(aboveSize));
            if (write) {
                rect.WriteLocalXY(reference + entry.anchored);
            } else {
                const Vec3& local = rect.GetTransform().LocalPosition();
                entry.anchored = Vec2{local.x, local.y} - reference;
            }
            entry.size = rect.SizeIn(aboveSize);
        }
    };
    const Vec3& local = GetTransform().LocalPosition();
    const Vec2 ownAnchored = Vec2{local.x, local.y} - ReferenceAt(measured);
    measure(false);
    change();
    WriteLocalXY(ReferenceAt(measured) + ownAnchored);
    measure(true);
    SpareBelow().swap(below);
}

void RectTransform::WriteValues(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newPivot, Vec2 newSizeDelta) {
    const Vec2 values[] = {newAnchorMin, newAnchorMax, newPivot, newSizeDelta};
    const Vec2 held[] = {anchorMin, anchorMax, pivot, sizeDelta};
    if (std::memcmp(values, held, sizeof(values)) == 0) return;
    anchorMin = newAnchorMin;
    anchorMax = newAnchorMax;
    pivot = newPivot;
    sizeDelta = newSizeDelta;
    GetTransform().MarkChanged();
}

void RectTransform::SetAnchorMin(Vec2 value) {
    ChangeKeepingAnchoredPositions([&] { WriteValues(value, anchorMax, pivot, sizeDelta); });
}

void RectTransform::SetAnchorMax(Vec2 value) {
    ChangeKeepingAnchoredPositions([&] { WriteValues(anchorMin, value, pivot, sizeDelta); });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) { SetAnchors(min, max, MeasureParent()); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max, const ParentMeasure& parent) {
    ChangeKeepingAnchoredPositions(parent, [&] { WriteValues(min, max, pivot, sizeDelta); });
}

void RectTransform::SetPivot(Vec2 value) {
    ChangeKeepingAnchoredPositions([&] { WriteValues(anchorMin, anchorMax, value, sizeDelta); });
}

void RectTransform::SetSizeDelta(Vec2 value) {
    if (value == sizeDelta) return;
    ChangeKeepingAnchoredPositions([&] { WriteValues(anchorMin, anchorMax, pivot, value); });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The parent is measured once, for the new size delta and for keeping the positions below.
    Vec2 delta = sizeDelta;
    const ParentMeasure parent = MeasureParent();
    if (axis == Axis::Horizontal) {
        delta.x = size - parent.size.x * (anchorMax.x - anchorMin.x);
    } else {
        delta.y = size - parent.size.y * (anchorMax.y - anchorMin.y);
    }
    if (delta == sizeDelta) return;
    ChangeKeepingAnchoredPositions(parent, [&] { WriteValues(anchorMin, anchorMax, pivot, delta); });
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // The parent is measured once for reading, keeping and writing the positions.
    SetInsetAndSizeFromParentEdge(edge, inset, size, MeasureParent());
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size,
                                                  const ParentMeasure& parent) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.0f : 0.0f;
    Vec2 anchored = AnchoredPositionIn(parent);
    ChangeKeepingAnchoredPositions(parent, [&] {
        Vec2 min = anchorMin, max = anchorMax, delta = sizeDelta;
        (vertical ? min.y : min.x) = anchor;
        (vertical ? max.y : max.x) = anchor;
        (vertical ? delta.y : delta.x) = size;
        WriteValues(min, max, pivot, delta);
    });
    float pivotOnAxis = vertical ? pivot.y : pivot.x;
    (vertical ? anchored.y : anchored.x) =
        farEdge ? -inset - size * (1 - pivotOnAxis) : inset + size * pivotOnAxis;
    WriteLocalXY(ReferenceAt(parent) + anchored);
}

void RectTransform::Place(Vec2 anchor, Vec2 newPivot, Vec2 size, Vec2 anchoredPosition) {
    Place(anchor, newPivot, size, anchoredPosition, MeasureParent());
}

void RectTransform::Place(Vec2 anchor, Vec2 newPivot, Vec2 size, Vec2 anchoredPosition,
                          const ParentMeasure& parent) {
    const auto change = [&] { WriteValues(anchor, anchor, newPivot, size); };
    // Nothing below to keep (a new widget): the own position the keep would write is overwritten
    // right after.
    if (Owner().Children().empty()) {
        change();
    } else {
        ChangeKeepingAnchoredPositions(parent, change);
    }
    WriteLocalXY(ReferenceAt(parent) + anchoredPosition);
}

void RectTransform::Stretch() {
    const ParentMeasure parent = MeasureParent();
    ChangeKeepingAnchoredPositions(parent, [&] { WriteValues({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}); });
    WriteLocalXY(ReferenceAt(parent) + Vec2{0, 0});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // The world placement found once for all four corners.
    const Transform::WorldPlacement world = GetTransform().World();
    return WorldCornersAt(world.position, world.rotation, world.scale, Size());
}

std::array<Vec3, 4> RectTransform::WorldCornersAt(Vec3 position, Quat rotation, Vec3 scale, Vec2 size) const {
    const Rect rect = RectOfSize(size);
    const Transform::WorldPlacement world{position, rotation, scale};
    return {world.ToWorld({rect.x, rect.y, 0}), world.ToWorld({rect.x, rect.y + rect.height, 0}),
            world.ToWorld({rect.x + rect.width, rect.y + rect.height, 0}),
            world.ToWorld({rect.x + rect.width, rect.y, 0})};
}

}  // namespace tw::engine
