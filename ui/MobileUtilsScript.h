// The frame-rate overlay: every `frequency` seconds the label shows "FPS: n", the frames counted
// over the real time passed, in a small box near the top-right corner. A scene component drawing
// on its own overlay canvas (a root object it removes with itself); main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class Text;
}  // namespace tw::engine

namespace tw::ui {

class MobileUtilsScript : public engine::Component {
public:
    float frequency = 0.3f;  // seconds between readings
    std::string fps;         // the text shown
    int FramesPerSec = 0;

    // The label the overlay draws into (made at start when none is given).
    engine::Ref<engine::Text> label;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine CountFrames();

    engine::Ref<engine::GameObject> overlayRoot;  // made here when no label was given
};

}  // namespace tw::ui
