// The learning-kit scene ("LearningKit"): its builder makes the hub in code, with the names the
// tests press: the back and report buttons, the two item buttons, the hub's three figures and ring
// effect, the missions item (the chapter carousel with its drag area, arrows, level-selection
// overlay and the kit's own card and tile templates), the description panel, the board-game item
// with its start button, and the binding panels with their bind button. The board game itself is
// another program and is not part of this one: its reminder's button comes straight back to this
// scene on the board-game item. Laid out for a 1280 x 720 design and scaled to the screen. Static;
// main thread only.
#pragma once

namespace tw::engine {
class SceneManager;
}

namespace tw::screens {

class LearningKitScene {
public:
    static constexpr float DesignWidth = 1280;
    static constexpr float DesignHeight = 720;
    static constexpr const char* CanvasName = "LearningKitCanvas";

    LearningKitScene() = delete;

    // Registers the builder under the scene's catalogue name, replacing any stand-in.
    static void Register(engine::SceneManager& scenes);
    // Creates the scene's objects in the current engine.
    static void Build();
};

}  // namespace tw::screens
