// Builds the gate screens in code, with the object names that scenes and tests look for, and binds
// every control to its handler: the parental gate template ("Prefabs/ParentalGateCanvas", a new
// copy for every use), the age gate, the terms panel and the configuration scene's permission gate
// (scene objects, each on a canvas of its own under the current scene, hidden until shown). Install registers
// the template and gives the settings panel its terms panel; the app calls it once at start, tests per
// engine. Main thread only.
#pragma once

namespace tw::engine {
class GameObject;
}
namespace tw::screens {

class AgeGateManager;
class AndroidPermissionManager;
class TNCPanelManager;

class GateScreens {
public:
    static constexpr const char* ParentalGateRootName = "ParentalGateCanvas";
    static constexpr const char* AgeGateRootName = "AgeGateCanvas";
    static constexpr const char* TNCPanelRootName = "TNCPanelCanvas";
    static constexpr const char* NoPermissionRootName = "NoPermissionCanvas";

    GateScreens() = delete;

    static void Install();
    static void Uninstall();

    // A new parental gate, its panel hidden until ShowParentalGate.
    static engine::GameObject* BuildParentalGate();
    static AgeGateManager& BuildAgeGate();
    static TNCPanelManager& BuildTNCPanel();
    // The scene's terms panel, built when the scene has none.
    static TNCPanelManager& FindOrBuildTNCPanel();
    // The permission gate's manager, added to `managerObject`, with its panel.
    static AndroidPermissionManager& BuildPermissionGate(engine::GameObject& managerObject);
};

}  // namespace tw::screens
