// A marquee for a label wider than its frame: 2 s still, 4 s sliding left until its right end
// shows, 2 s still, jump back, repeat. A label that fits is centred and stays still. The frame
// clips the label. A scene component on the same screen as both; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class ContentSizeFitter;
class Image;
class Mask;
class Text;
}  // namespace tw::engine

namespace tw::ui {

class RollingTextController : public engine::Component {
public:
    // Stops the marquee and, at the end of this frame, measures again and starts it when needed.
    // Nothing on an inactive object. Screens call it after changing the label.
    void ResetRollingEffect();
    bool IsRolling() const { return isEnableAutoRoll; }

    engine::Ref<engine::Text> rollingText;
    engine::Ref<engine::Image> rollingTextMaskImage;  // the frame
    engine::Ref<engine::ContentSizeFitter> rollingTextContentSizeFitter;
    engine::Ref<engine::Mask> rollingTextMask;
    float stationaryTime = 2;  // seconds
    float animLength = 4;      // seconds
    float startingPosX = 0;
    float endingPosX = 0;
    float movingSecs = 0;
    float beginWaitSecs = 0;
    float afterWaitSecs = 0;
    bool isEnableAutoRoll = false;
    bool isMovingLeft = false;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Measure();
    void SetLabelX(float x);

    bool started = false;
    bool measurePending = false;  // measured in LateUpdate, once this frame's layout is done
};

}  // namespace tw::ui
