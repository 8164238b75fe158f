#include "platform/engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"

namespace tw::engine {

namespace {

enum class Pass { Horizontal, Vertical };

LayoutGroup* EnabledGroup(const GameObject& object) {
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    return group && group->Enabled() ? group : nullptr;
}

template <class Visit>
void ForEachSource(const GameObject& object, Visit visit) {
    for (Component* component : object.Components()) {
        if (auto* source = dynamic_cast<LayoutSource*>(component); source && component->Enabled())
            visit(*source);
    }
}

void CalculateInputs(RectTransform& rect, Pass pass) {
    if (!rect.Owner().ActiveInHierarchy()) return;
    if (EnabledGroup(rect.Owner())) {
        for (RectTransform* child : LayoutRebuilder::LayoutChildren(rect)) CalculateInputs(*child, pass);
    }
    ForEachSource(rect.Owner(), [pass](LayoutSource& source) {
        if (pass == Pass::Horizontal) {
            source.CalculateLayoutInputHorizontal();
        } else {
            source.CalculateLayoutInputVertical();
        }
    });
}

void Control(RectTransform& rect, Pass pass) {
    if (!rect.Owner().ActiveInHierarchy()) return;
    auto* fitter = rect.Owner().GetComponent<ContentSizeFitter>();
    if (fitter && !fitter->Enabled()) fitter = nullptr;
    LayoutGroup* group = EnabledGroup(rect.Owner());
    if (!fitter && !group) return;
    // The rect's own size first, then its children's places within it.
    if (fitter) pass == Pass::Horizontal ? fitter->SetLayoutHorizontal() : fitter->SetLayoutVertical();
    if (group) pass == Pass::Horizontal ? group->SetLayoutHorizontal() : group->SetLayoutVertical();
    for (GameObject* child : rect.Owner().Children()) {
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
    for (GameObject* child : rect.Owner().Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        auto* childRect = child->GetComponent<RectTransform>();
        if (!childRect) continue;
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->ignoreLayout) continue;
        children.push_back(childRect);
    }
    return children;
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
