// The created-map editor scene made in code: the board's camera rig and tiles, the object
// templates (start point with its figure, end point, obstacle, crystal), the relocation buttons,
// the target-tile mark and relocation grid, and the editor's canvas (top text box, palette,
// verify, quit and camera-reset buttons, the object intro panel and the overlays), wired to the
// editor, its view and the scene flow. Register adds it as the CreativeSpace scene. Main thread
// only; the objects belong to the current scene and the handles read none once they are gone.
#pragma once

#include "platform/engine/Ref.h"

namespace tw::engine {
class Camera;
class GameObject;
class SceneManager;
}  // namespace tw::engine

namespace tw::screens {

class CreativeSpaceMapCreationManager;
class CreativeSpaceSceneManager;
class CSMapEditingSceneUIManager;
class CSRelocationControlButtonManager;

struct CreativeSpaceScene {
    // Where the camera looks from, above and behind the board's middle, and its pitch in degrees.
    static constexpr float kCameraHeight = 9.5f, kCameraBack = 5.6f, kCameraPitch = 58;

    static CreativeSpaceScene Build();
    static void Register(engine::SceneManager& scenes);

    engine::Ref<CreativeSpaceMapCreationManager> editor;
    engine::Ref<CreativeSpaceSceneManager> flow;
    engine::Ref<CSMapEditingSceneUIManager> view;
    engine::Ref<CSRelocationControlButtonManager> relocationButtons;
    engine::Ref<engine::Camera> camera;
};

}  // namespace tw::screens
