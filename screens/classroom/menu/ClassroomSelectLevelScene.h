// The classroom's created-mission scene ("ClassroomSelectLevel"), built in code with the names the
// tests press: the back button, the intro video, the title and description with the build-mission
// button on the left, the two toggles and the lists' holder on the right, and the mission detail panel. Laid
// out for a 1280 x 720 design and scaled to the screen. Static; main thread only.
#pragma once

namespace tw::engine {
class SceneManager;
}

namespace tw::screens {

class ClassroomSelectLevelScene {
public:
    static constexpr const char* CanvasName = "ClassroomSelectLevelCanvas";

    ClassroomSelectLevelScene() = delete;

    // Registers the builder under the scene's catalogue name, replacing any stand-in.
    static void Register(engine::SceneManager& scenes);
    // Creates the scene's objects in the current engine.
    static void Build();
};

}  // namespace tw::screens
