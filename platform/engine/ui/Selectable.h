// Base of the widgets a player operates (buttons, toggles, sliders, scroll bars, input fields,
// drop-downs): an interactable flag (also off when a canvas group above says so), a display state
// from the pointer (normal, highlighted, pressed, selected, disabled) and a colour tint per state
// applied to the target graphic. Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {

struct ColourBlock {
    Colour normalColour{1, 1, 1, 1};
    Colour highlightedColour{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Colour pressedColour{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Colour selectedColour{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Colour disabledColour{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colourMultiplier = 1;
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColourTint };

    // Own flag and every canvas group above (up to one that ignores its parents).
    bool IsInteractable() const;
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    State CurrentState() const;
    // Applies the colour of the current state to the target graphic's tint.
    void RefreshTint();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    Transition transition = Transition::ColourTint;
    ColourBlock colours;
    Ref<Graphic> targetGraphic;  // the graphic on this object when none is set

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    bool IsPressed() const { return pointerDown && pointerInside; }

private:
    bool interactable = true;
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
};

}  // namespace tw::engine
