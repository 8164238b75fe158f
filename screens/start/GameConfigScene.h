// Builds the configuration scene in code and registers it under its catalogue name "GameConfig":
// a canvas with the chooser panel (build information, the rows' layout, the enter and
// clear-preferences buttons, hidden unless the chooser runs), the permission-check cover, the
// permission service the application supplies, and GameConfigSceneManager. Main thread only.
#pragma once

#include <functional>
#include <optional>

namespace tw::engine {
class Engine;
class GameObject;
class SceneManager;
}  // namespace tw::engine

namespace Tamblewood::Core {
class PermissionGate;
}

namespace tw::screens {

class GameConfigSceneManager;

class GameConfigScene {
public:
    struct Settings {
        bool isDebugBuild = false;       // a development build: the chooser opens
        bool chooseEnvironment = false;  // the chooser opens in a release build too
        bool isAutoToStg = false;        // the automatic start writes the staging set
        std::optional<int> configSet;    // a set number (1..13) that skips the chooser
        // Adds the permission service to the scene's manager object; none leaves the scene without
        // a permission check.
        std::function<Tamblewood::Core::PermissionGate*(engine::GameObject& managerObject)> addPermissionGate;
    };

    GameConfigScene() = delete;

    static GameConfigSceneManager& Build(const Settings& settings);
    static void Register(engine::SceneManager& scenes, Settings settings);
};

}  // namespace tw::screens
