// The see-through strip over the stage of a game scene that turns the camera about the stage by a
// sideways drag, placed between the palette and the program, clear of the top and run buttons.
#pragma once

namespace tw::engine {
class GameObject;
}
namespace tw::world {
class IGameSceneCamera;
}

namespace tw::screens {

// Builds the strip as the first child of `canvas` (a full-screen canvas), under every other widget, so it
// catches only drags that start on the stage itself; `scene` turns the camera.
engine::GameObject& BuildCameraSlideStrip(engine::GameObject& canvas, world::IGameSceneCamera& scene);

}  // namespace tw::screens
