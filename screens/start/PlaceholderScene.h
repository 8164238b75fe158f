// Stand-ins for catalogue scenes that are not built yet: a canvas that shows the scene's name, so
// the routing can be seen in the window and tested headless. RegisterMissing fills every name of
// the scene catalogue that has no builder; a real scene registered later replaces its stand-in.
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tw::engine {
class SceneManager;
}

namespace tw::screens {

class PlaceholderScene : public engine::Component {
public:
    explicit PlaceholderScene(std::string sceneName) : sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName; }

    // Registers a stand-in for every catalogue scene without a builder; returns how many.
    static int RegisterMissing(engine::SceneManager& scenes);
    // Creates the stand-in's objects: "PlaceholderCanvas/SceneName" shows the name.
    static void Build(const std::string& sceneName);

protected:
    void Start() override;

private:
    std::string sceneName;
};

}  // namespace tw::screens
