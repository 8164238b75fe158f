// A development overlay: the smoothed frame time and frame rate, "16.7 ms (60 fps)", in white in a
// band across the top-left corner of the screen, two hundredths of the screen's height high. A
// scene component drawing on an overlay canvas of its own (removed with it); main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class Text;
}  // namespace tw::engine

namespace tw::analytics {

class FPSDisplay : public tw::engine::Component {
public:
    // Each frame the smoothed time moves this share of the way to the frame's own duration.
    static constexpr float Smoothing = 0.1f;

    // "{0:0.0} ms ({1:0.} fps)": the milliseconds to one decimal, the rate to a whole number
    // (halves away from zero); 0 fps before any frame was measured.
    static std::string FrameText(float smoothedDeltaTime);
    // The band's height and the font size on a screen screenHeight units high (whole units).
    static int LabelHeight(int screenHeight) { return screenHeight * 2 / 100; }

    float deltaTime = 0;  // the smoothed frame time, in seconds

    // The label drawn into; none before Start.
    tw::engine::Text* Label() const { return label.Get(); }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    tw::engine::Ref<tw::engine::GameObject> overlayRoot;
    tw::engine::Ref<tw::engine::Text> label;
};

}  // namespace tw::analytics
