/*
 * Smooths the engine's unscaled frame time and shows it as text on a canvas built in Start. Update
 * folds each frame's duration into deltaTime; LateUpdate then formats that value and sizes the
 * label from the current screen, so a resize shows on the next frame. The canvas is a separate
 * object, which is why OnDestroy has to remove it.
 */
#include "analytics/hosted/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::analytics {
namespace {

// Over every other overlay, the loading screen included.
constexpr int kSortingOrder = 2000;

}  // namespace

std::string FPSDisplay::FrameText(float smoothedDeltaTime) {
    // Single precision throughout, as the overlay keeps the time: 1 / 0.4f is 2.5 there, so 3 fps.
    const float milliseconds = smoothedDeltaTime * 1000.0f;
    // Rounding to whole tenths before splitting lets a carry reach the integer part: 9.96 ms
    // becomes 100 tenths and prints "10.0".
    const long long tenthsOfMs = std::llround(milliseconds * 10.0f);
    const long long fps = smoothedDeltaTime > 0 ? std::llround(1.0f / smoothedDeltaTime) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%lld ms (%lld fps)", tenthsOfMs / 10, tenthsOfMs % 10, fps);
    return text;
}

void FPSDisplay::Start() {
    tw::engine::Canvas& overlay = tw::engine::Canvas::Create("FPSDisplayOverlay", kSortingOrder);
    overlayRoot = tw::engine::Ref(&overlay.Owner());
    auto& rect = tw::engine::RectTransform::Create("FPSLabel", overlay.Owner());
    auto& text = rect.Owner().AddComponent<tw::engine::Text>("", 1);
    text.alignment = tw::engine::TextAnchor::UpperLeft;
    text.colour = {1, 1, 1, 1};
    // The band spans the screen's width, so it must not catch clicks meant for what lies beneath.
    text.raycastTarget = false;
    label = tw::engine::Ref(&text);
}

void FPSDisplay::Update() {
    const float frame = static_cast<float>(tw::engine::Engine::Current().GetTime().UnscaledDeltaTime());
    // The average starts from zero, so the first readings are too fast: with 20 ms frames the
    // first gives 2 ms, shown as 500 fps.
    deltaTime += (frame - deltaTime) * Smoothing;
}

void FPSDisplay::LateUpdate() {
    tw::engine::Text* text = label.Get();
    if (!text) return;
    const tw::engine::Screen& screen = tw::engine::Screen::Get();
    const int band = LabelHeight(screen.Height());
    text->fontSize = band;
    text->text = FrameText(deltaTime);
    if (auto* rect = text->Rect()) {
        rect->Place({0, 1}, {0, 1}, {static_cast<float>(screen.Width()), static_cast<float>(band)}, {0, 0});
    }
}

void FPSDisplay::OnDestroy() {
    if (tw::engine::GameObject* overlay = overlayRoot.Get()) overlay->Destroy();
}

}  // namespace tw::analytics
