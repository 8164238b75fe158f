// The progress report scene ("InAppReport"): its builder makes the canvas, the tab rows, the
// report panel with its four pages, the no-data layout, the page controller and the buttons in
// code, with the names the tests press, and wires them to the report controller (IARManager),
// the view (IARUIManager) and the picture table (IARAssetRef). The layout is drawn for a
// 1280 x 720 screen and scaled to fit the real one. Static; main thread only.
#pragma once

namespace tw::engine {
class SceneManager;
}

namespace tw::screens {

class InAppReportScene {
public:
    static constexpr float DesignWidth = 1280;
    static constexpr float DesignHeight = 720;

    InAppReportScene() = delete;

    // Registers the builder under the scene's catalogue name, replacing any stand-in.
    static void Register(engine::SceneManager& scenes);
    // Creates the scene's objects in the current engine.
    static void Build();
};

}  // namespace tw::screens
