#include "screens/start/PlaceholderScene.h"

#include "core/SceneMapping.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "screens/start/StartupWidgets.h"
#include "ui/Theme.h"

namespace Tamblewood::Core {

int PlaceholderScene::RegisterMissing(tw::engine::SceneManager& scenes) {
    int added = 0;
    for (const auto& [scene, name] : tw::core::SceneMapping::SceneNameDict()) {
        if (scenes.IsRegistered(name)) continue;
        scenes.Register(name, [sceneName = name](tw::engine::Engine&) { Build(sceneName); });
        ++added;
    }
    return added;
}

void PlaceholderScene::Build(const std::string& sceneName) {
    tw::engine::GameObject& canvas = tw::engine::Canvas::Create("PlaceholderCanvas").Owner();
    StartupWidgets::Panel("Background", canvas, tw::ui::theme::hue::Twilight);
    StartupWidgets::Label("SceneName", canvas, sceneName, {0, 0}, {900, 80}, 40);
    canvas.AddComponent<PlaceholderScene>(sceneName);
}

void PlaceholderScene::Start() {
    tw::engine::Console::Log("Scene '" + sceneName + "' is a placeholder: it shows its name only.");
}

}  // namespace Tamblewood::Core
