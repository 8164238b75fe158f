/*
 * Gives each catalogue name that has no builder one that draws a canvas bearing that name, with a
 * component that logs the name when it starts.
 */
#include "screens/start/PlaceholderScene.h"

#include "core/SceneMapping.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "screens/start/StartupWidgets.h"
#include "ui/Theme.h"

namespace tw::screens {

int PlaceholderScene::RegisterMissing(engine::SceneManager& scenes) {
    int added = 0;
    for (const auto& [scene, name] : core::SceneMapping::SceneNameDict()) {
        // A scene registered before this call keeps its own builder, and the count returned leaves
        // it out.
        if (scenes.IsRegistered(name)) continue;
        // The name is copied into the builder, which runs long after the loop's binding has gone.
        scenes.Register(name, [sceneName = name](engine::Engine&) { Build(sceneName); });
        ++added;
    }
    return added;
}

void PlaceholderScene::Build(const std::string& sceneName) {
    engine::GameObject& canvas = engine::Canvas::Create("PlaceholderCanvas").Owner();
    StartupWidgets::Panel("Background", canvas, ui::theme::hue::Twilight);
    StartupWidgets::Label("SceneName", canvas, sceneName, {0, 0}, {900, 80}, 40);
    canvas.AddComponent<PlaceholderScene>(sceneName);
}

void PlaceholderScene::Start() {
    engine::Console::Log("Scene '" + sceneName + "' is a placeholder: it shows its name only.");
}

}  // namespace tw::screens
