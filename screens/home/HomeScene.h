// The home scene ("VerifyAppData"): its builder makes, in code and with the names the tests press,
// the night sky with its planet and the floating astronaut seen by the two cameras, the canvas
// with the main panel (the login button or the account's card, the report, event and classroom
// buttons), the panel of program buttons, the loading screen, the terms panel and the error
// screen, and wires them to VerifyAppData and its view. The layout is drawn for a 1280 x 720
// screen and scaled to fit the real one. Static; main thread only.
#pragma once

namespace tw::engine {
class SceneManager;
}
namespace tw::screens {

class VerifyAppData;

class HomeScene {
public:
    static constexpr float DesignWidth = 1280;
    static constexpr float DesignHeight = 720;
    // The layer of the astronaut, which only the second camera draws.
    static constexpr int AvatarLayer = 8;
    static constexpr const char* CanvasName = "HomeCanvas";
    static constexpr const char* FailureCanvasName = "HomeFailureCanvas";

    HomeScene() = delete;

    // Registers the builder under the scene's catalogue name, replacing any stand-in.
    static void Register(engine::SceneManager& scenes);
    // Creates the scene's objects in the current engine; the controller, not yet started.
    static VerifyAppData& Build();
};

}  // namespace tw::screens
