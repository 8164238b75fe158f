// Builds the learning kit's binding panels in code, with the object names that the scene and the
// tests look for, and binds every control to LKAccountBindingController: the bind button in the top
// corner of the scene's screen (so the scene's own panels can cover it) and, on a canvas of their
// own over a dimming background, the chooser, the sign-in form, the sign-up form, the confirmation
// panel and the e-mail panel with its resend countdown (all hidden until opened). Main thread only.
#pragma once

namespace tw::engine {
class GameObject;
}
namespace tw::screens {

class LKAccountBindingController;

class LKBindingScreens {
public:
    static constexpr const char* RootName = "LKBindingCanvas";

    LKBindingScreens() = delete;

    static constexpr const char* BindButtonName = "BindAccountButton";

    // The bind button goes under `screen`, a 1280 x 720 design rect of the scene.
    static LKAccountBindingController& BuildBindingPanels(engine::GameObject& screen);
};

}  // namespace tw::screens
