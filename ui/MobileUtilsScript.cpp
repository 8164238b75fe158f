/*
 * Measures the frame rate in a routine and copies the latest reading to a label after each frame's
 * updates. Start makes the label if needed and launches CountFrames, which writes fps; LateUpdate
 * reads it.
 */
#include "ui/MobileUtilsScript.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::ui {
namespace {

// The box, from the screen's top-left corner, in pixels.
constexpr float kRightInset = 100, kTop = 10, kWidth = 150, kHeight = 20;

}  // namespace

void MobileUtilsScript::Start() {
    if (!label) {
        engine::Canvas& overlay = engine::Canvas::Create("FrameRateOverlay", 1000);
        overlayRoot = engine::Ref(&overlay.Owner());
        auto& rect = engine::RectTransform::Create("FPS", overlay.Owner());
        auto& text = rect.Owner().AddComponent<engine::Text>("", 14);
        text.raycastTarget = false;
        label = engine::Ref(&text);
    }
    StartRoutine(CountFrames());
}

// overlayRoot is set only when Start built the canvas, so a label supplied from outside keeps its
// own.
void MobileUtilsScript::OnDestroy() {
    if (engine::GameObject* overlay = overlayRoot.Get()) overlay->Destroy();
}

engine::Routine MobileUtilsScript::CountFrames() {
    engine::Time& time = engine::Engine::Current().GetTime();
    while (true) {
        const std::int64_t startFrame = time.FrameCount();
        const double startTime = time.UnscaledTime();
        co_await engine::WaitSeconds{frequency};
        const double passed = time.UnscaledTime() - startTime;
        // Avoids dividing by zero; the loop still waits again before its next check.
        if (passed <= 0) continue;
        // Rounded to the nearest whole number: 18 frames over 0.3 s give 60, and 17 over 0.31 s
        // give 55.
        FramesPerSec =
            static_cast<int>(std::lround(static_cast<double>(time.FrameCount() - startFrame) / passed));
        fps = "FPS: " + std::to_string(FramesPerSec);
    }
}

void MobileUtilsScript::LateUpdate() {
    engine::Text* text = label.Get();
    if (!text) return;
    text->text = fps;
    if (auto* rect = text->Rect()) {
        // Read again each frame so the box follows a resize: on a 1920-pixel-wide screen its x is
        // 1820.
        const engine::Vec2 screen = engine::Screen::Get().Size();
        // Placed from the top-left corner, as the immediate-mode box is.
        rect->Place({0, 1}, {0, 1}, {kWidth, kHeight}, {screen.x - kRightInset, -kTop});
    }
}

}  // namespace tw::ui
