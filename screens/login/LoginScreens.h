// Builds the learning edition's login panel in code, with the object names that scenes and tests
// look for, and binds every control to its handler: the panel on a canvas of its own under the
// current scene (hidden until opened) with its age gate beside it. The home scene calls it when it
// builds its screen and binds its open button to LCLoginManager::OnOpenLoginPanelBtnClick. Main
// thread only.
#pragma once

namespace tw::screens {

class LCLoginManager;

class LoginScreens {
public:
    static constexpr const char* LoginPanelRootName = "LCLoginCanvas";

    LoginScreens() = delete;

    static LCLoginManager& BuildLoginPanel();
};

}  // namespace tw::screens
