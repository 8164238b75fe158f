// Builds the learning kit's binding panels in code, with the object names that the scene and the
// tests look for, and binds every control to LKAccountBindingController: on a canvas of their own,
// the bind button in the top corner and, over a dimming background, the chooser, the sign-in form,
// the sign-up form, the confirmation panel and the e-mail panel with its resend countdown (all
// hidden until opened). Main thread only.
#pragma once

class LKAccountBindingController;

class LKBindingScreens {
public:
    static constexpr const char* RootName = "LKBindingCanvas";

    LKBindingScreens() = delete;

    static LKAccountBindingController& BuildBindingPanels();
};
