// The tutorial speech panel built in code for a scene that shows tutorials: a dimming overlay
// over the whole screen that catches every touch (a tap anywhere goes on), a cream frame at the
// bottom with the astronaut who speaks, the typed text (with its right-to-left twin) and a green
// next button. Hidden until a text opens it. Used while a scene is built; main thread only.
#pragma once

#include <string>

namespace tw::tutorial {
class TutorialManager;
}

namespace tw::screens {

struct TutorialPanelScreen {
    // Over the scene's own canvases, under the hint artwork.
    static constexpr int kSortingOrder = 120;
    static constexpr const char* kRootName = "TutorialPanelCanvas";

    // The resource name of a tutorial picture, as "Images/Tutorial/Hand_Point".
    static std::string Picture(const std::string& name);
    // Makes the panel in the current scene.
    static tutorial::TutorialManager& Build(int sortingOrder = kSortingOrder);
};

}  // namespace tw::screens
