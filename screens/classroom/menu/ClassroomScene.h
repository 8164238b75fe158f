// The classroom menu scene ("Classroom"), built in code with the names the tests press: the four
// entry cards under "Entries", the pair-account button with its profile popup, the QR-code
// sign-in panel and the group dialogue, the assignment panel, the collaboration panel, the bottom
// bar with the demo gate's lock, the demo gate and the loading overlay. Laid out for a 1280 x 720
// design and scaled to the screen. Static; main thread only.
#pragma once

#include <functional>

namespace tw::engine {
class GameObject;
class SceneManager;
}  // namespace tw::engine

namespace tw::screens {

// What the menu asks of the screens built above or beside it; the current engine's, filled at
// start-up.
struct ClassroomSceneLinks {
    // Builds the collaboration question selection panel, hidden, under the menu's screen. Unset: a
    // panel that says the game is coming soon, with a close button.
    std::function<engine::GameObject&(engine::GameObject& screen)> buildCollabQuestionSelectPanel;

    static ClassroomSceneLinks& Hooks();
};

class ClassroomScene {
public:
    static constexpr float DesignWidth = 1280;
    static constexpr float DesignHeight = 720;
    static constexpr const char* CanvasName = "ClassroomCanvas";

    ClassroomScene() = delete;

    // Registers the builder under the scene's catalogue name, replacing any stand-in.
    static void Register(engine::SceneManager& scenes);
    // Creates the scene's objects in the current engine.
    static void Build();
};

}  // namespace tw::screens
