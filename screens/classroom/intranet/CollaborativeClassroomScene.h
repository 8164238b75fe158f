// Builds the intranet classroom scene: its backdrop and texts, the place of the name buttons, the
// leave button, the classroom choice panel with its listener, and the scene's controller.
#pragma once

namespace tw::engine {
class SceneManager;
}

namespace tw::screens {

class CollaborativeClassroomSceneManager;

class CollaborativeClassroomScene {
public:
    static constexpr const char* CanvasName = "CollaborativeClassroomCanvas";

    static void Register(engine::SceneManager& scenes);
    static CollaborativeClassroomSceneManager& Build();
};

}  // namespace tw::screens
