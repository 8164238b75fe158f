// The UI shell's start-up: registers its screen templates (the general popup in its two looks,
// the loading overlay, the loading screen) under their resource paths, and installs the localized
// texts the core's game-wide service shows. The app calls Install once at start; tests call it
// per engine. The builders make each template's widget tree in code, with the names screens and
// tests look for. Static; main thread only.
#pragma once

#include <string>

#include "platform/engine/render/Colour.h"

namespace tw::engine {
class GameObject;
}

namespace tw::ui {

class UiShell {
public:
    static constexpr const char* PopupType2Path = "Prefabs/LCGeneralPopupCanvas_Type2";
    static constexpr const char* LoadingScreenPath = "Prefabs/GeneralLoadingScreen";

    UiShell() = delete;

    static void Install();
    static void Uninstall();

    // A hidden popup root named rootName with its controller set up (panel, content, buttons).
    static engine::GameObject* BuildGeneralPopup(const std::string& rootName, engine::Colour panelColour);
    static engine::GameObject* BuildGeneralPanel(engine::Colour panelColour);
    // "<name>" with an image of `colour`, a button and a "Label".
    static engine::GameObject* BuildGeneralButton(const std::string& name, engine::Colour colour,
                                                  engine::Colour labelColour);
    // A loading overlay whose canvas starts off.
    static engine::GameObject* BuildLoadingCanvas();
    // A loading screen whose overlay starts shown.
    static engine::GameObject* BuildGeneralLoadingScreen();
};

}  // namespace tw::ui
