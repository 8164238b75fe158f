// The in-game interface of the game scenes made in code: its camera, far below the stage out of the
// stage camera's sight and drawing after it, and the canvas it draws, scaled to the editor's canvas
// height. Main thread only.
#pragma once

namespace tw::engine {
class Camera;
class Canvas;
}  // namespace tw::engine

namespace tw::editor {
class GameSceneAssetRef;
}  // namespace tw::editor

namespace tw::session {

struct InGameCanvas {
    engine::Camera& camera;
    engine::Canvas& canvas;

    // Makes both in the current engine.
    static InGameCanvas Build();
    // Registers the command blocks' templates against this camera, for the scene to hand to its
    // editors; once the editor is built.
    editor::GameSceneAssetRef& FillBlockRegistry() const;
};

}  // namespace tw::session
