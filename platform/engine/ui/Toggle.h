// An on/off selectable: a click flips it (a toggle in a group that forbids switching off stays on),
// its graphic (the check mark) is enabled while it is on, and onValueChanged reports each change.
// In a group, turning one on turns the others off. Owned by its game object; main thread only.
#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace tw::engine {

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void SetGroup(ToggleGroup* newGroup);
    ToggleGroup* Group() const;

    void OnPointerClick(PointerEventData& data) override;

    Ref<Graphic> graphic;  // shown while on
    Event<bool> onValueChanged;

protected:
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void SwitchOffForGroup();
    void UpdateGraphic();

    bool isOn = false;
    Ref<ToggleGroup> group;
};

class ToggleGroup final : public Component {
public:
    // False: one toggle is always on once any was (clicking it again does nothing).
    bool allowSwitchOff = false;

    bool AnyOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void TurnOffOthers(const Toggle& keep);
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace tw::engine
