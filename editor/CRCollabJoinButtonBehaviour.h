// A player's hold-to-join button in the classroom's shared-device game: pressing it greys it and
// hides its glow; while it is held its fill grows with the held time, and once held for
// HOLD_TO_JOIN_THRESHOLD its player's editor joins the game. Letting go earlier empties it again.
// A scene component on the button's object; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine

namespace tw::editor {

class ClassroomCommandManager;

class CRCollabJoinButtonBehaviour : public engine::Component,
                                    public engine::PointerDownHandler,
                                    public engine::PointerUpHandler {
public:
    static constexpr double HOLD_TO_JOIN_THRESHOLD = 1.0;  // seconds

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    // The button's parent hidden, the button reset.
    void HideButton();
    double GetHeldTime() const { return heldTime; }

    // Set by the scene.
    engine::Ref<ClassroomCommandManager> cmdManager;
    engine::Ref<engine::Image> buttonImage;  // greyed while held
    engine::Ref<engine::Image> fill;         // filled by the held time
    engine::Ref<engine::GameObject> glow;    // hidden while held

protected:
    void Update() override;

private:
    void ResetButton();

    bool isHeld = false;
    double heldTime = 0;
};

}  // namespace tw::editor
