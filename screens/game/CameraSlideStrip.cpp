#include "screens/game/CameraSlideStrip.h"

#include "editor/LCCommandEditorScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "world/camera/CameraSlideController.h"

namespace tw::screens {

engine::GameObject& BuildCameraSlideStrip(engine::GameObject& canvas, world::IGameSceneCamera& scene) {
    using Editor = editor::LCCommandEditorScene;
    constexpr float kLeft = Editor::kPaletteWidth + Editor::kMargin,
                    kRight = Editor::kCanvasWidth - Editor::kReaderWidth - Editor::kMargin;
    engine::RectTransform& strip = engine::RectTransform::Create("CameraSlideStrip", canvas);
    // In fractions of the parent, so the strip covers the same stretch of the screen under any
    // full-screen parent (a tutorial lifts it above its dim for a swipe).
    strip.Stretch();
    strip.SetAnchors({kLeft / Editor::kCanvasWidth, 0.2f}, {kRight / Editor::kCanvasWidth, 0.75f});
    strip.Owner().AddComponent<engine::Image>("", engine::Colour{1, 1, 1, 0});
    strip.Owner().AddComponent<world::CameraSlideController>().gameScene =
        world::InterfaceRef<world::IGameSceneCamera>(&scene);
    strip.Owner().SetAsFirstSibling();
    return strip.Owner();
}

}  // namespace tw::screens
