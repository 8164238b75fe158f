/*
 * Keeps scene builders by name and swaps scenes in two steps: Load checks the name and records it,
 * and ApplyPendingLoad later does the work. A second Load before then replaces the first, and
 * registering a name again replaces its builder.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace tw::engine {

void SceneManager::Register(std::string name, Builder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const { return builders.find(name) != builders.end(); }

bool SceneManager::Load(std::string_view name) {
    if (!IsRegistered(name)) {
        Console::Error("SceneManager.Load: no scene named '" + std::string(name) + "' is registered.");
        return false;
    }
    pending = std::string(name);
    return true;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    int id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::ApplyPendingLoad(Engine& engine) {
    if (!pending) return;
    // Taken out before anything else runs, so a Load made by a builder or listener below stays
    // pending for the next call.
    std::string name = std::move(*pending);
    pending.reset();
    engine.DestroySceneObjects();
    engine.ApplyDestroys();
    active = name;
    auto it = builders.find(name);
    if (it != builders.end()) {
        Builder builder = it->second;  // a builder may register further scenes
        builder(engine);
    }
    // A copy, since a listener may add or remove listeners while being called; one removed
    // meanwhile is still called this time.
    auto snapshot = listeners;
    for (auto& [id, listener] : snapshot) listener(active);
}

}  // namespace tw::engine
