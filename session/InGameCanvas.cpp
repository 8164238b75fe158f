/*
 * Builds the camera and canvas of the in-game interface in code, then registers the command block
 * templates against that same camera. Build comes first, because FillBlockRegistry works with the
 * camera it returns.
 */
#include "session/InGameCanvas.h"

#include "editor/CommandBlockTemplates.h"
#include "editor/GameSceneAssetRef.h"
#include "editor/LCCommandEditorScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"

namespace tw::session {

InGameCanvas InGameCanvas::Build() {
    engine::GameObject& eye = engine::GameObject::Create("UICamera");
    eye.GetTransform().SetLocalPosition({0, -500, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.depth = 1;
    camera.isMain = false;

    engine::Canvas& canvas = engine::Canvas::Create("InGameCanvas");
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = engine::Ref<engine::Camera>(&camera);
    canvas.planeDistance = 10;
    // The cast keeps the ratio fractional: a screen one and a half times as high as the editor's
    // canvas gives 1.5. The scale is set before UpdatePlacement runs.
    canvas.scaleFactor =
        static_cast<float>(engine::Screen::Get().Height()) / editor::LCCommandEditorScene::kCanvasHeight;
    canvas.UpdatePlacement();
    return {camera, canvas};
}

editor::GameSceneAssetRef& InGameCanvas::FillBlockRegistry() const {
    auto& registry =
        engine::GameObject::Create("CommandBlockRegistry").AddComponent<editor::GameSceneAssetRef>();
    editor::CommandBlockTemplates::FillRegistry(registry, &camera);
    return registry;
}

}  // namespace tw::session
