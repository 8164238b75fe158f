/*
 * Slides a label that is wider than its frame, with three timers standing in for a state variable.
 * A reset stops the movement and raises a flag; LateUpdate then has the widths measured, which
 * decides between rolling and centring. Update advances one timer a frame, in the order
 * beginWaitSecs, movingSecs, afterWaitSecs, and clears them together when a cycle ends. Start puts
 * the fitter and mask in place before the first reset.
 */
#include "ui/RollingTextController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::ui {

using engine::ContentSizeFitter;
using engine::RectTransform;

void RollingTextController::Start() {
    if (engine::Text* label = rollingText.Get()) {
        auto* fitter = label->Owner().GetComponent<ContentSizeFitter>();
        if (!fitter) fitter = &label->Owner().AddComponent<ContentSizeFitter>();
        // Makes the rect as wide as its text, which is the width Measure compares with the frame.
        fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        rollingTextContentSizeFitter = engine::Ref(fitter);
    }
    if (engine::Image* frame = rollingTextMaskImage.Get()) {
        auto* mask = frame->Owner().GetComponent<engine::Mask>();
        if (!mask) mask = &frame->Owner().AddComponent<engine::Mask>();
        mask->showMaskGraphic = false;
        rollingTextMask = engine::Ref(mask);
    }
    started = true;
    ResetRollingEffect();
}

void RollingTextController::OnEnable() {
    // The first enable comes before Start, which resets once the fitter and mask are in place.
    if (started) ResetRollingEffect();
}

void RollingTextController::ResetRollingEffect() {
    // Cleared before the activity check, so a reset on an inactive object still stops the roll;
    // OnEnable asks for the new measurement later.
    isEnableAutoRoll = false;
    if (!Owner().ActiveInHierarchy()) return;
    if (engine::Image* frame = rollingTextMaskImage.Get()) {
        if (auto* rect = frame->Rect()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    measurePending = true;
}

void RollingTextController::LateUpdate() {
    if (!measurePending) return;
    measurePending = false;
    Measure();
}

void RollingTextController::Measure() {
    engine::Text* label = rollingText.Get();
    engine::Image* frame = rollingTextMaskImage.Get();
    if (!label || !frame || !label->Rect() || !frame->Rect()) return;
    if (auto* rect = label->Rect()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    const float labelWidth = label->Rect()->Width();
    const float frameWidth = frame->Rect()->Width();
    if (labelWidth > frameWidth) {
        startingPosX = 0;
        SetLabelX(0);
        // The overhang to the left: a label of 300 in a frame of 200 ends at -100. In the other
        // branch, a label of 120 is centred at 40.
        endingPosX = -(labelWidth - frameWidth);
        movingSecs = 0;
        isMovingLeft = true;
        isEnableAutoRoll = true;
    } else {
        SetLabelX((frameWidth - labelWidth) * 0.5f);
    }
}

void RollingTextController::Update() {
    if (!isEnableAutoRoll) return;
    const float deltaTime = static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
    if (beginWaitSecs < stationaryTime) {
        beginWaitSecs += deltaTime;
    } else if (movingSecs < animLength) {
        movingSecs += deltaTime;
        // Held at 1 on the last step, so the label lands on endingPosX however long the frame was.
        // With an end of -100, 1 s of 4 gives 0.25 and x -25.
        const float t = movingSecs >= animLength ? 1.0f : movingSecs / animLength;
        SetLabelX(startingPosX + (endingPosX - startingPosX) * t);
    } else if (afterWaitSecs < stationaryTime) {
        afterWaitSecs += deltaTime;
    } else {
        SetLabelX(startingPosX);
        beginWaitSecs = movingSecs = afterWaitSecs = 0;
    }
}

void RollingTextController::SetLabelX(float x) {
    engine::Text* label = rollingText.Get();
    RectTransform* rect = label ? label->Rect() : nullptr;
    if (!rect) return;
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

}  // namespace tw::ui
