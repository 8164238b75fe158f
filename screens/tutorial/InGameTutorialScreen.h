// The in-game tutorial in the single-player game scene: Install() fills, once per engine, the
// game scene's and the game managers' tutorial hooks so that each new game scene gets the speech
// panel, the hint artwork (hands with their animator states, the good hand, the run, reset and
// speed hands, the single arrow, the three-arrow and swipe hints, the command labels) and the
// tutorial component, wired to the scene's editor, buttons and speed change; the hooks then ask
// the scene's tutorial. Main thread only.
#pragma once

#include <memory>

namespace tw::engine {
struct AnimatorController;
}
namespace tw::session {
struct SingleModeGameSceneScreen;
}
namespace tw::tutorial {
class LCInGameTutorial;
}

namespace tw::screens {

struct InGameTutorialScreen {
    // Over the speech panel, so a hand stays visible while a text is read; lets touches through.
    static constexpr int kHintSortingOrder = 130;
    static constexpr const char* kHintRootName = "TutorialHintCanvas";

    // The hooks of the current engine.
    static void Install();
    // Adds the tutorial to a game scene just built.
    static tutorial::LCInGameTutorial& Build(session::SingleModeGameSceneScreen& screen);
    // The hands' animator states, each moving the hand the way its step shows.
    static std::shared_ptr<const engine::AnimatorController> HandAnimation();
};

}  // namespace tw::screens
