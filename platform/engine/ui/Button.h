// A selectable that raises onClick when clicked while interactable. Owned by its game object;
// main thread only.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace tw::engine {

class Button final : public Selectable, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override;
    // What a click does, for code that presses a button without a pointer.
    void Press();

    Event<> onClick;
};

}  // namespace tw::engine
