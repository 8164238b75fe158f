/*
 * Clicks and both setters go through Set, which applies the group's keep-one-on rule, switches the
 * group's other toggles off, updates the mark and then notifies. The group calls back through
 * SwitchOffForGroup, which bypasses that rule.
 */
#include "platform/engine/ui/Toggle.h"

#include <algorithm>

namespace tw::engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
// Silences this toggle alone: others that the group switches off still raise their events.
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* owner = group.Get();
    if (!value && owner && !owner->allowSwitchOff && isOn) {
        // The last one on in a group that must keep one stays on.
        bool othersOn = false;
        for (Toggle* other : owner->ActiveToggles()) othersOn = othersOn || (other != this);
        if (!othersOn) return;
    }
    if (value == isOn) return;
    // Stored before the others go off, so their listeners already find this toggle on. Its own
    // event comes last.
    isOn = value;
    if (isOn && owner) owner->TurnOffOthers(*this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

// Another toggle of the group came on, so the keep-one-on rule is met without this one.
void Toggle::SwitchOffForGroup() {
    isOn = false;
    UpdateGraphic();
    onValueChanged.Invoke(false);
}

void Toggle::UpdateGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leaving comes first, so a null group simply detaches, as OnDestroy does.
    if (ToggleGroup* old = group.Get()) old->Remove(*this);
    group = Ref<ToggleGroup>(newGroup);
    if (newGroup) {
        newGroup->Add(*this);
        // A toggle that joins while on wins over the one already on.
        if (isOn) newGroup->TurnOffOthers(*this);
    }
}

ToggleGroup* Toggle::Group() const { return group.Get(); }

bool ToggleGroup::AnyOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : toggles) {
        if (Toggle* live = toggle.Get(); live && live->IsOn()) on.push_back(live);
    }
    return on;
}

void ToggleGroup::TurnOffOthers(const Toggle& keep) {
    // Walks a copy, because the listeners called here may add or remove toggles, which would
    // invalidate iterators into the member list.
    for (const Ref<Toggle>& toggle : std::vector<Ref<Toggle>>(toggles)) {
        Toggle* live = toggle.Get();
        if (live && live != &keep && live->IsOn()) live->SwitchOffForGroup();
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    Ref<Toggle> handle(&toggle);
    if (std::find(toggles.begin(), toggles.end(), handle) == toggles.end()) toggles.push_back(handle);
}

void ToggleGroup::Remove(Toggle& toggle) { std::erase(toggles, Ref<Toggle>(&toggle)); }

}  // namespace tw::engine
