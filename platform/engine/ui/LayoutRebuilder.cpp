#include "platform/engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Text.h"

namespace tw::engine {

namespace {

enum class Pass { Horizontal, Vertical };

// What a component's class is to layout. A layout walk asks it of every component on every widget it
// visits, and the cast that answers it searches the whole class tree (when it fails, as it mostly
// does, and for the cross-cast of a hit); a class's bases never change, so each class is cast once and
// then known by its type, the usual sources of a final class reached by a plain cast.
using SourceCast = LayoutSource* (*)(Component&);
struct LayoutKind {
    SourceCast source = nullptr;  // null: not a source
    bool group = false;
    bool fitter = false;
    // Works out inputs when asked (a group, or a source of a class not known here); the known
    // sizes-only sources keep their base's no-op (checked below), so a walk need not ask them.
    bool inputs = false;
};

template <class T>
LayoutSource* Exactly(Component& component) {
    return static_cast<T*>(&component);
}
LayoutSource* AnySource(Component& component) { return dynamic_cast<LayoutSource*>(&component); }

// A class that does not declare its own input steps names its base's: the member pointer's class.
template <class T>
constexpr bool kNoInputSteps =
    std::is_same_v<decltype(&T::CalculateLayoutInputHorizontal), void (LayoutSource::*)()> &&
    std::is_same_v<decltype(&T::CalculateLayoutInputVertical), void (LayoutSource::*)()>;
static_assert(kNoInputSteps<Image> && kNoInputSteps<Text> && kNoInputSteps<LayoutElement>,
              "a source that works out inputs must be marked as doing so");

[[gnu::noinline]] LayoutKind KindOfClass(const Component& component) {
    const std::type_info& type = typeid(component);
    LayoutKind kind;
    kind.group = dynamic_cast<const LayoutGroup*>(&component) != nullptr;
    kind.fitter = type == typeid(ContentSizeFitter);
    if (type == typeid(Image)) {
        kind.source = &Exactly<Image>;
    } else if (type == typeid(Text)) {
        kind.source = &Exactly<Text>;
    } else if (type == typeid(LayoutElement)) {
        kind.source = &Exactly<LayoutElement>;
    } else if (type == typeid(GridLayoutGroup)) {
        kind.source = &Exactly<GridLayoutGroup>;
    } else if (type == typeid(VerticalLayoutGroup)) {
        kind.source = &Exactly<VerticalLayoutGroup>;
    } else if (type == typeid(HorizontalLayoutGroup)) {
        kind.source = &Exactly<HorizontalLayoutGroup>;
    } else if (dynamic_cast<const LayoutSource*>(&component)) {
        kind.source = &AnySource;
    }
    kind.inputs = kind.source && (kind.group || kind.source == &AnySource);
    return kind;
}

LayoutKind KindOf(const Component& component) {
    struct Slot {
        const std::type_info* type = nullptr;
        LayoutKind kind;
    };
    constexpr std::size_t kSlots = 128;  // far more classes than a scene has; a full table casts every time
    thread_local std::array<Slot, kSlots> known{};
    thread_local std::size_t filled = 0;
    const std::type_info* type = &typeid(component);
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (std::size_t probe = 0; probe < kSlots && known[at].type; ++probe, at = (at + 1) % kSlots) {
        if (known[at].type == type) return known[at].kind;
    }
    const LayoutKind kind = KindOfClass(component);
    if (filled < kSlots * 3 / 4 && !known[at].type) {
        known[at] = {type, kind};
        ++filled;
    }
    return kind;
}

// What one look over an object's components finds of each kind (any, destroyed or not, enabled or not).
struct KindsOn {
    bool group = false;
    bool fitter = false;
    bool inputs = false;
};

KindsOn KindsOf(const GameObject& object) {
    KindsOn found;
    for (Component* component : object.Components()) {
        const LayoutKind kind = KindOf(*component);
        found.group |= kind.group;
        found.fitter |= kind.fitter;
        found.inputs |= kind.inputs;
    }
    return found;
}

// The general lookup decides among the groups (the first not being destroyed).
LayoutGroup* EnabledGroupAmong(const GameObject& object, const KindsOn& kinds) {
    if (!kinds.group) return nullptr;
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    return group && group->Enabled() ? group : nullptr;
}

LayoutGroup* EnabledGroup(const GameObject& object) {
    for (Component* component : object.Components()) {
        if (KindOf(*component).group) return EnabledGroupAmong(object, {.group = true});
    }
    return nullptr;
}

template <class Visit>
void ForEachSource(const GameObject& object, Visit visit) {
    for (Component* component : object.Components()) {
        if (SourceCast cast = KindOf(*component).source; cast && component->Enabled())
            visit(*cast(*component));
    }
}

void CalculateInputs(RectTransform& rect, Pass pass) {
    const GameObject& owner = rect.Owner();
    if (!owner.ActiveInHierarchy()) return;
    const KindsOn kinds = KindsOf(owner);
    LayoutGroup* group = EnabledGroupAmong(owner, kinds);
    if (group) {
        // The group's children are gathered once for the walk and its own totals: working out the
        // inputs below changes no object's activity, components or layout flags.
        for (RectTransform* child : group->GatherChildren(rect)) CalculateInputs(*child, pass);
    }
    if (!kinds.inputs) return;
    const int axis = pass == Pass::Horizontal ? 0 : 1;
    for (Component* component : owner.Components()) {
        const LayoutKind kind = KindOf(*component);
        if (!kind.inputs || !component->Enabled()) continue;
        if (component == group) {
            group->CalculateGatheredAlongAxis(axis);
        } else if (pass == Pass::Horizontal) {
            kind.source(*component)->CalculateLayoutInputHorizontal();
        } else {
            kind.source(*component)->CalculateLayoutInputVertical();
        }
    }
}

void Control(RectTransform& rect, Pass pass) {
    const GameObject& owner = rect.Owner();
    if (!owner.ActiveInHierarchy()) return;
    const KindsOn kinds = KindsOf(owner);
    auto* fitter = kinds.fitter ? owner.GetComponent<ContentSizeFitter>() : nullptr;
    if (fitter && !fitter->Enabled()) fitter = nullptr;
    LayoutGroup* group = EnabledGroupAmong(owner, kinds);
    if (!fitter && !group) return;
    // The rect's own size first, then its children's places within it.
    if (fitter) pass == Pass::Horizontal ? fitter->SetLayoutHorizontal() : fitter->SetLayoutVertical();
    if (group) pass == Pass::Horizontal ? group->SetLayoutHorizontal() : group->SetLayoutVertical();
    for (GameObject* child : owner.Children()) {
        if (auto* childRect = child->GetComponent<RectTransform>()) Control(*childRect, pass);
    }
}

float Property(const RectTransform& rect, float (LayoutSource::*getter)() const, float fallback) {
    float value = fallback;
    int bestPriority = INT_MIN;
    ForEachSource(rect.Owner(), [&](LayoutSource& source) {
        int priority = source.LayoutPriority();
        if (priority < bestPriority) return;
        float said = (source.*getter)();
        if (said < 0) return;
        if (priority > bestPriority) {
            value = said;
            bestPriority = priority;
        } else if (said > value) {
            value = said;
        }
    });
    return value;
}

bool Horizontal(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal; }

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    CalculateInputs(root, Pass::Horizontal);
    Control(root, Pass::Horizontal);
    CalculateInputs(root, Pass::Vertical);
    Control(root, Pass::Vertical);
}

RectTransform* LayoutRebuilder::LayoutRootOf(const Component& controller) {
    RectTransform* root = controller.Owner().GetComponent<RectTransform>();
    if (!root) return nullptr;
    for (GameObject* parent = root->Owner().Parent(); parent && EnabledGroup(*parent);
         parent = parent->Parent()) {
        RectTransform* parentRect = parent->GetComponent<RectTransform>();
        if (!parentRect) break;
        root = parentRect;
    }
    return root;
}

std::vector<RectTransform*> LayoutRebuilder::LayoutChildren(const RectTransform& rect) {
    std::vector<RectTransform*> children;
    LayoutChildren(rect, children);
    return children;
}

void LayoutRebuilder::LayoutChildren(const RectTransform& rect, std::vector<RectTransform*>& out) {
    out.clear();
    for (GameObject* child : rect.Owner().Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        auto* childRect = child->GetComponent<RectTransform>();
        if (!childRect) continue;
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->ignoreLayout) continue;
        out.push_back(childRect);
    }
}

float LayoutRebuilder::MinSize(const RectTransform& rect, RectTransform::Axis axis) {
    return Property(rect, Horizontal(axis) ? &LayoutSource::MinWidth : &LayoutSource::MinHeight, 0);
}

float LayoutRebuilder::PreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
    float preferred =
        Property(rect, Horizontal(axis) ? &LayoutSource::PreferredWidth : &LayoutSource::PreferredHeight, 0);
    return std::max(MinSize(rect, axis), preferred);
}

float LayoutRebuilder::FlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
    return Property(rect, Horizontal(axis) ? &LayoutSource::FlexibleWidth : &LayoutSource::FlexibleHeight, 0);
}

}  // namespace tw::engine
